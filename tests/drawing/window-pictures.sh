#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kavento-assets writes the pictures Kavento3 and Kavento4 hold in their windows as 1-bit BMPs,
# one folder per window, each with its renditions for 125, 150 and 200 %.
set -u
generator=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$generator" --out "$dir/out" 2>/dev/null || fail "generator failed"
count=0
for window in Kavento3/TfrmKV2FL Kavento3/TfrmKV2FS Kavento3/TfrmKV2GL Kavento3/TfrmKV2GS \
              Kavento4/TfrmKV3FL Kavento4/TfrmKV3FS Kavento4/TfrmKV3GL Kavento4/TfrmKV3GS; do
    [ -d "$dir/out/$window" ] || fail "no pictures for $window"
    for f in "$dir/out/$window"/*.bmp; do
        # Bits per pixel at offset 28 of the BMP header, for the picture and its renditions.
        bpp=$(od -An -tu2 -j28 -N2 "$f" | tr -d ' ')
        [ "$bpp" = 1 ] || fail "${f#"$dir/out/"} has $bpp bits per pixel"
        case "$f" in *.x125.bmp | *.x150.bmp | *.x200.bmp) continue ;; esac
        for scale in 125 150 200; do
            [ -s "${f%.bmp}.x$scale.bmp" ] || fail "${f#"$dir/out/"} has no rendition for $scale %"
        done
        count=$((count + 1))
    done
done
# 30 + 16 + 61 + 33 (Kavento3) and 22 + 24 + 32 + 43 (Kavento4), the frames "Leer" included.
[ "$count" = 261 ] || fail "$count window pictures, expected 261"
echo OK
