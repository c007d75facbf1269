#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen too small for the windows (640 x 480), under the window manager of KAVENTO_WM: the
# exercise window is placed with its title bar on the screen, OK lies beyond the screen's edge,
# and the pupil can move the window (the drag lock yields for a window larger than the screen)
# until OK can be pressed.
#
#   small_screen.sh KAVENTO1
set -u
. "$(dirname "$0")/wm_lib.sh"
own_display 640x480 "$@"
. "$(dirname "$0")/lib.sh"
wm=${KAVENTO_WM:-openbox}
exercise="Kavento 1 (Frontalriss erkennen): Schwierigkeit 1"

# Condition: the window $1 stands at the top left of the work area (or where xfwm4 keeps it).
at_top_left() {
    local x y ax ay
    read -r x y _ _ < <(outer_rect "$1")
    read -r ax ay _ _ < <(work_area)
    [ "$x $y" = "$ax $ay" ] || kept_maximised_at "$1" "$x" "$y" "$ax" "$ay"
}

# kwin shows a window larger than the screen maximised and centred on the screen when it maps it
# (about 76 px beyond the left edge here); the program moves it to the top left once it is framed.
# So the place is awaited.
expect_at_top_left() {
    poll "$step_limit" at_top_left "$2" || fail "$wm: the $1 is not at the top left of the work area but at $(outer_rect "$2")"
}

start_program "Kavento 1" "$1" --seed 7
launcher=$id
expect_at_top_left launcher "$launcher"
window=$(open_entry "$launcher" f 1 "$exercise") || fail "$wm: no exercise window"
expect_at_top_left "exercise window" "$window"
keep_screenshot "$window" "small_screen-$wm-exercise"

# OK (670,480, 100 x 33 in the client area below the menu bar).
ok_centre() {
    local x y w h
    read -r x y w h < <(client_rect "$window")
    echo $((x + 720)) $((y + h - 554 + 496))
}
read -r okx oky < <(ok_centre)
[ "$okx" -ge 640 ] || [ "$oky" -ge 480 ] || fail "$wm: OK is on the screen already; nothing to test"

# The pupil moves the window up and to the left, holding the window manager's move key
# (a title bar cannot be dragged above the screen's top edge).
modifier=$(move_key)
read -r cx cy _ _ < <(client_rect "$window")
xdotool mousemove $((cx + 400)) $((cy + 300)) keydown "$modifier" mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --sync $((cx + 400 - 200 * step / 10)) $((cy + 300 - 120 * step / 10))
done
xdotool mouseup 1 keyup "$modifier"
# Condition: OK lies on the screen.
ok_on_screen() { local okx oky; read -r okx oky < <(ok_centre); [ "$okx" -lt 640 ] && [ "$oky" -lt 480 ]; }
poll "$step_limit" ok_on_screen || fail "$wm: after moving the window OK is still off the screen ($(ok_centre))"
read -r okx oky < <(ok_centre)
keep_screenshot "$window" "small_screen-$wm-moved"
xdotool mousemove "$okx" "$oky" click 1
box=$(wait_for_window Fehler) || fail "$wm: pressing OK brought no answer"
wait_for_focus "$box"
xdotool key --clearmodifiers Return
wait_until_gone Fehler || fail "$wm: the error box stayed"
activate "$window"
choose_entry d s
evaluation=$(wait_for_window "Auswertung") || fail "$wm: no evaluation"
close_evaluation "$evaluation" || fail "$wm: the evaluation did not close"
wait_until_gone "$exercise" || fail "$wm: the exercise window stayed"
end_with_beenden "$launcher" "$pid" || fail "$wm: Beenden did not end Kavento1"
trap - EXIT
echo "PASS ($wm): on 640 x 480 the exercise window can be moved until OK is reached"
