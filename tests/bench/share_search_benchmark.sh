#!/usr/bin/env bash
# Wall time of the Shared Folders page's search over 64 candidate computers on the Samba bench: one shares folders,
# 63 drop everything sent to port 445. Needs root (the bench); run it under flock /tmp/zorvik-bench.lock.
#   share_search_benchmark.sh BUILD_DIR
#
# The bound the port probe's attempts allow: 8 computers are asked at a time, and one that never answers costs its
# three attempts, 0.7 s + 2.5 s + 5 s = 8.2 s; 64 candidates are 8 rounds, so 65.6 s, plus the one listing.
set -euo pipefail
build=${1:?usage: share_search_benchmark.sh BUILD_DIR}
status=0
out=$(GTEST_ALSO_RUN_DISABLED_TESTS=1 "$build/tests/bench_tests" --gtest_also_run_disabled_tests \
    --gtest_filter=SambaShares.DISABLED_PageSearchOver64Candidates 2>&1) || status=$?
search=$(awk '/^SEARCH /{print $2}' <<<"$out")
found=$(awk '/^FOUND /{print $2}' <<<"$out")
echo "page search over 64 candidates: ${search:-?} ms, ${found:-?} computer(s) found; bound 65600 ms"
if [ -z "$search" ] || [ "$status" -ne 0 ]; then
    echo "$out" | tail -n 30
    exit 1
fi
