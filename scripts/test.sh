#!/usr/bin/env bash
# Installs what is missing (test benches included), builds, and runs every test. Extra arguments go to ctest,
# for example: scripts/test.sh -L core. A label or pattern that matches no test fails rather than passes.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh" --with-tests
"$top/scripts/build.sh"
cd "${ZORVIK_BUILD_DIR:-$top/build}"
if [ $# -gt 0 ]; then
    exec ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 600 "$@"
fi
# The benches measure time and run servers and namespaces of their own; they run one at a time after the rest.
ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 600 -LE bench
ctest --output-on-failure --no-tests=error --timeout 600 -L bench
