#!/bin/sh
# Two copies of the program in the real-network mode, meant to run as the first process of a fresh network and PID
# namespace (unshare -n -p -f --kill-child), so the program's network traffic stays inside and every copy dies with
# this script.
#
#   two_copies.sh PROGRAM WORK_DIR FIRST_USERNAME SECOND_USERNAME SECOND_RUNTIME(run1|run2) SECOND_USER(same|other)
#
# The first copy runs as this user with XDG_RUNTIME_DIR=WORK_DIR/run1 and waits; the second starts with
# --share-folder, as this user or as user 65534 (who gets run2, its own home and its own config folder). When the
# second does not hand off but runs as a copy of its own, a third start with the second's identity hands its
# request to it. Prints key=value lines; each copy's standard error is left in WORK_DIR/<first|second|third>.err.
set -u
program=$1
work=$2
first_username=$3
second_username=$4
second_runtime=$5
second_user=$6

ip link set lo up || exit 3
mkdir -p "$work/home" "$work/config" "$work/home2" "$work/config2" "$work/run1" "$work/run2" || exit 3
chmod 700 "$work/run1" "$work/run2"
if [ "$second_user" = other ]; then
    # The other user may pass through the work folder but owns only its own folders.
    chmod 711 "$work"
    chown 65534:65534 "$work/home2" "$work/config2" "$work/run2" || exit 3
fi

run_copy() {
    who=$1
    runtime=$2
    username=$3
    shift 3
    if [ "$who" = other ]; then
        as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
        home="$work/home2"
        config="$work/config2"
    else
        as_user=""
        home="$work/home"
        config="$work/config"
    fi
    $as_user env -u APPDATA HOME="$home" XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$home/.local/share" \
        XDG_RUNTIME_DIR="$work/$runtime" USER=zorvikbench \
        USERNAME="$username" QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
        QT_LOGGING_RULES="zorvik.start.info=true" "$program" --no-link "$@"
}

run_copy same run1 "$first_username" >"$work/first.out" 2>"$work/first.err" &
first=$!
second=
trap 'kill -KILL $first $second 2>/dev/null; wait 2>/dev/null' EXIT INT TERM

wait_for_socket() {
    i=0
    while [ ! -S "$1" ] && [ $i -lt 1200 ]; do
        kill -0 "$2" 2>/dev/null || return 1
        sleep 0.05
        i=$((i + 1))
    done
    [ -S "$1" ]
}

if wait_for_socket "$work/run1/zorvik-network-manager-zorvikbench.sock" $first; then
    echo "first_started=1"
else
    echo "first_started=0"
    exit 0
fi

start=$(date +%s%N)
run_copy "$second_user" "$second_runtime" "$second_username" --share-folder >"$work/second.out" \
    2>"$work/second.err" &
second=$!
if [ "$second_runtime" = run2 ]; then
    # A copy of its own listens in its own folder; one that handed off ends without ever listening.
    if wait_for_socket "$work/run2/zorvik-network-manager-zorvikbench.sock" $second; then
        echo "second_own_copy=1"
        run_copy "$second_user" run2 "$second_username" --share-folder >"$work/third.out" 2>"$work/third.err"
        echo "third_exit=$?"
        i=0
        while ! grep -q "hand-off request:" "$work/second.err" && [ $i -lt 1200 ]; do
            sleep 0.05
            i=$((i + 1))
        done
        grep -q "hand-off request: share" "$work/second.err" && echo "second_got_share=1" || echo "second_got_share=0"
    else
        echo "second_own_copy=0"
    fi
else
    # A second copy that missed the first runs on as a full copy; stop it so the answer comes back.
    # Its sleep goes with it: a watchdog stopped early leaves no sleep behind.
    (
        sleep 60 &
        sleeper=$!
        trap 'kill $sleeper 2>/dev/null; exit 0' TERM
        wait $sleeper && kill -KILL $second 2>/dev/null
    ) &
    watchdog=$!
    wait $second
    code=$?
    kill $watchdog 2>/dev/null
    end=$(date +%s%N)
    echo "second_exit=$code"
    echo "second_ms=$(((end - start) / 1000000))"
    i=0
    while ! grep -q "hand-off request:" "$work/first.err" && [ $i -lt 1200 ]; do
        sleep 0.05
        i=$((i + 1))
    done
fi

# Time for a request that did reach the first copy to show in its log.
sleep 0.5
kill -0 $first 2>/dev/null && echo "first_alive=1" || echo "first_alive=0"
grep -q "hand-off request:" "$work/first.err" && echo "first_got_request=1" || echo "first_got_request=0"
