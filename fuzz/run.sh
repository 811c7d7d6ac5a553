#!/bin/sh
# fuzz/run.sh TARGET [SECONDS | -runs=N] [further libFuzzer flags ...]
#
# Runs one fuzz target (bmp, png, jpeg, scene, text, obj or stl; "fuzz_bmp" works too) of the fuzz build in
# build-fuzz/, which is configured and built first when needed (clang-14, libFuzzer, address and
# undefined-behaviour sanitizers). The target works on build-fuzz/corpus-work/TARGET: the seeds of
# fuzz/corpus/TARGET are copied in, what the fuzzer finds stays there for the next run (remove
# the folder to start afresh). Without a second argument it runs 60 seconds. A crash, leak or
# sanitizer report ends the run; the input is written to build-fuzz/artifacts/TARGET/.
set -eu

usage() {
  echo "Aufruf: fuzz/run.sh bmp|png|jpeg|scene|text|obj|stl [SEKUNDEN | -runs=N] [libFuzzer-Optionen ...]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
name=${1#fuzz_}
shift
case $name in
  bmp|png|jpeg|scene|text|obj|stl) ;;
  *) usage ;;
esac
limit=-max_total_time=60
if [ $# -ge 1 ]; then
  case $1 in
    -runs=*) limit=$1; shift ;;
    *[!0-9]*|'') ;;
    *) limit=-max_total_time=$1; shift ;;
  esac
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S "$root" -B "$build" \
    -DVARIRA_WITH_QT=OFF -DVARIRA_BENCH=OFF -DVARIRA_TESTS=ON -DVARIRA_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target "fuzz_$name" -j "${JOBS:-2}"

work=$build/corpus-work/$name
artifacts=$build/artifacts/$name
mkdir -p "$work" "$artifacts"
cp "$root/fuzz/corpus/$name/"* "$work/"
set -- "$work" "$@"
if [ -d "$root/fuzz/regressions/fuzz_$name" ]; then
  set -- "$@" "$root/fuzz/regressions/fuzz_$name"  # read only
fi
dict=$root/fuzz/$name.dict
[ -f "$dict" ] && set -- "-dict=$dict" "$@"

exec "$build/fuzz/fuzz_$name" "$limit" -max_len=4096 -timeout=25 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$@"
