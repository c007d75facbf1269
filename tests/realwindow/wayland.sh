#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A Wayland desktop that offers an X display as well (XWayland), as GNOME and KDE do by default:
# with Qt's Wayland plugin installed and no platform named by the user, the launcher still
# comes up as an X11 window, where the program can place it and lock its title bar.
# Runs a headless weston compositor of its own.
#
#   wayland.sh KAVENTO1
set -u
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/poll.sh"
command -v weston >/dev/null || { echo "SKIP: weston is not installed (scripts/deps)"; exit 77; }
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 ||
    { echo "SKIP: Qt's Wayland plugin is not installed (scripts/deps)"; exit 77; }

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
socket=kavento-$$
weston --backend=headless-backend.so --socket="$socket" --xwayland >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
compositor=$!
program_pid=
display=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    kill "$compositor" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$XDG_RUNTIME_DIR"
    # weston leaves the X display's socket and lock behind; clear them unless a live server
    # has taken the number since.
    if [ -n "${display:-}" ]; then
        local lock="/tmp/.X${display#:}-lock" owner
        owner=
        [ -f "$lock" ] && owner=$(tr -dc 0-9 <"$lock")
        if [ -z "$owner" ] || ! kill -0 "$owner" 2>/dev/null; then
            rm -f "/tmp/.X11-unix/X${display#:}" "$lock"
        fi
    fi
}
trap cleanup EXIT
# weston names the X display it offers in its log; XWayland itself starts when a client comes.
offered_display() {
    local display
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$XDG_RUNTIME_DIR/weston.log")
    [ -n "$display" ] && [ -S "$XDG_RUNTIME_DIR/$socket" ] && echo "$display"
}
display=$(poll 20 offered_display)
[ -n "$display" ] || fail "weston offered no X display: $(tail -n 5 "$XDG_RUNTIME_DIR/weston.log")"

env -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" DISPLAY="$display" XDG_SESSION_TYPE=wayland \
    "$program" --seed 1 &
program_pid=$!
# Condition: the launcher's window is shown, or the program has ended; prints the window's id.
launcher_or_end() {
    kill -0 "$program_pid" 2>/dev/null || { echo ended; return 0; }
    DISPLAY=$display xdotool search --onlyvisible --name '^Kavento 1$' 2>/dev/null | head -n 1 | grep .
}
window=$(poll 60 launcher_or_end)
[ "$window" != ended ] || fail "the program ended without a window"
[ -n "$window" ] || fail "no X11 window titled 'Kavento 1' on the XWayland display $display"
read -r width height < <(DISPLAY=$display xwininfo -id "$window" | awk '/^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w, h}')
# The client area: the 792 x 554 picture below the menu bar.
[ "$width" -eq 792 ] && [ "$height" -gt 554 ] && [ "$height" -lt 600 ] ||
    fail "the launcher's X11 window is ${width}x$height, not its designed size"
echo "PASS: under Wayland with an X display the launcher is an X11 window of ${width}x$height"
