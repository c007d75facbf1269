#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the proof that every task has one right answer (kavento_proof_sweep, with its check of
# pixel twins) over every table and window, one process per table or window, CPU time from
# /usr/bin/time. Run from the repository root after a build.
set -uo pipefail
cd "$(dirname "$0")/.."
nice cmake --build build --target kavento_proof_sweep -j2 >/dev/null
parts=(Quiz1 Quiz2 Quiz3 Quiz4 KV1FrLeicht KV1GrLeicht KV1FrSchwer KV1GrSchwer
    KV2FL KV2GL KV2FS KV2GS KV3FL KV3GL KV3FS KV3GS)
times=$(mktemp)
trap 'rm -f "$times"' EXIT
measure() { # part -> "cpu_seconds result"
    local status=passed
    /usr/bin/time -o "$times" -f '%U %S' build/bin/kavento_proof_sweep --gtest_filter="*/$1" >/dev/null 2>&1 ||
        status=failed
    # A failing command adds a line before the times.
    awk -v s="$status" 'END { printf "%.1f %s", $1 + $2, s }' "$times"
}
echo '| table or window | proof CPU s | proof |'
echo '|---|---|---|'
total=0
for part in "${parts[@]}"; do
    read -r cpu status <<<"$(measure "$part")"
    total=$(awk -v a="$total" -v b="$cpu" 'BEGIN { print a + b }')
    echo "| $part | $cpu | $status |"
done
echo "| all | $total | |"
