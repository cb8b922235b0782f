#!/usr/bin/env bash
# Wall time of one full scan (cached snapshot, wake sweep, fresh snapshot, probes) of the LAN bench's /24 from a
# cold neighbour table, each step timed, with the router, 20 answering and 5 silent devices; in the same run, when
# nmap is installed, "nmap -sn" and nmap's scan of the probed ports with its NetBIOS and page-title scripts over the
# same bench, as ratios. Needs root (the bench); run it under flock /tmp/zorvik-bench.lock.
#   scan_benchmark.sh BUILD_DIR [RUNS]
#
# The bound the scan's own time-outs and slices allow on this bench:
#   sweep: 253 addresses in 43 slices of at most 6; an address that completes no handshake (nobody there, or a
#          silent device) costs its 250 ms connection time-out, so a slice costs at most 6 x 250 ms; then 300 ms.
#   probes: the 26 probed addresses in 13 slices of 2, in the order the scan probed them. A device that answers
#          (a refusal included) costs no time-out; a silent one costs 7 x 250 ms of ports and 2 x 700 ms of
#          unanswered name queries (the router answers the third), 3,150 ms. The slowest slice bounds the step.
#   bound = 1,800 ms + the slowest probe slice. Gathering the fresh snapshot has no time-out and is not in it.
set -euo pipefail
build=${1:?usage: scan_benchmark.sh BUILD_DIR [RUNS]}
runs=${2:-3}
scans=()
bounds=()
sns=()
ports=()
for _ in $(seq "$runs"); do
    out=$("$build/tests/bench_tests" --gtest_also_run_disabled_tests \
        --gtest_filter=ProbeInBench.DISABLED_FullScanTiming 2>&1)
    scan=$(awk '/^SCAN /{print $2}' <<<"$out")
    bound=$(awk '/^ORDER/{
            worst = 0
            for (i = 2; i <= NF; i += 2) {
                slice = 0
                for (j = i; j < i + 2 && j <= NF; ++j) {
                    split($j, o, ".")
                    if (o[4] >= 120 && o[4] <= 124) slice += 3150
                }
                if (slice > worst) worst = slice
            }
            print 1800 + worst
        }' <<<"$out")
    sn=$(awk '/^NMAP_SN [0-9]/{print $2}' <<<"$out")
    port=$(awk '/^NMAP_PORTS [0-9]/{print $2}' <<<"$out")
    scans+=("$scan")
    bounds+=("$bound")
    sns+=("$sn")
    ports+=("$port")
    awk '/^PHASE /{printf "  %s %s ms\n", $2, $3}' <<<"$out"
    echo "scan: ${scan:-?} ms ($(awk '/^SCAN /{print $3}' <<<"$out") devices probed), bound ${bound:-?} ms;" \
        "nmap -sn: ${sn:-unavailable} ms; nmap ports and scripts: ${port:-unavailable} ms"
done
median() { printf '%s\n' "$@" | grep -E '^[0-9]+$' | sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "-"}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a ~ /^[0-9]+$/ && b ~ /^[0-9]+$/ && b > 0) printf "%.2f", a / b; else print "-" }'; }
scan=$(median "${scans[@]}")
bound=$(median "${bounds[@]}")
sn=$(median "${sns[@]}")
port=$(median "${ports[@]}")
echo "median scan: $scan ms over $runs runs; median bound: $bound ms; scan/bound: $(ratio "$scan" "$bound")"
echo "median nmap -sn: $sn ms; scan/nmap -sn: $(ratio "$scan" "$sn")"
echo "median nmap -p 80,8080,631,443,8443,9100,515 --script nbstat,http-title: $port ms; scan/that: $(ratio "$scan" "$port")"
