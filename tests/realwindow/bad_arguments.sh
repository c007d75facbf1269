#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Bad command lines get a German usage message and a non-zero exit, display or not.
set -u
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

check() {
    local expected=$1; shift
    local output code
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" 2>&1)
    code=$?
    [ "$code" -ne 0 ] || fail "'$*' exited 0"
    grep -q "$expected" <<<"$output" || fail "'$*' said: $output"
    grep -q "Aufruf:" <<<"$output" || fail "'$*' shows no usage: $output"
}

check "Unbekannte Option" --farbe rot
check "muss eine ganze Zahl" --seed zwölf
check "muss eine ganze Zahl" --seed -5

output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
code=$?
[ "$code" -ne 0 ] || fail "started without a display"
grep -q "Keine grafische Anzeige" <<<"$output" || fail "no plain message without a display: $output"

output=$("$program" --help)
[ $? -eq 0 ] || fail "--help exited non-zero"
grep -q "Aufruf:" <<<"$output" || fail "--help shows no usage"
echo "PASS: bad arguments rejected in German"
