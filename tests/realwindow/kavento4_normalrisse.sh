#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kavento4, "&Normalrisse" > "Schwierigkeit &2" (TfrmKV3GS), solved as a pupil would: each
# selector is stepped with its forward arrow and checked with OK after every step. A check that
# finds a view greys that selector's arrows and keeps its picture, so the pupil goes on with the
# next selector; after at most 8 + 8 + 11 checks the selection is right.
set -u
program=$1
. "$(dirname "$0")/lib.sh"

start_program "Kavento4" "$program" --seed 7
launcher=$id
title="Kavento 3 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2"
window=$(open_entry "$launcher" n 2 "$title") || fail "no window '$title'"

read -r x y < <(window_origin "$window")
height=$(xwininfo -id "$window" | awk '/^  Height:/ {print $2}')
menu=$((height - 554)) # the client area lies below the menu bar
top=$((y + menu))

# "yes" when the arrow button at client X Y shows its blue glyph, "no" when it is greyed: the
# greyed glyph has no colour at all.
arrow_enabled() {
    local saturation
    saturation=$(import -window "$window" png:- 2>/dev/null |
        convert - -crop "35x25+$1+$(($2 + menu))" +repage -colorspace HSL -channel G -separate +channel \
            -format '%[fx:round(100 * maxima)]' info: 2>/dev/null)
    [ "${saturation:-0}" -gt 50 ] && echo yes || echo no
}

# Condition: OK (670,480, 100 x 33) shows greyed. After every check OK is disabled until the next
# step, so this shows that the window has painted what the check changed.
ok_greyed() {
    local black
    black=$(import -window "$window" png:- 2>/dev/null |
        convert - -crop "100x33+670+$((480 + menu))" +repage -fx '(r < 0.15 && g < 0.15 && b < 0.15) ? 1 : 0' \
            -format '%[fx:round(mean * w * h)]' info: 2>/dev/null)
    [ -n "$black" ] && [ "$black" -le 5 ]
}

# Forward arrows of the Grundriss (1), Aufriss (2) and Kreuzriss (3) selectors, and their counts.
arrows=("500 405 9" "500 60 9" "655 60 12")
checks=0
solved=""
for arrow in "${arrows[@]}"; do
    read -r ax ay count <<<"$arrow"
    [ "$(arrow_enabled "$ax" "$ay")" = yes ] || fail "arrow at $ax,$ay greyed before its view was found"
    for _ in $(seq 1 "$count"); do
        # The click and the Return of the answer reach the window in this order.
        xdotool mousemove $((x + ax + 17)) $((top + ay + 12)) click 1
        result=$(answer)
        checks=$((checks + 1))
        [ "$result" = none ] && fail "no message box after OK"
        poll "$step_limit" ok_greyed || fail "OK still usable after a check"
        if [ "$result" = Information ]; then solved=yes; break 2; fi
        [ "$(arrow_enabled "$ax" "$ay")" = no ] && break # found: on to the next view
    done
    [ "$(arrow_enabled "$ax" "$ay")" = no ] || fail "a full circle at $ax,$ay found no view"
    if [ "$ay" = 405 ]; then
        # The found Grundriss is locked: its arrow does nothing, so OK stays disabled.
        xdotool mousemove $((x + ax + 17)) $((top + ay + 12)) click 1
        [ "$(answer)" = none ] || fail "a greyed arrow stepped its selector"
    fi
done
[ "$solved" = yes ] || fail "not solved after $checks checks"

# Solved: every arrow is disabled now, so a click changes nothing and OK stays disabled.
for arrow in "${arrows[@]}"; do
    read -r ax ay _ <<<"$arrow"
    [ "$(arrow_enabled "$ax" "$ay")" = no ] || fail "arrow at $ax,$ay still usable after a right check"
done
xdotool mousemove $((x + 500 + 17)) $((top + 405 + 12)) click 1
[ "$(answer)" = none ] || fail "OK answered again after a right check"

choose_entry d s
evaluation=$(wait_for_window "Auswertung") || fail "no evaluation"
echo "PASS: TfrmKV3GS solved after $checks checks, found views locked; evaluation shown"
