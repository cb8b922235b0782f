#!/bin/sh
# One real-network start of the program inside a namespace the caller made (the LAN bench's host namespace), watched
# until its device history names every expected key or the limit has passed.
#
#   history_watch.sh PROGRAM WORK_DIR LIMIT_SECONDS KEYS [PROGRAM OPTIONS...]
#
# KEYS is a comma-separated list of texts that must all appear in history.json. Prints "found=1" or "found=0" and
# "elapsed_ms=N" (from the program's start); the file stays in WORK_DIR for the caller to read. The program is ended
# before this script returns.
set -u
program=$1
work=$2
limit=$3
keys=$4
shift 4

mkdir -p "$work/home" "$work/config" "$work/run" || exit 3
chmod 700 "$work/run"
history="$work/config/Zorvik Network Manager/history.json"

now_ms() {
    date +%s%3N
}

start=$(now_ms)
env -u APPDATA HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/run" \
    QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$program" "$@" >"$work/program.out" 2>"$work/program.err" &
pid=$!
trap 'kill -KILL $pid 2>/dev/null; wait 2>/dev/null' EXIT INT TERM

all_found() {
    [ -e "$history" ] || return 1
    old_ifs=$IFS
    IFS=,
    for key in $keys; do
        if ! grep -qF "\"$key\"" "$history"; then
            IFS=$old_ifs
            return 1
        fi
    done
    IFS=$old_ifs
    return 0
}

found=0
while [ $(($(now_ms) - start)) -lt $((limit * 1000)) ]; do
    if all_found; then
        found=1
        break
    fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
echo "found=$found"
echo "elapsed_ms=$(($(now_ms) - start))"
