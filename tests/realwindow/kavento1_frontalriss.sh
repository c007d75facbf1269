#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kavento1 as a pupil uses it: "&Frontalrisse" > "Schwierigkeit &1" by keyboard, a wrong answer,
# stepping with the arrow button until the answer is right, a JPEG of the window through the real
# save dialog, then "&Datei" > "&Schließen" shows the evaluation, whose "Schließen" ends the exercise.
set -u
program=$1
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
start_program "Kavento 1" "$program" --seed 3
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
launcher=$id
title="Kavento 1 (Frontalriss erkennen): Schwierigkeit 1"
window=$(open_entry "$launcher" f 1 "$title") || fail "no exercise window '$title'"

[ "$(answer)" = Fehler ] || fail "the start candidate was judged right or no error box came"

# The forward arrow at 565,350 (35 x 25) of the client area, below the menu bar.
read -r x y < <(window_origin "$window")
height=$(xwininfo -id "$window" | awk '/^  Height:/ {print $2}')
menu=$((height - 554))
right=""
for _ in $(seq 1 23); do
    # The click and the Return of the answer reach the window in this order.
    xdotool mousemove $((x + 565 + 17)) $((y + menu + 350 + 12)) click 1
    result=$(answer)
    [ "$result" = none ] && fail "no message box after OK"
    if [ "$result" = Information ]; then right=yes; break; fi
done
[ "$right" = yes ] || fail "no candidate was right"

# Datei > Grafik: the window as a JPEG through the real save dialog.
export_as "$work/Uebung.1.jpg"
wait_for_file "$work/Uebung.jpg"
[ "$(identify -format '%Q %[interlace]' "$work/Uebung.jpg")" = "100 None" ] || fail "not baseline at quality 100"
size=$(identify -format '%wx%h' "$work/Uebung.jpg")
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
read -r left rightb top bottom <<<"$extents"
width=$(xwininfo -id "$window" | awk '/^  Width:/ {print $2}')
[ "$size" = "$((width + left + rightb))x$((height + top + bottom))" ] || fail "picture $size is not the window's outer size"

# Datei > Schließen: the evaluation, then the exercise window is gone.
wait_for_focus "$window" # back from the save dialog
choose_entry d s
evaluation=$(wait_for_window "Auswertung") || fail "no evaluation after answers"
close_evaluation "$evaluation" || fail "the evaluation did not close through Schließen"
wait_until_gone "$title" || fail "exercise window still open"

end_with_beenden "$launcher" "$pid" || fail "Beenden did not end the program"
trap 'rm -rf "$work"' EXIT
echo "PASS: wrong then right, JPEG of $size, evaluation, back to the launcher"
