#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a screen of exactly 800 x 600 the launchers and every view-selection window open maximised;
# the quiz window does not. Each window is opened from its launcher by its access keys and closed
# again through "&Datei" > "&Schließen", which without an answer shows no evaluation.
#
#   vollbild.sh KAVENTO1 KAVENTO2 KAVENTO3 KAVENTO4
# Starts its own 800 x 600 display unless it already runs on one.
set -u
here=$(dirname "$0")
if [ "${KAVENTO_ON_800x600:-}" != yes ]; then
    KAVENTO_SCREEN=800x600 KAVENTO_ON_800x600=yes exec "$here/../../scripts/with-display" "$0" "$@"
fi
. "$here/../realwindow/lib.sh"
. "$here/lib.sh"
[ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" = 800x600 ] || fail "the screen is not 800 x 600"

# program, launcher title, then entries as menu key, entry key, window title, maximised (yes/no)
check_program() {
    local program=$1 launcher_title=$2
    shift 2
    start_program "$launcher_title" "$program" --seed 5
    local launcher=$id
    # Kavento3 maximises its launcher when it is first activated, a moment after it shows.
    activate "$launcher"
    for _ in $(seq 1 100); do [ "$(is_maximised "$launcher")" = yes ] && break; sleep 0.1; done
    [ "$(is_maximised "$launcher")" = yes ] || fail "$launcher_title: launcher not maximised"
    launcher=$(wait_for_window "$launcher_title") || fail "$launcher_title: launcher gone"
    while [ $# -ge 4 ]; do
        local window
        window=$(open_entry "$launcher" "$1" "$2" "$3") || fail "no window '$3'"
        [ "$(is_maximised "$window")" = "$4" ] || fail "'$3': maximised is $(is_maximised "$window") on 800 x 600"
        xdotool key --clearmodifiers alt+d
        sleep 0.3
        xdotool key s
        wait_until_gone "$3" || fail "'$3' did not close through Datei > Schließen"
        if xdotool search --onlyvisible --name '^Auswertung$' >/dev/null 2>&1; then
            fail "'$3' showed the evaluation without an answer"
        fi
        shift 4
    done
    end_with_beenden "$launcher" "$pid" || fail "$launcher_title: Beenden did not end the program"
    trap - EXIT
}

check_program "$1" "Kavento 1" \
    f 1 "Kavento 1 (Frontalriss erkennen): Schwierigkeit 1" yes \
    n 1 "Kavento 1 (Grund- und Aufriss erkennen): Schwierigkeit 1" yes
check_program "$3" "Kavento 3" \
    f 1 "Kavento 2 (Frontalriss erkennen): Schwierigkeit 1" yes \
    f 2 "Kavento 2 (Frontalriss erkennen): Schwierigkeit 2" yes \
    n 1 "Kavento 2 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 1" yes \
    n 2 "Kavento 2 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2" yes
check_program "$4" "Kavento4" \
    f 1 "Kavento 3 (Frontalriss erkennen): Schwierigkeit 1" yes \
    f 2 "Kavento 3 (Frontalriss erkennen): Schwierigkeit 2" yes \
    n 1 "Kavento 3 (Grund- und Aufriss erkennen): Schwierigkeit 1" yes \
    n 2 "Kavento 3 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2" yes
if [ -f "$here/../../quiz/qt/QuizWindow.cpp" ]; then
    # The quiz always opens at its designed size; without answers it closes without evaluation.
    check_program "$2" "Kavento 2" r u "Risse" no r a "Risse" no
else
    check_program "$2" "Kavento 2"
fi
echo "PASS: on 800 x 600 the launchers and view-selection windows open maximised, the quiz does not"
