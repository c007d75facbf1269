#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kavento-assets: writes the pictures where the programs expect them, and rejects bad arguments
# with its usage text and a non-zero exit.
set -u
generator=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$generator" --out "$dir/out" --sheet "$dir/sheet" || fail "generator failed"
for f in Kavento1/imgFrL01.bmp Kavento1/imgArL23.bmp Kavento1/imgGrL23.bmp Kavento1/TfrmKV1Fr/Rahmen1.bmp \
         Kavento1/TfrmKV1Fr/Rahmen2.bmp Kavento1/TfrmKV1Gr/Rahmen1.bmp Kavento1/TfrmKV1Gr/Rahmen2.bmp \
         Kavento3/TfrmKV2GL/Leer.bmp Kavento3/TfrmKV2GS/Leer.bmp Kavento4/TfrmKV3GL/Leer.bmp \
         Kavento4/TfrmKV3GS/Leer.bmp Kavento1/PfeilLinks.bmp Kavento1/PfeilRechtsGrau.bmp Kavento4/PfeilLinksGrau.bmp \
         Kavento1/imgFrS28.bmp Kavento1/imgArS28.bmp Kavento1/ImgGrS25.bmp Kavento1/imgGrS28.bmp \
         Kavento1/imgBld.jpg Kavento2/imgBld.jpg Kavento3/imgBld.jpg Kavento4/imgBld.jpg; do
    [ -s "$dir/out/$f" ] || fail "missing $f"
done
[ -e "$dir/out/Kavento1/imgFrL24.bmp" ] && fail "a 24th easy picture"
# Kavento2: 28 + 32 + 37 pictures, a picture several bodies give written once.
for f in imgG01 imgG28 imgA20 imgA32 imgS37; do [ -s "$dir/out/Kavento2/$f.bmp" ] || fail "missing $f"; done
count=$(find "$dir/out/Kavento2" -name 'img[GAS][0-9][0-9].bmp' | wc -l)
[ "$count" = 97 ] || fail "Kavento2 has $count pictures"
[ "$(od -An -tu2 -j28 -N2 "$dir/out/Kavento2/imgS37.bmp" | tr -d ' ')" = 1 ] || fail "imgS37.bmp is not 1-bit"
[ -e "$dir/out/Kavento1/imgGrS25.bmp" ] && fail "the 25th hard Grundriss under a second spelling"
# 1-bit BMPs: bits per pixel (offset 28) is 1.
bpp=$(od -An -tu2 -j28 -N2 "$dir/out/Kavento1/imgArL01.bmp" | tr -d ' ')
[ "$bpp" = 1 ] || fail "imgArL01.bmp has $bpp bits per pixel"
[ -s "$dir/sheet/Kavento1-leicht.png" ] && [ -s "$dir/sheet/Kavento1-schwer.png" ] || fail "no contact sheet"

for args in "" "--out" "--colour red $dir/x" "--out $dir/x extra"; do
    # shellcheck disable=SC2086
    "$generator" $args >"$dir/stdout" 2>"$dir/stderr"
    code=$?
    [ $code -ne 0 ] || fail "'$args' exited with 0"
    grep -q "Aufruf: kavento-assets" "$dir/stderr" || fail "'$args' printed no usage"
done
"$generator" --help | grep -q "Aufruf: kavento-assets" || fail "--help"
echo OK
