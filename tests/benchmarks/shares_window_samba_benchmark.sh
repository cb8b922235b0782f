#!/usr/bin/env bash
# Opening a folder of 10,000 files (or as many as ZORVIK_BENCH_FILES says) on a real share in the Zorvik Shares
# window, against `smbclient ls` of the same folder in the same run, with the ratio: listed and drawn to the first
# frame ("window"), opened from the share's top in the real window until its rows are drawn ("real window, Enter to
# rows"), and until the window is quiet (rows drawn, nothing listed, no smbclient or secret-tool running), with the
# smbclient and secret-tool runs of one open. The server is the Samba bench (tests/bench/samba), inside a mount and
# network namespace of this script's own. Needs root; run it under flock /tmp/zorvik-bench.lock. With several build
# folders (say a build of the previous version and of this one), each is measured in turn in the same run, beside
# the same `smbclient ls` figure.
#   shares_window_samba_benchmark.sh BUILD_DIR [BUILD_DIR...]
set -euo pipefail
files=${ZORVIK_BENCH_FILES:-10000}
[[ $files =~ ^[1-9][0-9]{0,5}$ ]] || { echo "ZORVIK_BENCH_FILES: a number of files from 1 to 999999" >&2; exit 2; }
[[ $# -ge 1 ]] || { echo "usage: shares_window_samba_benchmark.sh BUILD_DIR [BUILD_DIR...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
exec unshare -m -n bash -s "$here/../bench/samba/samba.sh" "$files" "$@" <<'INNER'
set -euo pipefail
samba=$1
files=$2
shift 2
dir=$(mktemp -d /tmp/zorvik-samba-bench.XXXXXX)
# The server reaches the shares as the guest account, through this folder.
chmod 0755 "$dir"
trap 'bash "$samba" down "$dir/bench" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
bash "$samba" up "$dir/bench" >/dev/null
big=$dir/bench/public/big
mkdir "$big"
(cd "$big" && seq -f 'Recording %05g.mp3' 0 $((files - 1)) | xargs -d '\n' touch)
chmod -R a+rwX "$dir/bench/public"

now() { date +%s.%N; }
runs=3
# `smbclient ls` of the folder, in ms per run.
smbclient_ms() {
    local t0 t1
    t0=$(now)
    for _ in $(seq $runs); do
        smbclient //127.0.0.2/Public -U guest% -D big -c ls >"$dir/ls.txt" 2>/dev/null
    done
    t1=$(now)
    awk -v a="$t0" -v b="$t1" -v runs="$runs" 'BEGIN { printf "%.1f", (b - a) * 1000 / runs }'
}
before=$(smbclient_ms)
listed=$(grep -c 'Recording ' "$dir/ls.txt" || true)
number=0
for build in "$@"; do
    number=$((number + 1))
    ZORVIK_SAMBA_ADDRESS=127.0.0.2 "$build/tests/zorvik_benchmarks" \
        --benchmark_filter='samba_(open|enter)_big_folder/' --benchmark_format=csv 2>/dev/null >"$dir/mine-$number.csv"
    # A CSV report wants the same counters in every row: the quiet open, with counters of its own, goes apart.
    ZORVIK_SAMBA_ADDRESS=127.0.0.2 "$build/tests/zorvik_benchmarks" \
        --benchmark_filter='samba_enter_big_folder_quiet' --benchmark_format=csv 2>/dev/null >"$dir/quiet-$number.csv"
done
after=$(smbclient_ms)
t=$(awk -v a="$before" -v b="$after" 'BEGIN { print (a + b) / 2 }')
echo "load average: $(cat /proc/loadavg)"
echo "smbclient ls: $before ms before the window runs, $after ms after, for $listed items"
number=0
for build in "$@"; do
    number=$((number + 1))
    csv="$dir/mine-$number.csv $dir/quiet-$number.csv"
    # The "items" counter's column, named in the first line.
    awk -F, -v t="$t" -v build="$build" -v files="$files" '
        FNR == 1 {
            for (i = 1; i <= NF; i++) {
                gsub(/"/, "", $i)
                if ($i == "items") c = i
                if ($i == "smbclient_runs") r = i
                if ($i == "keyring_reads") k = i
            }
        }
        /samba_open_big_folder/ { open = $3; open_items = $c }
        /samba_enter_big_folder\// { enter = $3; enter_items = $c }
        /samba_enter_big_folder_quiet/ { quiet = $3; runs = $r; reads = $k }
        END {
            printf "%s: %d-file folder: window (listing and first frame) %.0f ms for %s items, ratio %.2f; ", \
                build, files, open, open_items, open / t
            printf "real window, Enter to rows %.0f ms for %s items, ratio %.2f; ", enter, enter_items, enter / t
            printf "Enter to a quiet window %.0f ms, ratio %.2f, %s smbclient and %s secret-tool runs per open ", \
                quiet, quiet / t, runs, reads
            printf "(smbclient ls %.0f ms)\n", t
        }' $csv
done
INNER
