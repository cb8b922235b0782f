#!/usr/bin/env bash
# What a Zorvik Shares window costs while it shows a folder of this computer holding 10,000 items that nothing
# changes: shares_window_benchmark.cpp's "idle_folder_window" opens the window (offscreen) on the folder, waits until
# the folder is shown, and then idles with its timers running. Over the next SECONDS (10 unless set) the script reads
# the process's CPU time from /proc ("cpu", in % of one core), and over the SECONDS after those it counts the
# process's newfstatat, statx and getdents64 calls, all threads, with `strace -c -f` attached to it (counted apart from
# the CPU time, which strace would slow). With several build folders (say a build of the previous version and of this
# one), each is measured in turn, and then once more in the turned order, so each figure is given twice. The program
# runs in a network namespace of the script's own with only loopback. Needs strace, and root for the namespace; run it
# under the bench lock:
#   flock /tmp/zorvik-bench.lock tests/benchmarks/idle_folder_calls.sh BUILD_DIR [BUILD_DIR...] [-- SECONDS]
set -euo pipefail
builds=()
seconds=10
while [[ $# -gt 0 ]]; do
    if [[ $1 == -- ]]; then
        seconds=${2:?usage: idle_folder_calls.sh BUILD_DIR [BUILD_DIR...] [-- SECONDS]}
        break
    fi
    builds+=("$(cd "$1" && pwd)")
    shift
done
[[ ${#builds[@]} -ge 1 ]] || { echo "usage: idle_folder_calls.sh BUILD_DIR [BUILD_DIR...] [-- SECONDS]" >&2; exit 2; }
[[ $seconds =~ ^[1-9][0-9]{0,2}$ ]] || { echo "SECONDS: a number from 1 to 999" >&2; exit 2; }
command -v strace >/dev/null || { echo "strace is missing" >&2; exit 2; }
exec unshare -n bash -s "$seconds" "${builds[@]}" <<'INNER'
set -euo pipefail
seconds=$1
shift
dir=$(mktemp -d /tmp/zorvik-idle-folder.XXXXXX)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
ticks=$(getconf CLK_TCK)

# The user and system CPU time of process $1, in clock ticks.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

measure() {
    local build=$1 ready=$dir/ready
    : >"$ready"
    ZORVIK_IDLE_READY=$ready ZORVIK_IDLE_SECONDS=$((2 * seconds + 5)) \
        "$build/tests/zorvik_benchmarks" --benchmark_filter='^idle_folder_window/' >"$dir/bench.txt" 2>&1 &
    pid=$!
    local waited=0
    until [[ -s $ready ]]; do
        if ! kill -0 "$pid" 2>/dev/null || [[ $waited -ge 1200 ]]; then
            echo "the window did not show the folder:" >&2
            cat "$dir/bench.txt" >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    local start end
    start=$(cpu_ticks "$pid")
    sleep "$seconds"
    end=$(cpu_ticks "$pid")
    timeout -s INT "$seconds" strace -c -f -p "$pid" -e trace=newfstatat,statx,getdents64 -o "$dir/calls.txt" \
        2>/dev/null || true
    wait "$pid" || true
    pid=
    local cpu stats dents
    cpu=$(awk -v used=$((end - start)) -v ticks="$ticks" -v span="$seconds" \
        'BEGIN { printf "%.2f", 100 * used / ticks / span }')
    stats=$(awk '$NF == "newfstatat" || $NF == "statx" { calls += $4 } END { print calls + 0 }' "$dir/calls.txt")
    dents=$(awk '$NF == "getdents64" { calls += $4 } END { print calls + 0 }' "$dir/calls.txt")
    printf '%-50s %10s %12s %8s\n' "$build" "$stats" "$dents" "$cpu"
}

echo "A window idle on a local folder of 10,000 items, calls over ${seconds} s (CPU over the ${seconds} s before)"
printf '%-50s %10s %12s %8s\n' "build" "stat calls" "getdents64" "cpu %"
for build in "$@"; do measure "$build"; done
reversed=()
for build in "$@"; do reversed=("$build" "${reversed[@]}"); done
for build in "${reversed[@]}"; do measure "$build"; done
INNER
