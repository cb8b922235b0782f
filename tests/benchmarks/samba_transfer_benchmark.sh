#!/usr/bin/env bash
# Copies between this computer and a real share, side by side in one run: a folder of many small files and a
# folder of a few large ones, each copied down, up and moved down by the program's transfer code (pastes through
# the transfer list, samba_transfer_benchmark.cpp) and by smbclient alone ("prompt off; recurse on; mget" / "mput
# *", a move down being mget and deltree), and every file of the small folder picked by itself, down and up, the
# way the shares window's Copy and Paste take them (through the system clipboard, a Copy from the share fetched
# into the clipboard folder first), beside one session's "mget *" / "mput *" in that folder. Last, every file of
# the small folder on this computer picked, copied and pasted into another folder of this computer, beside "cp -r"
# and a "sync". Then the picked Copy of the small folder once more, through the shares window shown on that folder
# (samba_window_copy_benchmark.cpp), with the listings of the folder the window ran while the Copy ran, beside the
# same "mget *". Prints the times, the ratios and the program's peak memory. The server is the Samba bench
# (tests/bench/samba) inside a mount and network namespace of this script's own. Needs root; run it under the
# bench lock:
#   flock -o /tmp/zorvik-bench.lock samba_transfer_benchmark.sh BUILD_DIR [SMALL_COUNT] [LARGE_COUNT]
# (defaults: 10,000 files of 4 KiB and 100 files of 10 MiB).
set -euo pipefail
build=${1:?usage: samba_transfer_benchmark.sh BUILD_DIR [SMALL_COUNT] [LARGE_COUNT]}
small_count=${2:-10000}
large_count=${3:-100}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" && pwd)
exec unshare -m -n bash -s "$build" "$here/../bench/samba/samba.sh" "$small_count" "$large_count" <<'INNER'
set -euo pipefail
build=$1
samba=$2
small_count=$3
large_count=$4
dir=$(mktemp -d /tmp/zorvik-transfer-bench.XXXXXX)
# The server reaches the shares as the guest account, through this folder.
chmod 0755 "$dir"
trap 'bash "$samba" down "$dir/bench" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
bash "$samba" up "$dir/bench" >/dev/null
public=$dir/bench/public
source=$dir/source
mkdir -p "$source/small" "$source/large"
head -c $((small_count * 4096)) /dev/urandom | split -a 6 -d -b 4096 - "$source/small/f"
for i in $(seq "$large_count"); do head -c $((10 * 1024 * 1024)) /dev/urandom >"$source/large/big$i.bin"; done
local=$dir/local
mkdir -p "$local"
cp -a "$source/small" "$source/large" "$local/"

now() { date +%s.%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }
# Puts the share back as every case expects it: the folder there, "up" empty.
reset_share() {
    rm -rf "${public:?}"/*
    cp -a "$source/$1" "$public/"
    mkdir -p "$public/up"
    chmod -R a+rwX "$public"
    sync
}
program() {
    ZORVIK_SAMBA_ADDRESS=127.0.0.2 ZORVIK_TRANSFER_LOCAL=$local XDG_CACHE_HOME=$dir/cache "$build/tests/zorvik_benchmarks" \
        --benchmark_filter="samba_transfer/$1/" --benchmark_format=json 2>/dev/null >"$dir/mine.json" || true
    python3 - "$dir/mine.json" <<'PY'
import json, sys
try:
    runs = json.load(open(sys.argv[1]))["benchmarks"]
except Exception:
    print("failed 0"); sys.exit()
run = runs[0] if runs else {}
if run.get("error_occurred"):
    sys.stderr.write("program: %s\n" % run.get("error_message", ""))
    print("failed 0")
else:
    # The steps of a Copy and Paste through the window, when the case has them.
    steps = ", ".join("%s %.0f ms" % (name, run[key]) for name, key in
                      (("copy", "copy_ms"), ("check", "check_ms"), ("paste", "paste_ms")) if key in run)
    print("%.0f %.0f %s" % (run.get("real_time", 0), run.get("peak_kB", 0), "(" + steps + ")" if steps else ""))
PY
}
theirs() {
    rm -rf "$dir/theirs" && mkdir -p "$dir/theirs" && cd "$dir/theirs"
    # As before the program's copy: the removal's own writing is done before the clock starts.
    sync
    local t0 t1
    t0=$(now)
    case $2 in
    down) smbclient //127.0.0.2/Public -U guest% -c "prompt off; recurse on; mget $1" >/dev/null 2>&1 || true ;;
    up) cd "$local/$1" && smbclient //127.0.0.2/Public -U guest% -D up \
        -c "prompt off; recurse on; mkdir $1; cd $1; mput *" >/dev/null 2>&1 || true ;;
    move) smbclient //127.0.0.2/Public -U guest% -c "prompt off; recurse on; mget $1; deltree $1" >/dev/null 2>&1 || true ;;
    picked-down) smbclient //127.0.0.2/Public -U guest% -D "$1" -c "prompt off; mget *" >/dev/null 2>&1 || true ;;
    picked-up) cd "$local/$1" && smbclient //127.0.0.2/Public -U guest% -D up -c "prompt off; mput *" >/dev/null 2>&1 || true ;;
    # The copies on the disk, as the program's paste leaves a folder that is safe to use at once.
    local-paste) cp -r "$local/$1" "$dir/theirs/" && sync ;;
    esac
    t1=$(now)
    cd "$dir"
    ms "$t0" "$t1"
}
line() {
    local what=$1 mine=$2 peak=$3 them=$4 peer=${5:-smbclient} steps=${6:-}
    awk -v w="$what" -v m="$mine" -v p="$peak" -v t="$them" -v o="$peer" -v s="$steps" 'BEGIN {
        if (m == "failed") { printf "%-28s program FAILED, %s %8.0f ms\n", w, o, t; exit }
        printf "%-28s program %8.0f ms, %s %8.0f ms, ratio %5.2f, program peak %6.1f MiB%s\n", w, m, o, t, m / t,
            p / 1024, s == "" ? "" : " " s }'
}

echo "files: $small_count of 4 KiB, $large_count of 10 MiB"
for set in small large; do
    count=$small_count
    [ "$set" = large ] && count=$large_count
    reset_share "$set"
    read -r mine peak < <(program "${set}_down")
    them=$(theirs "$set" down)
    line "$set ($count) down" "$mine" "$peak" "$them"
    reset_share "$set"
    read -r mine peak < <(program "${set}_up")
    rm -rf "${public:?}/up"/* && sync
    them=$(theirs "$set" up)
    line "$set ($count) up" "$mine" "$peak" "$them"
    reset_share "$set"
    read -r mine peak < <(program "${set}_move_down")
    reset_share "$set"
    them=$(theirs "$set" move)
    line "$set ($count) move down" "$mine" "$peak" "$them"
    [ "$set" = small ] || continue
    # Every file picked by itself (select all in the folder, then Copy), against one session's mget * / mput *.
    reset_share "$set"
    read -r mine peak steps < <(program "${set}_picked_down")
    them=$(theirs "$set" picked-down)
    line "$set ($count) picked down" "$mine" "$peak" "$them" smbclient "$steps"
    reset_share "$set"
    read -r mine peak steps < <(program "${set}_picked_up")
    rm -rf "${public:?}/up"/* && sync
    them=$(theirs "$set" picked-up)
    line "$set ($count) picked up" "$mine" "$peak" "$them" smbclient "$steps"
    # Every file of a local folder picked, then Copy and Paste into another local folder, against cp -r and a sync.
    read -r mine peak steps < <(program "${set}_local_paste")
    them=$(theirs "$set" local-paste)
    line "$set ($count) local paste" "$mine" "$peak" "$them" "cp -r+sync" "$steps"
done
# The picked Copy through the shares window, shown on the folder it copies from with its auto-refresh running.
window_copy() {
    ZORVIK_SAMBA_ADDRESS=127.0.0.2 XDG_CACHE_HOME=$dir/cache "$build/tests/zorvik_benchmarks" \
        --benchmark_filter='^samba_window_copy' --benchmark_format=json 2>/dev/null >"$dir/window.json" || true
    python3 - "$dir/window.json" <<'PY'
import json, sys
try:
    run = json.load(open(sys.argv[1]))["benchmarks"][0]
except Exception:
    print("failed 0 0"); sys.exit()
if run.get("error_occurred"):
    sys.stderr.write("program: %s\n" % run.get("error_message", ""))
    print("failed 0 0")
else:
    print("%.0f %d %d" % (run["real_time"], run["listings_during_copy"], run["listings_after"]))
PY
}
reset_share small
read -r mine during after < <(window_copy)
them=$(theirs small picked-down)
awk -v m="$mine" -v t="$them" -v d="$during" -v a="$after" -v c="$small_count" 'BEGIN {
    w = sprintf("small (%d) window Copy", c)
    if (m == "failed") { printf "%-28s program FAILED, smbclient %8.0f ms\n", w, t; exit }
    printf "%-28s program %8.0f ms, smbclient %8.0f ms, ratio %5.2f, listings of the folder during the Copy %d, after it %d\n",
        w, m, t, m / t, d, a }'
INNER
