#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures drawing every picture of the suite (catalogues, frames) with the engine, and the
# generator end to end. Run from the repository root after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target kavento_drawing_bench kavento-assets -j2 >/dev/null
build/bin/kavento_drawing_bench --benchmark_min_time=1 "$@"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
start=$(date +%s%N)
build/bin/kavento-assets --out "$dir" 2>/dev/null
end=$(date +%s%N)
echo "kavento-assets --out (all pictures, titles, process start included): $(( (end - start) / 1000000 )) ms"
