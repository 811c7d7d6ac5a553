#!/usr/bin/env bash
# Sets everything up, builds and runs every test and check, stopping at the first failure:
#   1. the sources: every C++ source formatted as .clang-format says, every link of the README and
#      of docs/ leading to a file, no function of src/ longer than 80 lines;
#   2. the whole suite in build/ (model tests, form tests offscreen, every example scene, the
#      benchmarks once briefly);
#   3. the program in a real window under Xvfb, driven by real key presses and clicks (tests/gui);
#   4. the Debian package as users get it, built optimised (-O3) with warnings as errors and the
#      benchmarks built in the same build, then checked (scripts/check-package.sh);
#   5. the suite under AddressSanitizer and UndefinedBehaviorSanitizer;
#   6. the model library and its tests built without Qt, with warnings as errors, and run under
#      ThreadSanitizer on three threads;
#   7. the fuzz targets for a bounded number of runs.
set -euo pipefail
cd "$(dirname "$0")/.."
# build/ is configured as scripts/run.sh configures it (warnings are not errors there), so either
# command after the other builds nothing again. Every other build of the test run turns warnings
# into errors: the package's build compiles every source at -O3 (the benchmarks too), the
# sanitized builds compile them at the optimisation of build/, the ThreadSanitizer one without Qt.
scripts/setup.sh

# 1. The sources themselves: their format, the links of the documentation, and no function of
# src/ longer than 80 lines.
scripts/format-check.sh
scripts/link-check.sh
scripts/function-size-check.sh

# 2. The whole suite.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
unset QT_QPA_PLATFORM

# 3. The real window under Xvfb with a window manager, driven by real key presses and clicks.
tests/gui/run.sh build
export QT_QPA_PLATFORM=offscreen

# 4. The Debian package as scripts/package.sh builds it for users, and what it holds. Its
# optimised build is the test run's release build: --werror adds the benchmarks to it.
scripts/package.sh --werror
scripts/check-package.sh

# 5. The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer (leaks
# included, but for what scripts/lsan.supp names: caches a library keeps for the life of the
# process): any report aborts its test and fails the run.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARIRA_BENCH=OFF -DVARIRA_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

# 6. The model library without Qt (warnings as errors), and its tests with every example scene
# under ThreadSanitizer, on three threads whatever the machine: any data race aborts its test and
# fails the run. The tests that limit the renderer's address space are left out, as the
# sanitizer's shadow memory needs more than the limit leaves (build/ runs them).
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARIRA_WITH_QT=OFF -DVARIRA_BENCH=OFF \
  -DVARIRA_WERROR=ON -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
cmake --build build-tsan -j"$(nproc)" --target model_tests
VARIRA_THREADS=3 TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" \
  -E '^OutOfMemory\.(RendererExitsWithTheMessageAndNoFile|BmpAndPngLargerThanTheLimitAreWrittenInBands)$'

# 7. Fuzzing, bounded: each fuzz target runs over its seeds and regression inputs for a fixed
# number of executions (clang's libFuzzer, with the sanitizers).
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARIRA_WITH_QT=OFF -DVARIRA_BENCH=OFF -DVARIRA_FUZZ=ON
cmake --build build-fuzz -j"$(nproc)" --target fuzz_bmp fuzz_png fuzz_jpeg fuzz_scene fuzz_text fuzz_obj fuzz_stl
ctest --test-dir build-fuzz -L fuzz --output-on-failure
