#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the windows appear and that they stay there, under the window manager of KAVENTO_WM, on
# a 1024 x 768 screen: the launcher in the middle of the screen; an exercise window (first and
# second opening), its evaluation and the quiz in the middle of the launcher; a title-bar drag
# moves nothing; a window that is minimised anyway comes back at once.
#
#   placement.sh KAVENTO1 KAVENTO2
set -u
. "$(dirname "$0")/wm_lib.sh"
own_display 1024x768 "$@"
. "$(dirname "$0")/lib.sh"
wm=${KAVENTO_WM:-openbox}
exercise="Kavento 1 (Frontalriss erkennen): Schwierigkeit 1"

start_program "Kavento 1" "$1" --seed 7
launcher=$id
screen="0 0 $(xdpyinfo | awk '/dimensions:/ {print $2}' | tr x ' ')"
wait_centred "$wm: launcher" "$launcher" "$screen"
expect_drag_moves_nothing "$wm: launcher" "$launcher"
home=$(outer_rect "$launcher")

for opening in first second; do
    window=$(open_entry "$launcher" f 1 "$exercise") || fail "$wm: no exercise window"
    wait_centred "$wm: exercise window, $opening opening" "$window" "$home"
    if [ "$opening" = first ]; then
        expect_drag_moves_nothing "$wm: exercise window" "$window"
        expect_minimise_undone "$wm: exercise window" "$window"
        expect_minimise_undone "$wm: launcher under the exercise window" "$launcher"
        wait_centred "$wm: exercise window after minimising" "$window" "$home"
        activate "$window"
        # OK on the start candidate is always wrong: one answer, 0 % right, no animation.
        [ "$(answer)" = Fehler ] || fail "$wm: OK did not bring the error box"
        choose_entry d s
        evaluation=$(wait_for_window "Auswertung") || fail "$wm: no evaluation"
        wait_centred "$wm: evaluation" "$evaluation" "$home"
        expect_drag_moves_nothing "$wm: evaluation" "$evaluation"
        expect_minimise_undone "$wm: evaluation" "$evaluation"
        close_evaluation "$evaluation" || fail "$wm: the evaluation did not close"
        wait_until_gone "$exercise" || fail "$wm: the exercise window stayed after the evaluation"
    else
        # Without an answer Datei > Schließen closes at once.
        activate "$window"
        choose_entry d s
        wait_until_gone "$exercise" || fail "$wm: the exercise window did not close"
    fi
    [ "$(outer_rect "$launcher")" = "$home" ] || fail "$wm: the launcher moved"
done
end_with_beenden "$launcher" "$pid" || fail "$wm: Beenden did not end Kavento1"
trap - EXIT

start_program "Kavento 2" "$2" --seed 7
launcher=$id
wait_centred "$wm: Kavento2 launcher" "$launcher" "$screen"
home=$(outer_rect "$launcher")
window=$(open_entry "$launcher" r u "Risse") || fail "$wm: no quiz"
wait_centred "$wm: quiz" "$window" "$home"
expect_drag_moves_nothing "$wm: quiz" "$window"
activate "$window"
choose_entry d s
# Without points the quiz closes without an evaluation.
wait_until_gone "Risse" || fail "$wm: the quiz stayed open"
end_with_beenden "$launcher" "$pid" || fail "$wm: Beenden did not end Kavento2"
trap - EXIT
echo "PASS ($wm): launchers centred on the screen; exercise window, evaluation and quiz centred on the launcher; drags and minimising undone"
