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

"$program" --seed 7 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT

launcher=""
for _ in 1 2 3; do # a busy machine may take a while to start it
    launcher=$(wait_for_window "Kavento 2") && break
done
[ -n "$launcher" ] || fail "no launcher"
sleep 0.5
quiz=$(open_entry "$launcher" r u "Risse") || fail "&Risse > Grund- &und Aufrisse opened no window titled 'Risse'"
activate "$quiz"
read -r x y < <(window_origin "$quiz")
height=$(xwininfo -id "$quiz" | awk '/^  Height:/ {print $2}')
# The client area of 792 x 554 lies below the menu bar.
top=$((y + height - 554))
shot quiz-task1

# Where the buttons stand in the client area: A and B at the bottom corners of the candidates.
click_at() { xdotool mousemove "$((x + $1))" "$((top + $2))" click 1; }
RANDOM=7
for task in $(seq 1 16); do
    if [ "$task" -gt 1 ]; then
        click_at 655 495 # Weiter
        sleep 0.3
    fi
    if [ $((RANDOM % 2)) -eq 0 ]; then click_at 290 440; else click_at 750 440; fi # A or B
    box=$(wait_for_window "Information") || fail "task $task: no message box after the answer"
    [ "$task" -eq 1 ] && shot quiz-message
    activate "$box"
    xdotool key Return
    wait_until_gone "Information" || fail "task $task: the message box stayed"
    if [ "$task" -lt 16 ]; then
        sleep 0.3
        xdotool search --onlyvisible --name "^Auswertung\$" >/dev/null 2>&1 &&
            fail "evaluation after task $task of 16"
    fi
done

evaluation=$(wait_for_window "Auswertung") || fail "no evaluation after the sixteenth answer"
# The gauges take up to ten seconds, and "Schließen" works only once they rest.
sleep 6
shot evaluation
read -r ex ey < <(window_origin "$evaluation")
closed=no
for _ in $(seq 1 60); do
    xdotool mousemove $((ex + 192)) $((ey + 386)) click 1
    sleep 0.5
    if ! xdotool search --onlyvisible --name "^Auswertung\$" >/dev/null 2>&1; then closed=yes; break; fi
done
[ "$closed" = yes ] || fail "Schließen did not close the evaluation"
sleep 0.3
shot quiz-after-pass

# Datei > Schließen: the pass has been evaluated, so no second evaluation.
activate "$quiz"
close_evaluated_quiz

end_with_beenden "$launcher" "$pid"
code=$?
trap - EXIT
[ "$code" -eq 0 ] || fail "&Beenden ended with exit code $code"
echo "PASS: a whole kind-1 pass by mouse ends in the evaluation"
