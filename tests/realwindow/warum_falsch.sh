#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Warum falsch?" as a pupil meets it in Kavento3's TfrmKV2FS: OK on the start candidate (always
# wrong), then F1: the marks appear in colour over the pictures and the sentence over the bottom
# panel; a step of the selector takes both away. The same by the menu "&Hilfe" > "&Warum falsch?".
# With --ohne-hinweise F1 shows nothing. Then Kavento2's quiz: a wrong answer, F1, marks; the next
# answer takes them away.
#   warum_falsch.sh KAVENTO3 KAVENTO2 [SCREENSHOT_DIR]
set -u
program=$1
kavento2=$2
shots=${3:-}
. "$(dirname "$0")/lib.sh"

title="Kavento 2 (Frontalriss erkennen): Schwierigkeit 2"

# Pixels of the marks' red over the areas of the pictures (client boxes in $areas), whose drawings
# are black on white.
areas="290x290+30+100 230x230+530+100" # the given views and the candidate of TfrmKV2FS
red_pixels() {
    local shot n area w h left top total=0
    shot=$(mktemp --suffix=.png)
    import -window "$window" "$shot" 2>/dev/null
    for area in $areas; do
        IFS='x+' read -r w h left top <<<"$area"
        area="${w}x${h}+${left}+$((menu + top))"
        n=$(convert "$shot" -crop "$area" +repage -fx '(r > 0.6 && g < 0.35 && b < 0.35) ? 1 : 0' \
            -format '%[fx:round(mean * w * h)]' info: 2>/dev/null)
        total=$((total + ${n:-0}))
    done
    rm -f "$shot"
    echo "$total"
}
# Pixels of the sentence's pale yellow over the bottom panel.
sentence_pixels() {
    import -window "$window" png:- 2>/dev/null |
        convert - -crop "792x25+0+$((menu + 529))" +repage \
            -fx '(r > 0.95 && g > 0.9 && g < 0.98 && b > 0.7 && b < 0.85) ? 1 : 0' \
            -format '%[fx:round(mean * w * h)]' info: 2>/dev/null
}
marks_shown() { [ "$(red_pixels)" -gt 10 ] && [ "$(sentence_pixels)" -gt 2000 ]; }
marks_gone() { [ "$(red_pixels)" -eq 0 ] && [ "$(sentence_pixels)" -lt 100 ]; }
shot() { [ -z "$shots" ] || import -window "$window" "$shots/$1.png"; }

open_window() {
    start_program "Kavento 3" "$program" --seed 7 "$@"
    window=$(open_entry "$id" f 2 "$title") || fail "no window '$title'"
    read -r x y < <(window_origin "$window")
    height=$(xwininfo -id "$window" | awk '/^  Height:/ {print $2}')
    menu=$((height - 554)) # the client area lies below the menu bar
}

open_window
marks_gone || fail "marks before any check"
[ "$(answer)" = Fehler ] || fail "the start candidate was not wrong"
xdotool key F1
poll "$step_limit" marks_shown || fail "F1 after a wrong check showed no marks"
shot warum-falsch
# A step of the selector (btnRechts at 565,350) is the next step: marks and sentence go.
xdotool mousemove $((x + 565 + 17)) $((y + menu + 350 + 12)) click 1
poll "$step_limit" marks_gone || fail "the marks stayed after a step"
shot nach-dem-schritt
# The candidate now shown may be right; step on to a wrong one by checking until one is.
result=$(answer)
while [ "$result" = Information ]; do
    xdotool mousemove $((x + 520 + 50)) $((y + menu + 480 + 15)) click 1 # Weiter
    result=$(answer)
done
[ "$result" = Fehler ] || fail "OK after a step brought no box"
choose_entry h w
poll "$step_limit" marks_shown || fail "Hilfe > Warum falsch? showed no marks"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# Without hints: F1 does nothing after a wrong check.
open_window --ohne-hinweise
[ "$(answer)" = Fehler ] || fail "the start candidate was not wrong"
xdotool key F1
caught_up d
marks_gone || fail "--ohne-hinweise showed marks"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# The quiz, "&Risse" > "&Frontalrisse": a wrong first answer leaves the other buttons usable.
start_program "Kavento 2" "$kavento2" --seed 1
window=$(open_entry "$id" r f "Risse") || fail "no quiz window"
read -r x y < <(window_origin "$window")
height=$(xwininfo -id "$window" | awk '/^  Height:/ {print $2}')
menu=$((height - 554))
areas="200x400+20+60 400x400+320+60" # pnlLinks and pnlRechts

# Presses the answer key $1 and closes the message box it brings.
answer_with() {
    local box id
    xdotool key --clearmodifiers "$1"
    read -r box id < <(poll "$step_limit" message_box_shown) || fail "no message box after the key $1"
    poll "$step_limit" has_focus "$id" || fail "the message box did not take the keyboard focus"
    xdotool key --clearmodifiers Return
    poll "$step_limit" window_gone "$box" || fail "the message box stayed open"
    poll "$step_limit" has_focus "$window" || fail "the quiz did not get the keyboard focus back"
}
# Condition: the button B (730,420, 40 x 40) shows its black letter, so it is enabled.
b_enabled() {
    local black
    black=$(import -window "$window" png:- 2>/dev/null |
        convert - -crop "40x40+730+$((420 + menu))" +repage -fx '(r < 0.15 && g < 0.15 && b < 0.15) ? 1 : 0' \
            -format '%[fx:round(mean * w * h)]' info: 2>/dev/null)
    [ "${black:-0}" -gt 5 ]
}
for task in $(seq 1 16); do
    answer_with a
    b_enabled && break # A was wrong: only it is disabled
    [ "$task" -lt 16 ] || fail "A was right in every task"
    xdotool mousemove $((x + 590 + 65)) $((y + menu + 480 + 15)) click 1 # Weiter
    poll "$step_limit" b_enabled || fail "Weiter did not bring the next task"
done
marks_gone || fail "marks in the quiz before Warum falsch?"
xdotool key F1
poll "$step_limit" marks_shown || fail "F1 after a wrong quiz answer showed no marks (red $(red_pixels), sentence $(sentence_pixels))"
shot warum-falsch-quiz
answer_with b # the next answer takes them away
poll "$step_limit" marks_gone || fail "the marks stayed after the next answer"
echo "PASS: Warum falsch? shows marks and sentence after a wrong check and a wrong quiz answer, gone after a step or the next answer; off with --ohne-hinweise"
