#!/usr/bin/env bash
# The first switch to the Map page at 500 and 5,000 devices (map_first_switch), for several builds in one run: each
# round runs every build once per size, each in a process of its own (the first switch is the first in a process),
# the builds taking turns so that they meet the same load. Prints each build's median and minimum, with the load
# average before and after. Run it under the bench lock: flock /tmp/zorvik-bench.lock map_first_switch_benchmark.sh ...
# Offscreen with the software renderer; with QT_QPA_PLATFORM=xcb (and DISPLAY) under Xvfb, the window is shown and
# drawn by that display's renderer (OpenGL on Mesa's llvmpipe, say).
#   map_first_switch_benchmark.sh [-r ROUNDS] BUILD [BUILD...]
# A BUILD is a build folder (its tests/zorvik_benchmarks is run) or a zorvik_benchmarks program itself.
set -euo pipefail
rounds=7
if [[ ${1:-} == -r ]]; then
    rounds=$2
    shift 2
fi
[[ $# -ge 1 ]] || { echo "usage: map_first_switch_benchmark.sh [-r ROUNDS] BUILD [BUILD...]" >&2; exit 2; }
programs=()
for build in "$@"; do
    if [[ -d $build ]]; then
        programs+=("$build/tests/zorvik_benchmarks")
    else
        programs+=("$build")
    fi
done
dir=$(mktemp -d /tmp/zorvik-first-switch.XXXXXX)
trap 'rm -rf "$dir"' EXIT
echo "load average before: $(cat /proc/loadavg)"
for round in $(seq "$rounds"); do
    for size in 500 5000; do
        for number in "${!programs[@]}"; do
            # The switch's time from the benchmark's counter, in ms.
            "${programs[$number]}" --benchmark_filter="^map_first_switch/$size/" --benchmark_format=csv 2>/dev/null \
                | awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); if ($i == "first_switch_ms") c = i } }
                           /map_first_switch/ { print $c }' >>"$dir/$number-$size.txt"
        done
    done
done
echo "load average after: $(cat /proc/loadavg)"
for number in "${!programs[@]}"; do
    for size in 500 5000; do
        sort -g "$dir/$number-$size.txt" | awk -v program="${programs[$number]}" -v size="$size" '
            { v[NR] = $1 }
            END { printf "%s: first switch, %5d devices: median %4.0f ms, min %4.0f ms, max %4.0f ms (%d runs)\n", \
                  program, size, v[int((NR + 1) / 2)], v[1], v[NR], NR }'
    done
done
