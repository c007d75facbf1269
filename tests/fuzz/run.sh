#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang into BUILD_DIR and runs each for SECONDS seconds on a
# copy of its seed corpus, after replaying its regression cases. Exits 77 (skip) without clang.
# Usage: run.sh BUILD_DIR [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-20}
command -v clang++ >/dev/null || { echo "clang++ not found: fuzzing skipped"; exit 77; }
# Configured at every run, so that the main build's KAVENTO_WERROR (set by ctest) takes effect.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKAVENTO_WERROR="${KAVENTO_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j2 >"$build/build.log" 2>&1 ||
    { echo "building the fuzz targets failed:"; tail -n 60 "$build/build.log"; exit 1; }
# AddressSanitizer keeps up to 256 MB of freed memory in quarantine, which counts towards the
# 512 MB limit below: a run of large pictures then ends "out of memory" with no input to blame
# (seen once on a loaded machine). A smaller quarantine leaves the limit to what is alive.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32"
status=0
for target in catalogue jpeg; do
    fuzzer=$build/${target}_fuzzer
    [ "$target" = jpeg ] && fuzzer=$build/jpeg_decode_fuzzer
    artifacts=$build/artifacts/$target
    mkdir -p "$artifacts"
    # Every crash found so far, fixed: they must stay fixed.
    if compgen -G "$here/regressions/$target/*" >/dev/null; then
        "$fuzzer" -rss_limit_mb=512 "$here"/regressions/$target/* 2>"$build/$target-regressions.log" ||
            { echo "regression case of $target fails again:"; tail -n 30 "$build/$target-regressions.log"; status=1; }
    fi
    work=$(mktemp -d)
    # New inputs go to the first (scratch) folder; the seed corpus in the repository stays as it is.
    if ! "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$work" "$here/corpus/$target" 2>"$build/$target.log"; then
        echo "$target fuzzer found a fault (inputs in $artifacts):"
        tail -n 40 "$build/$target.log"
        status=1
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$build/$target.log" | sed "s/^/$target: /" || true
    rm -rf "$work"
done
exit $status
