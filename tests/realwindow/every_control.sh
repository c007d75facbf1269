#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On an 800 x 600 screen, under the window manager of KAVENTO_WM: the launchers of Kavento1 and
# Kavento3, an exercise window and the quiz each show their whole designed client area unscaled,
# inside the work area (nothing under a task bar), or covering the screen as a full-screen window
# above it. The screen itself shows the last controls: the launcher's last line, the bottom
# panel's text. None of the windows can be moved, neither by its title bar nor, full screen, with
# the window manager's move key.
#
#   every_control.sh KAVENTO1 KAVENTO2 KAVENTO3
set -u
. "$(dirname "$0")/wm_lib.sh"
own_display 800x600 "$@"
. "$(dirname "$0")/lib.sh"
wm=${KAVENTO_WM:-openbox}
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {print $2}' | tr x ' ')
[ "$screen_w x $screen_h" = "800 x 600" ] || fail "the screen is not 800 x 600"

# Dark pixels (text) in the band of rows TOP to BOTTOM (exclusive) of the screen between the
# columns LEFT and RIGHT, as the screen shows them now.
dark_pixels() {
    local left=$1 top=$2 right=$3 bottom=$4
    import -window root png:- | convert - -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage \
        -colorspace Gray -threshold 40% -format '%[fx:int((1-mean)*w*h)]' info:
}

# Condition: the window $1's designed client area of $2 x $3 lies inside the area it may use:
# the work area, or the screen for a full-screen window; and the band of its last 19 rows above
# the bottom margin $4 shows text between the columns 150 and 650 of the client area.
shows_whole() {
    local window=$1 width=$2 height=$3 margin=$4 x y w h ax ay aw ah
    read -r x y w h < <(client_rect "$window")
    if full_screen "$window"; then
        ax=0 ay=0 aw=$screen_w ah=$screen_h
    else
        read -r ax ay aw ah < <(work_area)
    fi
    [ "$w" -ge "$width" ] && [ "$h" -ge "$height" ] && [ "$x" -ge "$ax" ] && [ "$y" -ge "$ay" ] &&
        [ $((x + width)) -le $((ax + aw)) ] && [ $((y + height)) -le $((ay + ah)) ] || return 1
    local bottom=$((y + height - margin))
    [ "$(dark_pixels $((x + 150)) $((bottom - 19)) $((x + 650)) "$bottom")" -gt 100 ]
}

expect_whole() {
    local what=$1 window=$2
    shift 2
    poll "$step_limit" shows_whole "$window" "$@" && return 0
    local form=framed
    full_screen "$window" && form="full screen"
    fail "$wm: $what ($form) at $(client_rect "$window") does not show its ${1}x$2 client area with its last line whole in the work area $(work_area) on $screen_w x $screen_h"
}

# The launcher's client area: menu bar and the 792 x 554 picture, the last of its three lines at
# its bottom edge. An exercise window's client area: 792 x 572 with its menu bar, the bottom
# panel's text 4 pixels above its lower edge; the quiz's 792 x 577, the same.
check_launcher() {
    local title=$1 program=$2 launcher
    start_program "$title" "$program" --seed 5
    launcher=$id
    # Kavento3 maximises its launcher when first activated, a moment after it shows.
    activate "$launcher"
    expect_whole "$title launcher" "$launcher" 792 $((554 + 19)) 0
    expect_drag_moves_nothing "$wm: $title launcher" "$launcher"
}

check_launcher "Kavento 1" "$1"
window=$(open_entry "$id" f 1 "Kavento 1 (Frontalriss erkennen): Schwierigkeit 1") || fail "$wm: no exercise window"
expect_whole "the exercise window" "$window" 792 572 4
expect_drag_moves_nothing "$wm: the exercise window" "$window"
choose_entry d s
wait_until_gone "Kavento 1 (Frontalriss erkennen): Schwierigkeit 1" || fail "$wm: Datei > Schließen left the exercise window"
end_with_beenden "$id" "$pid" || fail "$wm: Beenden did not end Kavento1"

start_program "Kavento 2" "$2" --seed 5
launcher=$id
window=$(open_entry "$launcher" r u "Risse") || fail "$wm: no quiz"
expect_whole "the quiz" "$window" 792 577 4
expect_drag_moves_nothing "$wm: the quiz" "$window"
choose_entry d s
wait_until_gone "Risse" || fail "$wm: Datei > Schließen left the quiz"
end_with_beenden "$launcher" "$pid" || fail "$wm: Beenden did not end Kavento2"

check_launcher "Kavento 3" "$3"
end_with_beenden "$id" "$pid" || fail "$wm: Beenden did not end Kavento3"
trap - EXIT
echo "PASS ($wm): on 800 x 600 the launchers, the exercise window and the quiz show every control"
