#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the proof that every task has one right answer (kavento_proof_sweep) over every table
# and window, one process per table or window, CPU time from /usr/bin/time. With --with-family
# the family search's sweep (kavento_second_solution_sweep, about 23 CPU-minutes) is measured in
# the same run, table by table. Run from the repository root after a build.
set -uo pipefail
cd "$(dirname "$0")/.."
with_family=0
[ "${1:-}" = --with-family ] && with_family=1
targets=(kavento_proof_sweep)
[ "$with_family" = 1 ] && targets+=(kavento_second_solution_sweep)
nice cmake --build build --target "${targets[@]}" -j2 >/dev/null
parts=(Quiz1 Quiz2 Quiz3 Quiz4 KV1FrLeicht KV1GrLeicht KV1FrSchwer KV1GrSchwer
    KV2FL KV2GL KV2FS KV2GS KV3FL KV3GL KV3FS KV3GS)
times=$(mktemp)
trap 'rm -f "$times"' EXIT
measure() { # binary part -> "cpu_seconds result"
    local status=passed
    /usr/bin/time -o "$times" -f '%U %S' "build/bin/$1" --gtest_filter="*/$2" >/dev/null 2>&1 || status=failed
    # A failing command adds a line before the times.
    awk -v s="$status" 'END { printf "%.1f %s", $1 + $2, s }' "$times"
}
printf '| table or window | proof CPU s | proof |%s\n' "$([ "$with_family" = 1 ] && echo ' family search CPU s | family search |')"
printf '|---|---|---|%s\n' "$([ "$with_family" = 1 ] && echo '---|---|')"
total_proof=0
total_family=0
for part in "${parts[@]}"; do
    read -r proof_cpu proof_status <<<"$(measure kavento_proof_sweep "$part")"
    total_proof=$(awk -v a="$total_proof" -v b="$proof_cpu" 'BEGIN { print a + b }')
    line="| $part | $proof_cpu | $proof_status |"
    if [ "$with_family" = 1 ]; then
        read -r family_cpu family_status <<<"$(measure kavento_second_solution_sweep "$part")"
        total_family=$(awk -v a="$total_family" -v b="$family_cpu" 'BEGIN { print a + b }')
        line+=" $family_cpu | $family_status |"
    fi
    echo "$line"
done
echo "| all | $total_proof | |$([ "$with_family" = 1 ] && echo " $total_family | |")"
