#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader meets, read over AT-SPI on a private session bus and a display of its own:
# in Kavento4 a window with three selectors, its message box, "Warum falsch?" after a wrong check,
# and its evaluation, and a window
# with one selector; in Kavento2 the quiz. screen_reader.py checks each window's roles and names.
# Given Kavento1 too, its first task is solved by keys and "Körper ansehen" opened by F2:
# koerper_reader.py checks that the focused drawing is named after the view it shows.
#
#   screen_reader.sh KAVENTO2 KAVENTO4 [KAVENTO1]
set -u
here=$(cd "$(dirname "$0")" && pwd)
# Debian's Python, which python3-pyatspi is for (another python3 may come first on PATH).
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is missing (scripts/deps)"; exit 77; }
. "$here/private_session.sh"
enter_private_session "$@"
kavento2=$1 kavento4=$2 kavento1=${3:-}
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$launcher_bin" --launch-immediately &
bus=$!
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    kill "$bus" 2>/dev/null
    end_session
}
trap cleanup EXIT
read_window() { "$python" "$here/screen_reader.py" "$@" || fail "screen reader: $2 '$3'"; }

# --- Kavento4 ---
"$kavento4" --seed 7 &
pid=$!
launcher=$(wait_for_window "Kavento4" "$startup_limit") || fail "no Kavento4 launcher"
normal="Kavento 3 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2"
window=$(open_entry "$launcher" n 2 "$normal") || fail "no window '$normal'"
read_window Kavento4 selector "$normal"
activate "$window"
xdotool key --clearmodifiers Return
read -r box _ < <(poll "$step_limit" message_box_shown)
case "$box" in
Fehler) read_window Kavento4 message Fehler "Deine Auswahl ist leider falsch !" ;;
Information) read_window Kavento4 message Information "Du hast richtig gewählt !" ;;
*) fail "OK brought no message box" ;;
esac
activate "$(wait_for_window "$box")"
xdotool key --clearmodifiers Return
wait_until_gone "$box" || fail "the message box stayed"
activate "$window"
if [ "$box" = Fehler ]; then
    # "Warum falsch?": the sentence announced, with where the marks are.
    xdotool key --clearmodifiers F1
    read_window Kavento4 warum "$normal"
fi
# Datei > Schließen.
choose_entry d s
evaluation=$(wait_for_window "Auswertung") || fail "no evaluation"
read_window Kavento4 evaluation Auswertung
activate "$evaluation"
xdotool key --clearmodifiers Return
wait_until_gone Auswertung || fail "Return did not close the evaluation"
frontal="Kavento 3 (Frontalriss erkennen): Schwierigkeit 1"
open_entry "$launcher" f 1 "$frontal" >/dev/null || fail "no window '$frontal'"
read_window Kavento4 selector "$frontal"
kill "$pid"
wait "$pid" 2>/dev/null

# --- Kavento2 ---
"$kavento2" --seed 7 &
pid=$!
launcher=$(wait_for_window "Kavento 2" "$startup_limit") || fail "no Kavento 2 launcher"
open_entry "$launcher" r u "Risse" >/dev/null || fail "no quiz window"
read_window Kavento2 quiz Risse
kill "$pid"
wait "$pid" 2>/dev/null

# --- Kavento1: Körper ansehen ---
if [ -n "$kavento1" ]; then
    "$kavento1" --seed 3 &
    pid=$!
    launcher=$(wait_for_window "Kavento 1" "$startup_limit") || fail "no Kavento 1 launcher"
    title="Kavento 1 (Frontalriss erkennen): Schwierigkeit 1"
    window=$(open_entry "$launcher" f 1 "$title") || fail "no window '$title'"
    activate "$window"
    right=""
    for attempt in $(seq 1 23); do
        [ "$(answer)" = Information ] && { right=yes; break; }
        xdotool key --clearmodifiers Right
    done
    [ "$right" = yes ] || fail "no candidate was right"
    xdotool key --clearmodifiers F2
    "$python" "$here/koerper_reader.py" Kavento1 || fail "screen reader: Körper ansehen"
fi
echo "PASS: selector windows, message box, evaluation and quiz read with their roles and names"
