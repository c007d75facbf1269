#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One view-selection window as a pupil works through it, on the real program with a fixed seed:
# opened from the launcher by its access keys, a wrong answer, the arrow clicks to the right
# answer, "Weiter", the next body answered right, a JPEG through the real save dialog, a PDF
# through the real print dialog, and "&Datei" > "&Schließen" with the evaluation, whose gauges
# must show 2 right of 3. The plan of clicks comes from replaying the run logic with the seed.
#
#   selection_window.sh PROGRAM LAUNCHER-TITLE MENU-KEY ENTRY-KEY WINDOW LEICHT PLANNER
set -u
program=$1 launcher_title=$2 menu_key=$3 entry_key=$4 window_name=$5 leicht=$6 planner=$7
here=$(dirname "$0")
. "$here/../realwindow/lib.sh"
. "$here/lib.sh"
seed=${KAVENTO_ACCEPTANCE_SEED:-7}

plan=$("$planner" "$window_name" "$leicht" "$seed" 2) || fail "no plan for $window_name"
title=$(sed -n 's/^title //p' <<<"$plan")

work=$(mktemp -d)
cd "$work" || fail "no working folder"
start_program "$launcher_title" "$program" --seed "$seed"
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
launcher=$id
window=$(open_entry "$launcher" "$menu_key" "$entry_key" "$title") || fail "no exercise window '$title'"
[ "$(is_maximised "$window")" = no ] || fail "maximised on a screen that is not 800 x 600"

[ "$(answer)" = Fehler ] || fail "the start candidate was judged right or no error box came"
follow_round "$window" "$plan" 1
[ "$(answer)" = Information ] || fail "the planned answer to the first body was not judged right"
click_client "$window" $(sed -n 's/^weiter //p' <<<"$plan")
follow_round "$window" "$plan" 2
[ "$(answer)" = Information ] || fail "after Weiter the planned answer to the next body was not right"

export_as "$work/Aufgabe.1.jpg"
wait_for_file "$work/Aufgabe.jpg"
check_export "$window" "$work/Aufgabe.jpg"
wait_for_focus "$window" # back from the save dialog
print_to_pdf "$work/Ausdruck.pdf"
check_pdf "$work/Ausdruck.pdf"
wait_for_focus "$window" # back from the print dialog

choose_entry d s
evaluation=$(wait_for_window "Auswertung") || fail "no evaluation after answers"
check_evaluation "$evaluation" 67 # 2 right of 3 checks
close_evaluation "$evaluation" || fail "the evaluation did not close through Schließen"
wait_until_gone "$title" || fail "exercise window still open after the evaluation"

end_with_beenden "$launcher" "$pid" || fail "Beenden did not end the program"
trap 'rm -rf "$work"' EXIT
echo "PASS: $title: wrong, right, Weiter, right; JPEG, PDF, evaluation 2 of 3"
