#!/bin/sh
# Two copies of the program in the real-network mode, meant to run as the first process of a fresh network and PID
# namespace (unshare -n -p -f --kill-child), so the program's network traffic stays inside and every copy dies with
# this script.
#
#   two_copies.sh PROGRAM WORK_DIR FIRST_USERNAME SECOND_USERNAME SECOND_RUNTIME(run1|run2)
#
# The first copy runs with XDG_RUNTIME_DIR=WORK_DIR/run1 and waits; the second starts with --share-folder. Prints
# key=value lines; the first copy's standard error is left in WORK_DIR/first.err.
set -u
program=$1
work=$2
first_username=$3
second_username=$4
second_runtime=$5

ip link set lo up || exit 3
mkdir -p "$work/home" "$work/config" "$work/run1" "$work/run2" || exit 3
chmod 700 "$work/run1" "$work/run2"

run_copy() {
    runtime=$1
    username=$2
    shift 2
    env HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/$runtime" \
        USER=zorvikbench USERNAME="$username" QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
        QT_LOGGING_RULES="zorvik.start.info=true" "$program" "$@"
}

run_copy run1 "$first_username" >"$work/first.out" 2>"$work/first.err" &
first=$!
second=
trap 'kill -KILL $first $second 2>/dev/null; wait 2>/dev/null' EXIT INT TERM

# The socket file is bound after the port, so once it is there both ways are open.
socket="$work/run1/zorvik-network-manager-zorvikbench.sock"
i=0
while [ ! -S "$socket" ] && [ $i -lt 400 ]; do
    if ! kill -0 $first 2>/dev/null; then
        echo "first_started=0"
        exit 0
    fi
    sleep 0.05
    i=$((i + 1))
done
[ -S "$socket" ] && echo "first_started=1" || echo "first_started=0"

start=$(date +%s%N)
run_copy "$second_runtime" "$second_username" --share-folder >"$work/second.out" 2>"$work/second.err" &
second=$!
# A second copy that missed the first runs on as a full copy; stop it so the answer comes back.
(sleep 15 && kill -KILL $second 2>/dev/null) &
watchdog=$!
wait $second
code=$?
kill $watchdog 2>/dev/null
end=$(date +%s%N)
echo "second_exit=$code"
echo "second_ms=$(((end - start) / 1000000))"

i=0
while ! grep -q "hand-off request:" "$work/first.err" && [ $i -lt 60 ]; do
    sleep 0.05
    i=$((i + 1))
done
kill -0 $first 2>/dev/null && echo "first_alive=1" || echo "first_alive=0"
