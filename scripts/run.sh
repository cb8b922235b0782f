#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zorvik Network Manager with the given options.
# Example: scripts/run.sh --demo
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" >/dev/null
exec "${ZORVIK_BUILD_DIR:-$top/build}/src/zorvik-network-manager" "$@"
