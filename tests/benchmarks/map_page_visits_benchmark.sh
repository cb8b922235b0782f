#!/usr/bin/env bash
# Ten visits to the Map page with the flying stars at 64, 500 and 5,000 devices (map_page_visits), for several builds
# in one run: prints, for each size and renderer, each build's median switch to the page (the median of a run's ten
# visits, through to the first drawn frame) and its median star frame (a tick of the stars with the frame it draws),
# each the median over the rounds, and its ratio to the first build's. Each round runs every build once per size and
# renderer, each in a process of its own, the builds taking turns so that they meet the same load. Run it under the
# bench lock: flock /tmp/zorvik-bench.lock map_page_visits_benchmark.sh ...
# Always offscreen with the software renderer; where DISPLAY names a display (under xvfb-run, say), with that
# display's default renderer too, which is OpenGL where it has GL (Mesa's llvmpipe under Xvfb). The benchmark says
# what drew its frames; a display without GL is reported and left out.
#   map_page_visits_benchmark.sh [-r ROUNDS] BUILD [BUILD...]
# A BUILD is a build folder (its tests/zorvik_benchmarks is run) or a zorvik_benchmarks program itself.
set -euo pipefail
rounds=5
if [[ ${1:-} == -r ]]; then
    rounds=$2
    shift 2
fi
[[ $# -ge 1 ]] || { echo "usage: map_page_visits_benchmark.sh [-r ROUNDS] BUILD [BUILD...]" >&2; exit 2; }
programs=()
for build in "$@"; do
    if [[ -d $build ]]; then
        programs+=("$build/tests/zorvik_benchmarks")
    else
        programs+=("$build")
    fi
done
renderers=(software)
if [[ -n ${DISPLAY:-} ]]; then
    renderers+=(display)
else
    echo "no DISPLAY: the software renderer only"
fi
sizes=(64 500 5000)
dir=$(mktemp -d /tmp/zorvik-map-visits.XXXXXX)
trap 'rm -rf "$dir"' EXIT

# One run of program $1 at size $2 with renderer $3: prints "switch_ms star_frame_ms label".
run_once() {
    local program=$1 size=$2 renderer=$3
    local -a environment=(env -u QT_QUICK_BACKEND QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software)
    if [[ $renderer == display ]]; then
        environment=(env -u QT_QUICK_BACKEND QT_QPA_PLATFORM=xcb)
    fi
    "${environment[@]}" "$program" --benchmark_filter="^map_page_visits/$size/" --benchmark_format=csv 2>/dev/null \
        | awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); col[$i] = i } }
                   /map_page_visits/ { gsub(/"/, "", $col["label"]); print $col["switch_ms"], $col["star_frame_ms"], $col["label"] }'
}

echo "load average before: $(cat /proc/loadavg)"
for round in $(seq "$rounds"); do
    for size in "${sizes[@]}"; do
        for renderer in "${renderers[@]}"; do
            for number in "${!programs[@]}"; do
                run_once "${programs[$number]}" "$size" "$renderer" >>"$dir/$number-$size-$renderer.txt"
            done
        done
    done
done
echo "load average after: $(cat /proc/loadavg)"

# The median of column $1 of file $2.
median_of() {
    awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "nan" }'
}

printf "%-6s %-9s %-10s %12s %8s %15s %8s  %s\n" devices renderer "drawn by" "switch (ms)" ratio "star frame (ms)" ratio build
for size in "${sizes[@]}"; do
    for renderer in "${renderers[@]}"; do
        first_switch=""
        first_frame=""
        for number in "${!programs[@]}"; do
            file="$dir/$number-$size-$renderer.txt"
            drawn_by=$(awk '{ print $3 }' "$file" | sort -u | paste -sd/ -)
            if [[ $renderer == display && $drawn_by == software ]]; then
                echo "$size devices: the display ($DISPLAY) has no GL; its rows are left out"
                continue 2
            fi
            switch=$(median_of 1 "$file")
            frame=$(median_of 2 "$file")
            first_switch=${first_switch:-$switch}
            first_frame=${first_frame:-$frame}
            awk -v size="$size" -v renderer="$renderer" -v by="${drawn_by:-none}" -v s="$switch" -v f="$frame" \
                -v s0="$first_switch" -v f0="$first_frame" -v program="${programs[$number]}" -v runs="$(wc -l <"$file")" '
                BEGIN { printf "%-6d %-9s %-10s %12.1f %8.2f %15.2f %8.2f  %s (%d runs)\n", size, renderer, by, s, \
                        (s0 > 0 ? s / s0 : 0), f, (f0 > 0 ? f / f0 : 0), program, runs }'
        done
    done
done
