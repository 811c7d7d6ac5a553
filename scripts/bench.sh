#!/usr/bin/env bash
# Builds the benchmarks optimised (Release, no Qt) and runs them, printing one Markdown table. Arguments
# go to the benchmark program, for example --benchmark_filter=CylinderPaths or
# --benchmark_repetitions=5. The machine's load is printed first: the figures are only as good
# as the cores were free.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VARIRA_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARIRA_WITH_QT=OFF -DVARIRA_TESTS=OFF \
  -DVARIRA_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target varira_bench >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), cores: $(nproc)"
"$build"/bench/varira_bench "$@"
