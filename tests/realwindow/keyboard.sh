#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A pupil with the keyboard alone, under the window manager of KAVENTO_WM:
# - Kavento1, "&Frontalrisse" > "Schwierigkeit &1": the selector has the focus and its frame at
#   once; Right steps the candidate (the picture changes), Return checks, Return closes the box,
#   until the answer is right; the frame then leaves the selector, Return means "Weiter", and the
#   new body's start candidate is wrong again. "&Datei" > "&Schließen" opens the evaluation,
#   which Return closes once its gauges rest.
# - Kavento2, "&Risse" > "Grund- &und Aufrisse": sixteen answers with the letter A, each box
#   closed and "Weiter" pressed with Return. Esc and Return while the evaluation's gauges move
#   leave it open (about half the answers are right, so they move for seconds); Esc closes it
#   once they rest.
#
#   keyboard.sh KAVENTO1 KAVENTO2 [SCREENSHOT_FOLDER]
set -u
. "$(dirname "$0")/wm_lib.sh"
own_display 1024x768 "$@"
. "$(dirname "$0")/lib.sh"
kavento1=$1 kavento2=$2 shots=${3:-}
wm=${KAVENTO_WM:-openbox}

shot() { [ -n "$shots" ] && import -window root "$shots/$wm-$1.png"; }

# The colour of pixel X Y of window $1 (coordinates in the window, menu bar included).
pixel() { import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | awk 'END {print $3}'; }
# A fingerprint of the rectangle W H X Y of window $1.
region() { import -window "$1" -crop "$2x$3+$4+$5" -depth 8 rgb:- 2>/dev/null | md5sum; }
# How many colours the rectangle W H X Y of window $1 holds.
colours() { import -window "$1" -crop "$2x$3+$4+$5" png:- 2>/dev/null | identify -format %k -; }
menu_height() { echo $(($(xwininfo -id "$1" | awk '/^  Height:/ {print $2}') - 554)); }

# The selector's focus frame: its top edge (row 347 of the client area, 2 pixels thick) differs
# from the background 2 pixels above it while the selector has the focus.
frame_shown() { [ "$(pixel "$window" 560 $((menu + 347)))" != "$(pixel "$window" 560 $((menu + 344)))" ]; }
frame_hidden() { ! frame_shown; }
# The evaluation's "Schließen" (100,368, 185 x 36) is drawn once the gauges rest.
schliessen_shown() { [ "$(colours "$1" 185 36 100 368)" -gt 2 ]; }

# --- Kavento1: one selector, by keys ------------------------------------------------------------
start_program "Kavento 1" "$kavento1" --seed 3
launcher=$id
title="Kavento 1 (Frontalriss erkennen): Schwierigkeit 1"
window=$(open_entry "$launcher" f 1 "$title") || fail "$wm: no exercise window '$title'"
activate "$window"
menu=$(menu_height "$window")
poll "$step_limit" frame_shown || fail "$wm: no focus frame around the selector on opening"
shot selector-focus

candidate() { region "$window" 167 152 562 $((menu + 139)); }
right=""
for attempt in $(seq 1 23); do
    result=$(answer)
    [ "$result" = none ] && fail "$wm: Return brought no message box (attempt $attempt)"
    [ "$result" = Information ] && { right=yes; break; }
    before=$(candidate)
    xdotool key --clearmodifiers Right
    changed() { [ "$(candidate)" != "$before" ]; }
    poll "$step_limit" changed || fail "$wm: Right did not change the candidate (attempt $attempt)"
done
[ "$right" = yes ] || fail "$wm: no candidate was right"
poll "$step_limit" frame_hidden || fail "$wm: the focus frame stayed on the locked selector after the right answer"
xdotool key --clearmodifiers Return # Weiter
[ "$(answer)" = Fehler ] || fail "$wm: Return after the right answer did not bring a new body"
poll "$step_limit" frame_shown || fail "$wm: the selector did not get the focus back with the new body"

# Datei > Schließen.
choose_entry d s
evaluation=$(wait_for_window "Auswertung") || fail "$wm: no evaluation after answers"
poll "$evaluation_limit" schliessen_shown "$evaluation" || fail "$wm: the gauges did not stop"
shot evaluation-at-rest
activate "$evaluation"
xdotool key --clearmodifiers Return
wait_until_gone Auswertung || fail "$wm: Return did not close the evaluation at rest"
wait_until_gone "$title" || fail "$wm: the exercise window stayed after the evaluation"
end_with_beenden "$launcher" "$pid" || fail "$wm: Beenden did not end Kavento 1"

# --- Kavento2: the quiz by letters ---------------------------------------------------------------
start_program "Kavento 2" "$kavento2" --seed 7
launcher=$id
quiz=$(open_entry "$launcher" r u "Risse") || fail "$wm: no quiz window"
activate "$quiz"
for task in $(seq 1 16); do
    xdotool key --clearmodifiers a
    box=$(wait_for_window "Information") || fail "$wm: task $task: the letter A brought no message box"
    activate "$box"
    xdotool key --clearmodifiers Return
    wait_until_gone "Information" || fail "$wm: task $task: Return left the message box open"
    if [ "$task" -lt 16 ]; then
        activate "$quiz"
        xdotool key --clearmodifiers Return # Weiter
    fi
done
evaluation=$(wait_for_window "Auswertung") || fail "$wm: no evaluation after the sixteenth answer"
activate "$evaluation"
xdotool key --clearmodifiers Escape Return
schliessen_shown "$evaluation" && fail "$wm: the gauges had stopped before the keys: choose another seed"
poll "$evaluation_limit" schliessen_shown "$evaluation" || fail "$wm: the quiz's gauges did not stop"
! window_gone Auswertung || fail "$wm: Esc or Return closed the quiz's evaluation while its gauges moved"
activate "$evaluation"
xdotool key --clearmodifiers Escape
wait_until_gone Auswertung || fail "$wm: Esc did not close the quiz's evaluation at rest"
close_evaluated_quiz "$launcher"
end_with_beenden "$launcher" "$pid" || fail "$wm: Beenden did not end Kavento 2"
trap - EXIT
echo "PASS ($wm): a selector window and a quiz pass by keys, both evaluations closed by key"
