#!/usr/bin/env bash
# Builds the core and lib test programs with the address and undefined-behaviour sanitizers, into a build folder of
# their own (build-sanitize/), and runs each program whole in a shuffled order. A use after free, an overflow or
# undefined behaviour then fails the run. Extra arguments go to ctest. Run scripts/install-deps.sh first.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${ZORVIK_SANITIZE_BUILD_DIR:-$top/build-sanitize}"
if [ ! -f "$build_dir/build.ninja" ]; then
    # -O1 without debug information keeps the build cheap; the reports still name the functions. The sanitizers
    # make the compiler guess at uninitialised values, so their warnings are not made errors here (the ordinary
    # build checks the warnings).
    cmake -S "$top" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -g0" \
        -DZORVIK_SANITIZE=ON -DZORVIK_WERROR=OFF
fi
cmake --build "$build_dir" --parallel "$(nproc)" --target core_tests lib_tests
cd "$build_dir"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec ctest --output-on-failure --parallel 2 --timeout 1500 -R '^(core|lib)_tests_whole_shuffled$' "$@"
