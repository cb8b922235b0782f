#!/usr/bin/env bash
# Opening a folder of 10,000 files on a real share in the Zorvik Shares window (listing and first frame), against
# `smbclient ls` of the same folder in the same run, with the ratio. The server is the Samba bench
# (tests/bench/samba), inside a mount and network namespace of this script's own. Needs root; run it under
# flock /tmp/zorvik-bench.lock.
#   shares_window_samba_benchmark.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: shares_window_samba_benchmark.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
exec unshare -m -n bash -s "$build" "$here/../bench/samba/samba.sh" <<'INNER'
set -euo pipefail
build=$1
samba=$2
dir=$(mktemp -d /tmp/zorvik-samba-bench.XXXXXX)
# The server reaches the shares as the guest account, through this folder.
chmod 0755 "$dir"
trap 'bash "$samba" down "$dir/bench" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
bash "$samba" up "$dir/bench" >/dev/null
big=$dir/bench/public/big
mkdir "$big"
(cd "$big" && seq -f 'Recording %05g.mp3' 0 9999 | xargs -d '\n' touch)
chmod -R a+rwX "$dir/bench/public"

now() { date +%s.%N; }
runs=3
t0=$(now)
for _ in $(seq $runs); do
    smbclient //127.0.0.2/Public -U guest% -D big -c ls >"$dir/ls.txt" 2>/dev/null
done
t1=$(now)
listed=$(grep -c 'Recording ' "$dir/ls.txt" || true)
ZORVIK_SAMBA_ADDRESS=127.0.0.2 "$build/tests/zorvik_benchmarks" --benchmark_filter='samba_open_big_folder' \
    --benchmark_format=csv 2>/dev/null >"$dir/mine.csv"
mine=$(awk -F, '/samba_open_big_folder/{print $3}' "$dir/mine.csv")
# The "items" counter's column, named in the first line.
items=$(awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); if ($i == "items") c = i } }
    /samba_open_big_folder/ { print $c }' "$dir/mine.csv")
echo "load average: $(cat /proc/loadavg)"
awk -v mine="$mine" -v a="$t0" -v b="$t1" -v runs="$runs" -v listed="$listed" -v items="$items" \
    'BEGIN { t = (b - a) * 1000 / runs
             printf "10,000-file folder: window (listing and first frame) %.0f ms for %s items, ", mine, items
             printf "smbclient ls %.0f ms for %s items, ratio %.2f\n", t, listed, mine / t }'
INNER
