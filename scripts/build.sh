#!/usr/bin/env bash
# Configures (once) and builds the program and its tests into build/. Ninja rebuilds only what changed. Arguments are
# CMake options for the configuration, for example: scripts/build.sh -DZORVIK_UNIT_TESTS=OFF
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${ZORVIK_BUILD_DIR:-$top/build}"
extra=()
if [ "${CI:-}" = "true" ]; then
    # CI needs no debug information, and builds from scratch in batches of sources: without the one and with the
    # other the build and its links take a good part less time, which keeps CI within its limit on a small machine.
    extra+=(-DZORVIK_WERROR=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DZORVIK_UNITY_BUILD=ON)
fi
if [ ! -f "$build_dir/build.ninja" ] || [ $# -gt 0 ]; then
    cmake -S "$top" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" "$@"
fi
cmake --build "$build_dir" --parallel "$(nproc)"
