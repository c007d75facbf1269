#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A launcher as a pupil meets it: it appears with its title, dragging its title bar moves
# nothing, and "&Beenden" (Alt+B) ends the program with exit code 0.
set -u
program=$1 title=$2
. "$(dirname "$0")/lib.sh"

start_program "$title" "$program" --seed 1
read -r x0 y0 < <(window_origin "$id")
[ -n "$x0" ] || fail "cannot read the window position"

# Press on the title bar, a little above the client area, and drag.
xdotool mousemove $((x0 + 300)) $((y0 - 10)) mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove --sync $((x0 + 300 + step * 25)) $((y0 - 10 + step * 15))
done
xdotool mouseup 1
wm_caught_up
read -r x1 y1 < <(window_origin "$id")
[ "$x0 $y0" = "$x1 $y1" ] || fail "title-bar drag moved the window from $x0,$y0 to $x1,$y1"

end_with_beenden "$id" "$pid"
code=$?
trap - EXIT
[ "$code" -eq 0 ] || fail "&Beenden ended with exit code $code"
echo "PASS: $title appears, does not move when dragged, ends with &Beenden"
