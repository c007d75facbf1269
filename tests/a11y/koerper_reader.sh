#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader meets in "Körper ansehen", over AT-SPI on a private session bus and a
# display of its own: Kavento1's first task solved by keys, F2, then koerper_reader.py checks
# that the focused drawing is named after the view it shows as G, A and F turn it.
#
#   koerper_reader.sh KAVENTO1
set -u
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is missing (scripts/deps)"; exit 77; }
launcher_bin=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher_bin" ] || { echo "SKIP: at-spi2-core is missing (scripts/deps)"; exit 77; }
. "$here/../realwindow/wm_lib.sh"
own_display 1024x768 "$@"
if [ "${KAVENTO_PRIVATE_BUS:-}" != yes ]; then
    KAVENTO_PRIVATE_BUS=yes exec dbus-run-session -- "$0" "$@"
fi
. "$here/../realwindow/lib.sh"
kavento1=$1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$launcher_bin" --launch-immediately &
bus=$!
pid=""
ours() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" &&
            basename "$(dirname "$environ")"
    done
}
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    kill "$bus" 2>/dev/null
    local p
    for p in $(ours); do
        [ "$p" != $$ ] && [ "$p" != "$BASHPID" ] && kill "$p" 2>/dev/null
    done
    wait 2>/dev/null
}
trap cleanup EXIT

"$kavento1" --seed 3 &
pid=$!
launcher=$(wait_for_window "Kavento 1" "$startup_limit") || fail "no Kavento 1 launcher"
title="Kavento 1 (Frontalriss erkennen): Schwierigkeit 1"
window=$(open_entry "$launcher" f 1 "$title") || fail "no window '$title'"
activate "$window"
right=""
for attempt in $(seq 1 23); do
    [ "$(answer)" = Information ] && { right=yes; break; }
    xdotool key --clearmodifiers Right
done
[ "$right" = yes ] || fail "no candidate was right"
xdotool key --clearmodifiers F2
"$python" "$here/koerper_reader.py" Kavento1 || fail "screen reader: Körper ansehen"
