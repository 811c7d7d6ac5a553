#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the whole suite (form tests offscreen), the
# program in a real window driven by real input (tests/gui), the Debian package built and
# checked, the model library built and tested once more without Qt, the suite under the
# sanitizers, the model tests under ThreadSanitizer, and the fuzz targets for a bounded number of
# runs.
set -euo pipefail
cd "$(dirname "$0")/.."
# build/ is configured as scripts/run.sh configures it (warnings are not errors there), so either
# command after the other builds nothing again. Every other build of the test run turns warnings
# into errors: the sanitized build compiles the sources of build/ at the same optimisation, the
# release build the benchmarks too.
scripts/setup.sh
# Every source is formatted as .clang-format says.
scripts/format-check.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
unset QT_QPA_PLATFORM

# The real window under Xvfb with a window manager, driven by real key presses and clicks.
tests/gui/run.sh build
export QT_QPA_PLATFORM=offscreen

# The Debian package as scripts/package.sh builds it for users, and what it holds.
scripts/package.sh --werror
scripts/check-package.sh

cmake -S . -B build-noqt -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARIRA_WITH_QT=OFF -DVARIRA_BENCH=OFF \
  -DVARIRA_WERROR=ON
cmake --build build-noqt -j"$(nproc)" --target model_tests
ctest --test-dir build-noqt --output-on-failure -j"$(nproc)"

# The optimised release build (-O3) builds without a warning of ours.
cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DVARIRA_TESTS=OFF -DVARIRA_WERROR=ON
cmake --build build-rel -j"$(nproc)"

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer (leaks
# included, but for what scripts/lsan.supp names: caches a library keeps for the life of the
# process): any report aborts its test and fails the run.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARIRA_BENCH=OFF -DVARIRA_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

# The model tests once more under ThreadSanitizer, on three threads whatever the machine: any
# data race aborts its test and fails the run. The tests that limit the renderer's address space
# are left out, as the sanitizer's shadow memory needs more than the limit leaves.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARIRA_WITH_QT=OFF -DVARIRA_BENCH=OFF \
  -DVARIRA_WERROR=ON -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
cmake --build build-tsan -j"$(nproc)" --target model_tests
VARIRA_THREADS=3 TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" \
  -E '^OutOfMemory\.(RendererExitsWithTheMessageAndNoFile|BmpAndPngLargerThanTheLimitAreWrittenInBands)$'

# Fuzzing, bounded: each fuzz target runs over its seeds and regression inputs for a fixed
# number of executions (clang's libFuzzer, with the sanitizers).
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARIRA_WITH_QT=OFF -DVARIRA_BENCH=OFF -DVARIRA_FUZZ=ON
cmake --build build-fuzz -j"$(nproc)" --target fuzz_bmp fuzz_png fuzz_jpeg fuzz_scene fuzz_text fuzz_obj fuzz_stl
ctest --test-dir build-fuzz -L fuzz --output-on-failure
