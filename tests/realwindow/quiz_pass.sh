#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A pupil plays a whole pass of "Grund- und Aufrisse" in Kavento2: "&Risse" > "Grund- &und
# Aufrisse" by keyboard, then sixteen times A or B, the message box closed with Return, and
# "Weiter". The evaluation appears after the last answer and not before; closing it and then the
# quiz shows no second one, and "&Beenden" ends the program.
# Arguments: the program, its resource list, and optionally a folder for screenshots.
set -u
program=$1 qrc=$2 shots=${3:-}
. "$(dirname "$0")/lib.sh"

grep -q 'alias="imgG01.bmp"' "$qrc" ||
    { echo "SKIP: Kavento2 has no drawings yet (:/kavento/Kavento2/imgG01.bmp is missing)"; exit 77; }

shot() { [ -n "$shots" ] && import -window root "$shots/$1.png"; }

start_program "Kavento 2" "$program" --seed 7
launcher=$id
quiz=$(open_entry "$launcher" r u "Risse") || fail "&Risse > Grund- &und Aufrisse opened no window titled 'Risse'"
read -r x y < <(window_origin "$quiz")
height=$(xwininfo -id "$quiz" | awk '/^  Height:/ {print $2}')
# The client area of 792 x 554 lies below the menu bar.
top=$((y + height - 554))
shot quiz-task1

# Where the buttons stand in the client area: A and B at the bottom corners of the candidates.
click_at() { xdotool mousemove "$((x + $1))" "$((top + $2))" click 1; }
RANDOM=7
for task in $(seq 1 16); do
    # The clicks reach the quiz in this order once it has the keyboard focus back.
    wait_for_focus "$quiz"
    [ "$task" -gt 1 ] && click_at 655 495 # Weiter
    if [ $((RANDOM % 2)) -eq 0 ]; then click_at 290 440; else click_at 750 440; fi # A or B
    box=$(wait_for_window "Information") || fail "task $task: no message box after the answer"
    # The quiz has taken the answer to this task, and the last task's closed box, by now: an
    # evaluation would stand in front of it.
    [ "$task" -gt 1 ] && ! window_gone "Auswertung" && fail "evaluation after task $((task - 1)) of 16"
    [ "$task" -eq 1 ] && shot quiz-message
    activate "$box" || fail "task $task: the message box did not take the keyboard focus"
    xdotool key Return
    wait_until_gone "Information" || fail "task $task: the message box stayed"
done

evaluation=$(wait_for_window "Auswertung") || fail "no evaluation after the sixteenth answer"
# The gauges take up to ten seconds, and "Schließen" works only once they rest.
poll "$evaluation_limit" evaluation_closable "$evaluation" || fail "the evaluation's Schließen never became usable"
shot evaluation
close_evaluation "$evaluation" || fail "Schließen did not close the evaluation"
wait_for_focus "$quiz"
shot quiz-after-pass

# Datei > Schließen: the pass has been evaluated, so no second evaluation.
close_evaluated_quiz "$launcher"

end_with_beenden "$launcher" "$pid"
code=$?
trap - EXIT
[ "$code" -eq 0 ] || fail "&Beenden ended with exit code $code"
echo "PASS: a whole kind-1 pass by mouse ends in the evaluation"
