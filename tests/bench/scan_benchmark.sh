#!/usr/bin/env bash
# Wall time of one full scan (wake sweep and probes) of the LAN bench's /24 with 20 answering and 5 silent
# devices, and of "nmap -sn" over the same subnet when nmap is installed. Needs root (the bench).
#   scan_benchmark.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: scan_benchmark.sh BUILD_DIR [RUNS]}
runs=${2:-3}
scans=()
nmaps=()
for _ in $(seq "$runs"); do
    out=$("$build/tests/bench_tests" --gtest_also_run_disabled_tests \
        --gtest_filter=ProbeInBench.DISABLED_FullScanTiming 2>&1)
    scans+=("$(awk '/^SCAN /{print $2}' <<<"$out")")
    nmaps+=("$(awk '/^NMAP [0-9]/{print $2}' <<<"$out")")
    awk '/^SCAN /{print "scan: " $2 " ms, " $3 " devices probed"} /^NMAP /{print "nmap -sn: " $2}' <<<"$out"
done
median() { printf '%s\n' "$@" | grep -E '^[0-9]+$' | sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "-"}'; }
echo "median scan: $(median "${scans[@]}") ms over $runs runs"
echo "median nmap -sn: $(median "${nmaps[@]}") ms"
