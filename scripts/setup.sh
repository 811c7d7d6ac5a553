#!/usr/bin/env bash
# Installs the Debian packages VarIra needs (only those missing; every group of scripts/packages.sh)
# and builds it into build/: the program, the batch renderer, the tests and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages build package bench run test

# VARIRA_WERROR=ON turns warnings into errors (scripts/run.sh and scripts/test.sh leave it off).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARIRA_WERROR="${VARIRA_WERROR:-OFF}"
cmake --build build -j"$(nproc)"
