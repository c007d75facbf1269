#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kavento-assets writes the same bytes every time: the pictures and icons end up in the programs
# and the package, so a difference here makes two builds of one commit differ.
set -u
generator=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Each run gets fresh heap memory filled with a different byte (glibc's MALLOC_PERTURB_), so a
# byte the generator never sets shows as a difference instead of matching by luck.
for run in 1 2; do
    MALLOC_PERTURB_=$((run * 85)) "$generator" --out "$dir/$run/pictures" --icons "$dir/$run/icons" \
        || fail "run $run of the generator failed"
done
(cd "$dir/1" && find . -type f | sort) >"$dir/files1"
(cd "$dir/2" && find . -type f | sort) >"$dir/files2"
diff "$dir/files1" "$dir/files2" || fail "the two runs wrote different files"
[ -s "$dir/files1" ] || fail "the generator wrote nothing"
different=0
while read -r f; do
    if ! cmp -s "$dir/1/$f" "$dir/2/$f"; then
        [ $different -lt 5 ] && echo "differs: $f ($(cmp "$dir/1/$f" "$dir/2/$f" | head -1))"
        different=$((different + 1))
    fi
done <"$dir/files1"
[ $different -eq 0 ] || fail "$different of $(wc -l <"$dir/files1") files differ between two runs"
echo "PASS: two runs wrote $(wc -l <"$dir/files1") identical files"
