#!/usr/bin/env bash
# Copies between this computer and a real share, side by side in one run: a folder of many small files and a folder of a
# few large ones, each copied down, up and moved down by the program's transfer code (pastes through the transfer list,
# samba_transfer_benchmark.cpp) and by smbclient alone ("prompt off; recurse on; mget" / "mput *", a move down being
# mget, a sync and deltree, as safe as the program's move, which deletes no original before its copy is on the disk;
# mget and deltree alone are shown beside it), and every file of the small folder picked by itself, down and up, the way the shares window's Copy
# and Paste take them (through the system clipboard, a Copy from the share fetched into the clipboard folder first, the
# download timed to the end of that Copy), beside one session's "mget *" / "mput *" in that folder; the Paste of those
# fetched copies into a local folder is set beside "cp -r" and a "sync" of the same files. One large file picked by
# itself and copied from the share (the picked case of the benchmark program over a folder that holds only that file) is
# set beside one session's "get", and the same file picked on this computer and pasted into the share beside one
# session's "put". Last, every file of the small folder on this computer picked, copied and pasted into
# another folder of this computer, beside "cp -r" and a "sync". Then the picked Copy of the small folder once more,
# through the shares window shown on that folder (samba_window_copy_benchmark.cpp), with the listings of the folder the
# window ran while the Copy ran and after it, beside the same "mget *". Prints the times, the ratios, the program's peak
# memory and the most its smbclient children held at once; with several rounds, each case's medians and spreads at the
# end. The server is the Samba bench (tests/bench/samba) inside a mount and network namespace of this script's own.
# Needs root; run it under the bench lock:
#   flock -o /tmp/zorvik-bench.lock samba_transfer_benchmark.sh [--rounds N] [--cases NAME,...] \
#       BUILD_DIR[,BUILD_DIR...] [SMALL_COUNT] [LARGE_COUNT] [ONE_LARGE_MIB]
# (defaults: one round of every case; 10,000 files of 4 KiB, 100 files of 10 MiB and one file of 1024 MiB). Cases:
# small_down small_up small_move_down small_cut_down small_picked_down (which also gives small_picked_paste)
# small_picked_up small_local_paste small_window_copy large_down large_up large_move_down large_cut_down
# one_large_down one_large_up (a "cut" case is a move through the shares window's Cut and Paste, the Cut fetching the folder into
# the clipboard folder first, as the window's Cut does). With several build folders,
# each round runs every case with each build in turn and smbclient, so builds are compared within the same rounds; the
# order turns from round to round (smbclient first and the builds in the order given, then the builds backwards and
# smbclient last), so use an even number of rounds.
set -euo pipefail
rounds=1
cases=all
while [ $# -gt 0 ]; do
    case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --cases) cases=$2; shift 2 ;;
    *) break ;;
    esac
done
usage="usage: samba_transfer_benchmark.sh [--rounds N] [--cases NAME,...] BUILD_DIR[,BUILD_DIR...] [SMALL_COUNT] [LARGE_COUNT] [ONE_LARGE_MIB]"
builds_given=${1:?$usage}
small_count=${2:-10000}
large_count=${3:-100}
one_large_mib=${4:-1024}
here=$(cd "$(dirname "$0")" && pwd)
builds=
IFS=, read -r -a given <<<"$builds_given"
for b in "${given[@]}"; do
    builds="$builds${builds:+,}$(cd "$b" && pwd)"
done
exec unshare -m -n bash -s "$builds" "$here/../bench/samba/samba.sh" "$small_count" "$large_count" "$one_large_mib" \
    "$rounds" "$cases" <<'INNER'
set -euo pipefail
IFS=, read -r -a builds <<<"$1"
samba=$2
small_count=$3
large_count=$4
one_large_mib=$5
rounds=$6
cases=$7
wanted() { [ "$cases" = all ] || [[ ",$cases," == *",$1,"* ]]; }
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
# The one large file, in a folder of its own on both sides, which the picked case is run over.
one_local=$dir/one-local
if wanted one_large_down || wanted one_large_up; then
    mkdir -p "$source/one/small" "$one_local/small"
    head -c $((one_large_mib * 1024 * 1024)) /dev/urandom >"$source/one/small/one.bin"
    cp -a "$source/one/small/one.bin" "$one_local/small/"
fi
results=$dir/results
: >"$results"

now() { date +%s.%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }
# Every file that came, checked against its source: the case fails when any differs or is missing, or more came.
same_files() {
    (cd "$1" && find . -type f -print0 | sort -z | xargs -0r md5sum) >"$dir/sums.a"
    (cd "$2" && find . -type f -print0 | sort -z | xargs -0r md5sum) >"$dir/sums.b"
    cmp -s "$dir/sums.a" "$dir/sums.b"
}
# Puts the share back as every case expects it: the folder there (the one large file's folder as "small"), "up"
# empty.
reset_share() {
    rm -rf "${public:?}"/*
    if [ "$1" = one ]; then cp -a "$source/one/small" "$public/"; else cp -a "$source/$1" "$public/"; fi
    mkdir -p "$public/up"
    chmod -R a+rwX "$public"
    sync
}
# The most the smbclient children of process $1 held at once (kB), sampled every 0.2 s while it runs.
sample_smbclient() {
    local most=0 now_kb
    while kill -0 "$1" 2>/dev/null; do
        # ps says nothing, and fails, while no smbclient runs.
        now_kb=$(ps --ppid "$1" -o rss=,comm= 2>/dev/null | awk '$2 == "smbclient" { s += $1 } END { print s + 0 }' || true)
        [ "${now_kb:-0}" -gt "$most" ] && most=$now_kb
        sleep 0.2
    done
    echo "$most"
}
program() {
    local build=$1 benchmark=$2 local_folder=${3:-$local}
    # A Copy first removes the copies the clipboard folder holds from the Copy before: every run starts without them,
    # whichever build ran before it, and the removal's own writing is done before the clock starts. The copies the
    # case before left on this computer go too, as smbclient's folder is emptied before each of its runs: else a run
    # after another case would write into memory long free (on a virtual machine, memory its host may have taken
    # back), where smbclient's reuses what its last copies held.
    rm -rf "$dir/cache" "$local/down" "$one_local/down" && sync
    ZORVIK_SAMBA_ADDRESS=127.0.0.2 ZORVIK_TRANSFER_LOCAL=$local_folder XDG_CACHE_HOME=$dir/cache \
        "$build/tests/zorvik_benchmarks" --benchmark_filter="samba_transfer/$benchmark/" --benchmark_format=json \
        2>/dev/null >"$dir/mine.json" &
    local pid=$!
    sample_smbclient "$pid" >"$dir/children"
    wait "$pid" || true
    python3 - "$dir/mine.json" "$(cat "$dir/children")" <<'PY'
import json, sys
try:
    runs = json.load(open(sys.argv[1]))["benchmarks"]
except Exception:
    print("failed 0 0 0 0"); sys.exit()
run = runs[0] if runs else {}
if not runs or run.get("error_occurred"):
    sys.stderr.write("program: %s\n" % run.get("error_message", "no such case"))
    print("failed 0 0 0 0")
else:
    # The steps of a Copy and Paste through the window, when the case has them (else 0).
    print("%.0f %.0f %s %.0f %.0f" % (run.get("real_time", 0), run.get("peak_kB", 0), sys.argv[2],
                                      run.get("copy_ms", 0), run.get("paste_ms", 0)))
PY
}
# The picked Copy through the shares window, shown on the folder it copies from with its auto-refresh running:
# its time, peak, the smbclient children's most, and the listings of the folder during the Copy and after it.
window_copy() {
    local build=$1
    rm -rf "$dir/cache" && sync
    ZORVIK_SAMBA_ADDRESS=127.0.0.2 XDG_CACHE_HOME=$dir/cache "$build/tests/zorvik_benchmarks" \
        --benchmark_filter='^samba_window_copy' --benchmark_format=json 2>/dev/null >"$dir/window.json" &
    local pid=$!
    sample_smbclient "$pid" >"$dir/children"
    wait "$pid" || true
    python3 - "$dir/window.json" "$(cat "$dir/children")" <<'PY'
import json, sys
try:
    run = json.load(open(sys.argv[1]))["benchmarks"][0]
except Exception:
    print("failed 0 0 0 0"); sys.exit()
if run.get("error_occurred"):
    sys.stderr.write("program: %s\n" % run.get("error_message", ""))
    print("failed 0 0 0 0")
else:
    print("%.0f %.0f %s %d %d" % (run["real_time"], run.get("peak_kB", 0), sys.argv[2], run["listings_during_copy"],
                                  run["listings_after"]))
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
    # As safe as the program's move: the copies are on the disk before the originals go. smbclient runs a "!"
    # command only from its input: in "-c" it finds no such command and goes straight on to the deltree.
    move-sync) printf '%s\n' "prompt off" "recurse on" "mget $1" "!sync" "deltree $1" |
        smbclient //127.0.0.2/Public -U guest% >/dev/null 2>&1 || true ;;
    picked-down) smbclient //127.0.0.2/Public -U guest% -D "$1" -c "prompt off; mget *" >/dev/null 2>&1 || true ;;
    picked-up) cd "$local/$1" && smbclient //127.0.0.2/Public -U guest% -D up -c "prompt off; mput *" >/dev/null 2>&1 || true ;;
    get) smbclient //127.0.0.2/Public -U guest% -D "$1" -c "get $3" >/dev/null 2>&1 || true ;;
    put) cd "$one_local/$1" && smbclient //127.0.0.2/Public -U guest% -D up -c "put $3" >/dev/null 2>&1 || true ;;
    # The copies on the disk, as the program's paste leaves a folder that is safe to use at once.
    local-paste) cp -r "$local/$1" "$dir/theirs/" && sync ;;
    esac
    t1=$(now)
    cd "$dir"
    ms "$t0" "$t1"
}
# One figure line, kept for the summary: case, build number, program ms, peer ms, program peak kB, smbclient kB,
# whether every file came whole.
line() {
    local what=$1 build=$2 mine=$3 peak=$4 children=$5 them=$6 peer=$7 whole=$8
    echo "$what $build $mine $them $peak $children $whole" >>"$results"
    awk -v w="$what" -v b="$build" -v m="$mine" -v p="$peak" -v c="$children" -v t="$them" -v o="$peer" \
        -v h="$whole" 'BEGIN {
        if (m == "failed") { printf "%-24s build %s FAILED, %s %8.0f ms\n", w, b, o, t; exit }
        printf "%-24s build %s %8.0f ms, %s %8.0f ms, ratio %5.2f, program peak %6.1f MiB, smbclient %5.1f MiB, %s\n",
            w, b, m, o, t, m / t, p / 1024, c / 1024, h == "yes" ? "every file whole" : "FILES DIFFER" }'
}
# Runs one case with every build and its peer, checks what came each time, and prints each build's line beside the
# peer. The peer is timed once per round by the commands after the first six arguments, so every build is set beside
# the same figure. The order turns each round: in odd rounds the peer goes first and the builds follow in the order
# given, in even rounds the builds go backwards and the peer last, so none always runs first after the share was laid
# out, or always right after the others' writing.
run_case() {
    local name=$1 set=$2 benchmark=$3 peer=$4 peer_name=$5 expect=$6
    shift 6
    local b mine peak children copy paste whole command turn=()
    for b in "${!builds[@]}"; do
        if [ $((round % 2)) = 1 ]; then turn+=("$b"); else turn=("$b" ${turn[@]+"${turn[@]}"}); fi
    done
    if [ $((round % 2)) = 1 ]; then for command in "$@"; do eval "$command"; done; fi
    for b in "${turn[@]}"; do
        reset_share "$set"
        read -r mine peak children copy paste < <(program "${builds[$b]}" "$benchmark" \
            "$([ "$set" = one ] && echo "$one_local" || echo "$local")")
        whole=no
        case $expect in
        down) same_files "$source/$set" "$local/down/$set" && whole=yes ;;
        picked) same_files "$source/$set" "$local/down" && whole=yes ;;
        one) same_files "$source/one/small" "$one_local/down" && whole=yes ;;
        one-up) same_files "$source/one/small" "$public/up" && whole=yes ;;
        up) same_files "$source/$set" "$public/up/$set" && whole=yes ;;
        picked-up) same_files "$source/$set" "$public/up" && whole=yes ;;
        local) same_files "$source/$set" "$local/down" && whole=yes ;;
        esac
        echo "$mine $peak $children $copy $paste $whole" >"$dir/got.$b"
    done
    if [ $((round % 2)) = 0 ]; then for command in "$@"; do eval "$command"; done; fi
    for b in "${!builds[@]}"; do
        read -r mine peak children copy paste whole <"$dir/got.$b"
        case $name in
        # A picked Copy from the share is timed until its copies are ready to paste, as the window's Copy is: the
        # Paste after it is a case of its own.
        one_large_down) line "$name" "$b" "$copy" "$peak" "$children" "$(cat "$dir/peer.one")" "$peer_name" "$whole" ;;
        one_large_up) line "$name" "$b" "$mine" "$peak" "$children" "$(cat "$dir/peer.one_up")" "$peer_name" "$whole" ;;
        small_picked_down) line "$name" "$b" "$copy" "$peak" "$children" "$(cat "$dir/peer.$name")" "$peer_name" \
            "$whole" ;;
        *) line "$name" "$b" "$mine" "$peak" "$children" "$(cat "$dir/peer.$name" 2>/dev/null || echo 0)" \
            "$peer_name" "$whole" ;;
        esac
        [ "$name" = small_picked_down ] &&
            line small_picked_paste "$b" "$paste" "$peak" "$children" "$(cat "$dir/peer.paste")" "cp -r+sync" "$whole"
        # A move through the window in its two steps, so a slow one tells which step it spends its time in.
        [[ "$name" == *_cut_down ]] && [ "$mine" != failed ] && echo "  build $b: the Cut $copy ms, the Paste $paste ms"
    done
    return 0
}
# Times the peer of a case, with the share laid out as for the builds.
peer_of() {
    local name=$1 set=$2 way=$3
    reset_share "$set"
    [ "$way" = up ] || [ "$way" = picked-up ] && rm -rf "${public:?}/up"/* && sync
    theirs "$set" "$way" >"$dir/peer.$name"
}

echo "files: $small_count of 4 KiB, $large_count of 10 MiB, one of $one_large_mib MiB; $rounds round(s); builds: ${builds[*]}"
# A virtual machine whose balloon takes back the memory it frees (free page reporting, feature bit 5) makes a large
# write wait, by up to seconds, while the host gives that memory again: the large cases vary with it.
for features in /sys/bus/virtio/drivers/virtio_balloon/virtio*/features; do
    order=$(cat /sys/module/page_reporting/parameters/page_reporting_order 2>/dev/null || echo 11)
    if [ -r "$features" ] && [ "$(cut -c6 "$features")" = 1 ] && [ "$order" -le 10 ]; then
        echo "this machine hands the memory it frees back to its host: large writes may vary by seconds" \
            "(an order above 10 in /sys/module/page_reporting/parameters/page_reporting_order stops it)"
    fi
done
for round in $(seq "$rounds"); do
    echo "round $round"
    for set in small large; do
        if wanted "${set}_down"; then
            run_case "${set}_down" "$set" "${set}_down" down smbclient down "peer_of ${set}_down $set down"
        fi
        if wanted "${set}_up"; then
            run_case "${set}_up" "$set" "${set}_up" up smbclient up "peer_of ${set}_up $set up"
        fi
        if wanted "${set}_move_down"; then
            # The peer writes its copies to the disk before it deletes, as the program does; smbclient's own move
            # (which deletes while its copies may still be only in memory) is shown beside it.
            run_case "${set}_move_down" "$set" "${set}_move_down" move-sync "smbclient+sync" down \
                "peer_of ${set}_move_down $set move-sync" "peer_of ${set}_move_down_unsynced $set move"
            echo "${set}_move_down: mget+deltree without the sync $(cat "$dir/peer.${set}_move_down_unsynced") ms"
        fi
        # The folder cut in the shares window (fetched into the clipboard folder) and pasted, timed from the Cut to the
        # end of the Paste, beside the same peer.
        if wanted "${set}_cut_down"; then
            run_case "${set}_cut_down" "$set" "${set}_cut_down" move-sync "smbclient+sync" down \
                "peer_of ${set}_cut_down $set move-sync"
        fi
        [ "$set" = small ] || continue
        if wanted small_picked_down; then
            run_case small_picked_down small small_picked_down picked-down smbclient picked \
                "peer_of small_picked_down small picked-down" 'theirs small local-paste >"$dir/peer.paste"'
        fi
        if wanted small_picked_up; then
            run_case small_picked_up small small_picked_up picked-up smbclient picked-up \
                "peer_of small_picked_up small picked-up"
        fi
        if wanted small_local_paste; then
            run_case small_local_paste small small_local_paste local-paste "cp -r+sync" local \
                'theirs small local-paste >"$dir/peer.small_local_paste"'
        fi
        if wanted small_window_copy; then
            peer_of small_window_copy small picked-down
            for b in "${!builds[@]}"; do
                reset_share small
                read -r mine peak children during after < <(window_copy "${builds[$b]}")
                # The copies wait for a Paste in the clipboard's folder of the cache.
                # A build without the case made no cache at all.
                copies=$(find "$dir/cache" -type f -name f000000 -printf '%h\n' 2>/dev/null | head -n 1 || true)
                whole=no
                [ -n "$copies" ] && same_files "$source/small" "$copies" && whole=yes
                line small_window_copy "$b" "$mine" "$peak" "$children" "$(cat "$dir/peer.small_window_copy")" \
                    smbclient "$whole"
                echo "small_window_copy        build $b listings of the folder during the Copy $during, after it $after"
            done
        fi
    done
    if wanted one_large_down; then
        run_case one_large_down one small_picked_down get "get" one \
            'reset_share one && theirs small get one.bin >"$dir/peer.one"'
    fi
    if wanted one_large_up; then
        # The peer takes its turn as in every other case: always first, it always came right after the share was
        # laid out.
        run_case one_large_up one small_picked_up put "put" one-up \
            'reset_share one && theirs small put one.bin >"$dir/peer.one_up"'
    fi
done
if [ "$rounds" -gt 1 ]; then
    echo "medians over $rounds rounds (spread min-max)"
    python3 - "$results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    what, build, mine, them, peak, children, whole = line.split()
    rows.setdefault((what, build), []).append((mine, float(them), float(peak), float(children), whole))
def spread(values, fmt):
    return (fmt % statistics.median(values)) + " (" + (fmt % min(values)) + "-" + (fmt % max(values)) + ")"
for (what, build), runs in rows.items():
    done = [r for r in runs if r[0] != "failed"]
    if not done:
        print("%-24s build %s FAILED every round" % (what, build)); continue
    mine = [float(r[0]) for r in done]
    ratios = [float(r[0]) / r[1] for r in done if r[1] > 0]
    print("%-24s build %s program %s ms, peer %s ms, ratio %s, program peak %s MiB, smbclient %s MiB, %d/%d whole%s"
          % (what, build, spread(mine, "%.0f"), spread([r[1] for r in done], "%.0f"), spread(ratios, "%.2f"),
             spread([r[2] / 1024 for r in done], "%.0f"), spread([r[3] / 1024 for r in done], "%.0f"),
             sum(r[4] == "yes" for r in runs), len(runs), "" if len(done) == len(runs) else ", some FAILED"))
PY
fi
INNER
