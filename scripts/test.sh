#!/usr/bin/env bash
# Installs what is missing (test benches included), builds, and runs every test. Extra arguments go to ctest,
# for example: scripts/test.sh -L core
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh" --with-tests
"$top/scripts/build.sh"
cd "${ZORVIK_BUILD_DIR:-$top/build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
