#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The contact sheets and title pictures in docs/ are what the generator draws from the catalogues
# as they stand: a redrawn body shows there too. Compared pixel by pixel (PNG bytes may differ by
# encoder). To renew them after a change of the catalogues:
#   kavento-assets --sheet DIR, then copy DIR/KaventoN-SHEET.png to docs/drawing-sheet-kaventoN-SHEET.png
#   (the frames, KaventoN-Rahmen.png, to -frames.png; KaventoN-Titel.png to docs/drawing-title-kaventoN.png)
set -u
generator=$1
docs=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$generator" --sheet "$dir" >"$dir/log" 2>&1 || { cat "$dir/log"; fail "the generator failed"; }

# docs name -> generated name: drawing-sheet-kavento1-leicht -> Kavento1-leicht,
# drawing-sheet-kavento1-frames -> Kavento1-Rahmen, drawing-title-kavento1 -> Kavento1-Titel.
generated_name() {
    local name=${1%.png} program sheet
    case $name in
    drawing-sheet-*)
        name=${name#drawing-sheet-kavento}
        program=Kavento${name%%-*}
        sheet=${name#*-}
        [ "$sheet" = frames ] && sheet=Rahmen
        echo "$program-$sheet.png" ;;
    drawing-title-*) echo "Kavento${name#drawing-title-kavento}-Titel.png" ;;
    esac
}

stale=0
compared=0
for committed in "$docs"/drawing-sheet-*.png "$docs"/drawing-title-*.png; do
    [ -e "$committed" ] || continue
    generated=$dir/$(generated_name "$(basename "$committed")")
    compared=$((compared + 1))
    if [ ! -e "$generated" ]; then
        echo "no such sheet from the generator: $(basename "$committed") (looked for $(basename "$generated"))"
        stale=$((stale + 1))
        continue
    fi
    cmp -s "$committed" "$generated" && continue
    size_committed=$(identify -format '%wx%h' "$committed")
    size_generated=$(identify -format '%wx%h' "$generated")
    if [ "$size_committed" != "$size_generated" ]; then
        echo "stale: $(basename "$committed") is $size_committed, the generator draws $size_generated"
        stale=$((stale + 1))
        continue
    fi
    # compare prints the number of differing pixels on stderr.
    differing=$(compare -metric AE "$committed" "$generated" null: 2>&1)
    if [ "$differing" != 0 ]; then
        echo "stale: $(basename "$committed"): $differing pixels differ from $(basename "$generated")"
        stale=$((stale + 1))
    fi
done
[ $compared -gt 0 ] || fail "no sheets in $docs"
# Every catalogue's sheet is in docs, so that a new one cannot be left out.
for generated in "$dir"/Kavento*-*.png; do
    name=$(basename "$generated" .png)
    case $name in *-Rahmen | *-Titel) continue ;; esac
    program=${name%%-*}
    committed=$docs/drawing-sheet-kavento${program#Kavento}-${name#*-}.png
    [ -e "$committed" ] || { echo "missing in docs: $(basename "$committed") for $name.png"; stale=$((stale + 1)); }
done
[ $stale -eq 0 ] || fail "$stale of the pictures in docs/ are not what the generator draws (renew them, see the top of $0)"
echo "PASS: $compared pictures in docs/ match the generator's output"
