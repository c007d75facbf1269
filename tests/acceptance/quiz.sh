#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kavento2's quiz, one kind played to the end of a pass as a pupil would: "&Risse" and the kind's
# access key, then sixteen tasks answered with the buttons, some wrong first, each message box
# closed, "Weiter" between tasks. The evaluation comes after the last answer and its gauges show
# the points of the pass; then a JPEG through the save dialog and a PDF through the print dialog.
# Then "Neuer Durchgang", the first task of the new pass answered right, and "&Datei" >
# "&Schließen": the new pass is evaluated with its own points, like the first. The right answers
# come from replaying the quiz with the seed.
#
#   quiz.sh PROGRAM KIND ENTRY-KEY PLANNER
set -u
program=$1 kind=$2 entry_key=$3 planner=$4
here=$(dirname "$0")
. "$here/../realwindow/lib.sh"
. "$here/lib.sh"
seed=${KAVENTO_ACCEPTANCE_SEED:-7}

plan=$("$planner" "$kind" "$seed") || fail "no plan for kind $kind"
read -r points maximum < <(sed -n 's/^points //p' <<<"$plan")
second_points=$(sed -n 's/^secondpoints //p' <<<"$plan")

work=$(mktemp -d)
cd "$work" || fail "no working folder"
start_program "Kavento 2" "$program" --seed "$seed"
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
launcher=$id
quiz=$(open_entry "$launcher" r "$entry_key" "Risse") || fail "no quiz window for kind $kind"

for task in $(seq 1 16); do
    # The clicks reach the quiz in this order once its message box has gone.
    [ "$task" -gt 1 ] && click_client "$quiz" 655 495 # Weiter
    while read -r _ cx cy; do
        click_client "$quiz" "$cx" "$cy"
        box=$(wait_for_window "Information") || fail "task $task: no message box after the answer"
        activate "$box" || fail "task $task: the message box did not take the keyboard focus"
        xdotool key --clearmodifiers Return
        wait_until_gone "Information" || fail "task $task: the message box stayed"
    done < <(awk -v t="task $task" '/^task / {on = ($0 == t); next} on && /^press / {print}' <<<"$plan")
    if [ "$task" -lt 16 ] && xdotool search --onlyvisible --name '^Auswertung$' >/dev/null 2>&1; then
        fail "evaluation after task $task of 16"
    fi
done

evaluation=$(wait_for_window "Auswertung") || fail "no evaluation after the sixteenth task"
check_evaluation "$evaluation" $(((points * 100 + maximum / 2) / maximum))
close_evaluation "$evaluation" || fail "the evaluation did not close through Schließen"

activate "$quiz" || fail "the quiz did not get the keyboard focus"
export_by_arrow_keys "$work/Quiz.jpg"
wait_for_file "$work/Quiz.jpg"
check_export "$quiz" "$work/Quiz.jpg"
wait_for_focus "$quiz" # back from the save dialog
print_to_pdf "$work/Quiz.pdf"
check_pdf "$work/Quiz.pdf"

activate "$quiz" || fail "the quiz did not get the keyboard focus"
click_client "$quiz" $(sed -n 's/^neu //p' <<<"$plan")
click_client "$quiz" $(sed -n 's/^second //p' <<<"$plan")
box=$(wait_for_window "Information") || fail "new pass: no message box after the answer"
activate "$box" || fail "new pass: the message box did not take the keyboard focus"
xdotool key --clearmodifiers Return
wait_until_gone "Information" || fail "new pass: the message box stayed"
wait_for_focus "$quiz"
choose_entry d s
evaluation=$(wait_for_window "Auswertung") || fail "the new pass with points closed without its evaluation"
check_evaluation "$evaluation" $(((second_points * 100 + maximum / 2) / maximum))
close_evaluation "$evaluation" || fail "the evaluation of the new pass did not close through Schließen"
wait_until_gone "Risse" || fail "the quiz stayed open after the evaluation of the new pass"

end_with_beenden "$launcher" "$pid" || fail "Beenden did not end the program"
trap 'rm -rf "$work"' EXIT
echo "PASS: quiz kind $kind: a pass of 16 tasks, $points of $maximum points; JPEG, PDF; new pass evaluated on closing"
