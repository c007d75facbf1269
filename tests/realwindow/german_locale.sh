#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under an English system locale the save dialog still shows dates and sizes the German way:
# the program takes German as Qt's system locale, and Qt's dialogs format with that.
set -u
harness=$1
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'Probe' >"$work/Bild.jpg"
touch -d "2026-12-16 15:04" "$work/Bild.jpg"
for locale in en_US.UTF-8 C; do
    listing=$(env LANG=$locale LC_ALL=$locale LC_TIME=$locale LANGUAGE=en "$harness" --dates "$work" 2>&1) ||
        fail "the harness ended with an error: $listing"
    grep -q '^Bild\.jpg|16\.12\.26,\? 15:04|5 Bytes$' <<<"$listing" ||
        fail "under $locale the save dialog lists: $listing"
done
echo "PASS: the save dialog reads dates and sizes in German under an English locale"
