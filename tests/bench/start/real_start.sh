#!/bin/sh
# One real-network start of the program, meant to run as the first process of a fresh network and PID namespace
# (unshare -n -p -f --kill-child), so its traffic stays inside and the program dies with this script.
#
#   real_start.sh PROGRAM WORK_DIR [PROGRAM OPTIONS...]
#
# Waits until the first-run steps have run, then prints key=value lines about the data folder, the start-at-login
# entry and the Link port.
set -u
program=$1
work=$2
shift 2

ip link set lo up || exit 3
mkdir -p "$work/home" "$work/config" "$work/run" || exit 3
chmod 700 "$work/run"

env -u APPDATA HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/run" \
    QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$program" "$@" >"$work/program.out" 2>"$work/program.err" &
pid=$!
trap 'kill -KILL $pid 2>/dev/null; wait 2>/dev/null' EXIT INT TERM

data="$work/config/Zorvik Network Manager"
i=0
while [ ! -e "$data/panel-and-tray-offered" ] && [ $i -lt 1200 ]; do
    if ! kill -0 $pid 2>/dev/null; then
        echo "started=0"
        exit 0
    fi
    sleep 0.05
    i=$((i + 1))
done
# The Link server starts before the job of the first-run steps, whose last step leaves the marker: by now it
# listens if it ever will.
echo "started=1"
[ -e "$data/desktop-icons-offered" ] && echo "icons_marker=1" || echo "icons_marker=0"
[ -e "$data/panel-and-tray-offered" ] && echo "login_marker=1" || echo "login_marker=0"
[ -e "$data/shared-icons-tidied-2" ] && echo "tidy_marker=1" || echo "tidy_marker=0"
echo "data_mode=$(stat -c %a "$data")"
autostart="$work/config/autostart/zorvik-network-manager.desktop"
[ -e "$autostart" ] && echo "autostart=1" || echo "autostart=0"
if bash -c 'exec 3<>/dev/tcp/127.0.0.1/47321' 2>/dev/null; then echo "link_port=1"; else echo "link_port=0"; fi
