#!/usr/bin/env bash
# Wall time of one full scan (cached snapshot, wake sweep, fresh snapshot, probes) of the LAN bench's /24 from a
# cold neighbour table, each step timed, with the router, 20 answering and 5 silent devices; then, each from a cold
# neighbour table again, the program itself from its start until every device is in its history (with a resolver
# that never answers), and, when installed, "nmap -sn", "nmap -T4 -p" of the probed ports, nmap's scan of those ports
# with its NetBIOS and page-title scripts, and arp-scan over the same bench, with the ratios. Needs root (the bench);
# run it under flock /tmp/zorvik-bench.lock.
#   scan_benchmark.sh BUILD_DIR [RUNS]
#
# The bound the scan's own time-outs and slices allow on this bench:
#   sweep: 253 addresses in 43 slices of at most 6; an address that completes no handshake (nobody there, or a
#          silent device) costs its 250 ms connection time-out, so a slice costs at most 6 x 250 ms; then 300 ms.
#   probes: the 26 probed addresses in 13 slices of 2, in the order the scan probed them. A device that answers
#          (a refusal included) costs no time-out; a silent one costs 7 x 250 ms of ports, while its name queries
#          (2 x 700 ms unanswered, the router answers the third) run beside them: 1,750 ms. The slowest slice
#          bounds the step.
#   bound = 1,800 ms + the slowest probe slice. Gathering the fresh snapshot has no time-out and is not in it.
# The peers' times include starting them inside the bench's namespace (a few tens of ms); the program's is taken
# inside the namespace from its own start.
set -euo pipefail
build=${1:?usage: scan_benchmark.sh BUILD_DIR [RUNS]}
runs=${2:-3}
scans=() bounds=() programs=() sns=() t4s=() ports=() arps=()
for _ in $(seq "$runs"); do
    echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
    out=$("$build/tests/bench_tests" --gtest_also_run_disabled_tests \
        --gtest_filter=ProbeInBench.DISABLED_FullScanTiming 2>&1)
    scan=$(awk '/^SCAN /{print $2}' <<<"$out")
    bound=$(awk '/^ORDER/{
            worst = 0
            for (i = 2; i <= NF; i += 2) {
                slice = 0
                for (j = i; j < i + 2 && j <= NF; ++j) {
                    split($j, o, ".")
                    if (o[4] >= 120 && o[4] <= 124) slice += 1750
                }
                if (slice > worst) worst = slice
            }
            print 1800 + worst
        }' <<<"$out")
    value() { awk -v label="$1" '$1 == label && $2 ~ /^[0-9]+$/ {print $2}' <<<"$out"; }
    program=$(value PROGRAM)
    sn=$(value NMAP_SN)
    t4=$(value NMAP_T4)
    port=$(value NMAP_PORTS)
    arp=$(value ARP_SCAN)
    scans+=("$scan") bounds+=("$bound") programs+=("$program") sns+=("$sn") t4s+=("$t4") ports+=("$port")
    arps+=("$arp")
    awk '/^PHASE /{printf "  %s %s ms\n", $2, $3}' <<<"$out"
    echo "scan: ${scan:-?} ms ($(awk '/^SCAN /{print $3}' <<<"$out") devices probed), bound ${bound:-?} ms;" \
        "program start to every device in history.json: ${program:-unavailable} ms;" \
        "nmap -sn: ${sn:-unavailable} ms; nmap -T4 -p: ${t4:-unavailable} ms;" \
        "nmap ports and scripts: ${port:-unavailable} ms; arp-scan: ${arp:-unavailable} ms"
done
median() { printf '%s\n' "$@" | grep -E '^[0-9]+$' | sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "-"}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a ~ /^[0-9]+$/ && b ~ /^[0-9]+$/ && b > 0) printf "%.2f", a / b; else print "-" }'; }
scan=$(median "${scans[@]}")
bound=$(median "${bounds[@]}")
program=$(median "${programs[@]}")
sn=$(median "${sns[@]}")
t4=$(median "${t4s[@]}")
port=$(median "${ports[@]}")
arp=$(median "${arps[@]}")
echo "load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians over $runs runs, side by side:"
printf '  %-58s %8s ms\n' "scan step (sweep, snapshot, probes)" "$scan" \
    "bound of the scan step" "$bound" \
    "program start until every device is in history.json" "$program" \
    "nmap -sn" "$sn" \
    "nmap -T4 -p 80,8080,631,443,8443,9100,515" "$t4" \
    "nmap -p (same ports) --script nbstat,http-title" "$port" \
    "arp-scan" "$arp"
echo "scan/bound: $(ratio "$scan" "$bound")"
echo "scan/nmap -sn: $(ratio "$scan" "$sn"); scan/nmap -T4 -p: $(ratio "$scan" "$t4"); scan/arp-scan: $(ratio "$scan" "$arp")"
echo "program/nmap -sn: $(ratio "$program" "$sn"); program/nmap -T4 -p: $(ratio "$program" "$t4");" \
    "program/nmap with scripts: $(ratio "$program" "$port"); program/arp-scan: $(ratio "$program" "$arp")"
