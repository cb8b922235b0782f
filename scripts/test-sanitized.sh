#!/usr/bin/env bash
# Builds the core and lib test programs with the address and undefined-behaviour sanitizers, into a build folder of
# their own (build-sanitize/), and runs all their tests: each program in shards, and whole in a shuffled order. A use
# after free, an overflow or undefined behaviour then fails the run. With --build-only it stops after the build;
# other arguments go to ctest. Run scripts/install-deps.sh first.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${ZORVIK_SANITIZE_BUILD_DIR:-$top/build-sanitize}"
build_only=false
if [ "${1:-}" = "--build-only" ]; then
    build_only=true
    shift
fi
if [ ! -f "$build_dir/build.ninja" ]; then
    # -O0 without debug information keeps the build cheap: with the sanitizers' checks the optimizer about doubles
    # each file's build. The reports still name the functions. The instrumented precompiled headers are large
    # (170-230 MB), and loading one costs most files more than it spares them, so they are left off.
    # CI builds it from scratch in batches of sources, as the ordinary build (scripts/build.sh), and with warnings as
    # errors: this is the only build of the core and lib tests there. The sanitizers can make the compiler guess at
    # uninitialised values, so that one warning stays a warning.
    unity=OFF
    werror=OFF
    if [ "${CI:-}" = "true" ]; then
        unity=ON
        werror=ON
    fi
    cmake -S "$top" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE= \
        -DCMAKE_CXX_FLAGS="-O0 -g0 -Wno-error=maybe-uninitialized" -DZORVIK_SANITIZE=ON -DZORVIK_WERROR="$werror" -DZORVIK_PRECOMPILED_HEADERS=OFF -DZORVIK_UNITY_BUILD="$unity"
fi
cmake --build "$build_dir" --parallel "$(nproc)" --target core_tests lib_tests
if [ "$build_only" = true ]; then
    exit 0
fi
cd "$build_dir"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 1500 -L '^(core|lib)$' "$@"
