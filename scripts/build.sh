#!/usr/bin/env bash
# Configures (once) and builds the program and its tests into build/. Ninja rebuilds only what changed.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${ZORVIK_BUILD_DIR:-$top/build}"
extra=()
if [ "${CI:-}" = "true" ]; then
    extra+=(-DZORVIK_WERROR=ON)
fi
if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$top" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}"
fi
cmake --build "$build_dir" --parallel "$(nproc)"
