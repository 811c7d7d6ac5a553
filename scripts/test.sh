#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the whole suite (form tests offscreen), and
# the model library built and tested once more without Qt.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"

cmake -S . -B build-noqt -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARIRA_WITH_QT=OFF -DVARIRA_BENCH=OFF
cmake --build build-noqt -j"$(nproc)" --target model_tests
ctest --test-dir build-noqt --output-on-failure -j"$(nproc)"
