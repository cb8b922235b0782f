#!/usr/bin/env bash
# Fetching from a real share: one 200 MB file and a folder of 2,000 small files, by the program's share operations
# and by smbclient itself in the same run, with the ratios. The server is the Samba bench (tests/bench/samba),
# inside a mount and network namespace of this script's own. Needs root; run it under flock /tmp/zorvik-bench.lock.
#   samba_fetch_benchmark.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: samba_fetch_benchmark.sh BUILD_DIR}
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
public=$dir/bench/public
head -c $((200 * 1024 * 1024)) /dev/urandom >"$public/large.bin"
mkdir "$public/small"
for i in $(seq 2000); do head -c 2048 /dev/urandom >"$public/small/f$i.bin"; done
chmod -R a+rwX "$public"

now() { date +%s.%N; }
mkdir -p "$dir/mine"
ZORVIK_SAMBA_ADDRESS=127.0.0.2 "$build/tests/zorvik_benchmarks" --benchmark_filter='samba_fetch_' \
    --benchmark_format=csv 2>/dev/null >"$dir/mine.csv"
mine_large=$(awk -F, '/samba_fetch_large_file/{print $3}' "$dir/mine.csv")
mine_small=$(awk -F, '/samba_fetch_small_files/{print $3}' "$dir/mine.csv")

mkdir -p "$dir/theirs" && cd "$dir/theirs"
t0=$(now)
smbclient //127.0.0.2/Public -U guest% -c 'get large.bin large.bin' >/dev/null 2>&1
t1=$(now)
smbclient //127.0.0.2/Public -U guest% -c 'prompt off; recurse on; mget small' >/dev/null 2>&1
t2=$(now)
awk -v mine="$mine_large" -v a="$t0" -v b="$t1" \
    'BEGIN { t = (b - a) * 1000; printf "large file: program %.0f ms, smbclient %.0f ms, ratio %.2f\n", mine, t, mine / t }'
awk -v mine="$mine_small" -v a="$t1" -v b="$t2" \
    'BEGIN { t = (b - a) * 1000; printf "small files: program %.0f ms, smbclient %.0f ms, ratio %.2f\n", mine, t, mine / t }'
INNER
