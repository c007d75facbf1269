#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line: Qt's own options (-platform, -style, -reverse, …) are taken as in any Qt
# program; bad ones of ours get a German usage message and a non-zero exit. Options are judged
# once Qt has taken its own, which needs a screen: the offscreen platform serves as one here.
# Without any screen the program says so (the help is still given).
set -u
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

check() {
    local expected=$1; shift
    local output code
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$program" "$@" 2>&1)
    code=$?
    [ "$code" -ne 0 ] || fail "'$*' exited 0"
    grep -q "$expected" <<<"$output" || fail "'$*' said: $output"
    grep -q "Aufruf:" <<<"$output" || fail "'$*' shows no usage: $output"
}

check "Unbekannte Option" --farbe rot
check "Unbekannte Option" -style Fusion --farbe rot
check "muss eine ganze Zahl" --seed zwölf
check "muss eine ganze Zahl" -reverse --seed -5
check "Unerwartetes Argument" -style Fusion datei.txt

# Qt's options (and ours among them) start the program; it ends after its first frame.
starts() {
    local output code
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY KAVENTO_QUIT_AFTER_FIRST_FRAME=1 timeout 60 "$program" "$@" 2>&1)
    code=$?
    [ "$code" -eq 0 ] || fail "'$*' exited $code: $output"
    ! grep -q "Unbekannte Option\|Aufruf:" <<<"$output" || fail "'$*' was refused: $output"
}
starts -platform offscreen
starts -platform offscreen -style Fusion -reverse --seed 7
starts --platform offscreen -seed 7 -stylesheet /dev/null -qwindowtitle Probe

output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
code=$?
[ "$code" -ne 0 ] || fail "started without a display"
grep -q "Keine grafische Anzeige" <<<"$output" || fail "no plain message without a display: $output"

output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help)
[ $? -eq 0 ] || fail "--help without a display exited non-zero"
grep -q "Aufruf:" <<<"$output" || fail "--help without a display shows no usage"
output=$(QT_QPA_PLATFORM=offscreen "$program" -style Fusion --help)
[ $? -eq 0 ] || fail "--help exited non-zero"
grep -q "Aufruf:" <<<"$output" || fail "--help shows no usage"
echo "PASS: Qt's options taken, bad arguments rejected in German"
