#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a "Warum falsch?" explanation costs (kavento_bench_warum): reading a program's witnesses,
# one request from them, and the proof on demand. Run from the repository root after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
nice cmake --build build --target kavento_bench_warum -j2 >/dev/null
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
build/bin/kavento_bench_warum --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
