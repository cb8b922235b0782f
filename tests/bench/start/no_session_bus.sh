#!/bin/sh
# One real-network start of the program on an X display of its own with no session bus, meant to run as the first
# process of a fresh network, PID and mount namespace with its own /proc (unshare -n -p -f --mount-proc
# --kill-child), so its traffic stays inside, everything dies with this script and process listings show only
# what was started here.
#
#   no_session_bus.sh PROGRAM WORK_DIR
#
# Prints key=value lines: whether the program started, and how many bus programs (dbus-launch, dbus-daemon) ran
# while it ran and after it ended.
set -u
program=$1
work=$2

ip link set lo up || exit 3
mkdir -p "$work/home" "$work/config" "$work/run" || exit 3
chmod 700 "$work/run"

# The bus library starts a bus only for a program on an X display.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.err" &
xvfb=$!
pid=
trap 'kill -KILL $pid $xvfb 2>/dev/null; wait 2>/dev/null' EXIT INT TERM
i=0
while [ ! -s "$work/display" ] && [ $i -lt 1200 ]; do
    sleep 0.05
    i=$((i + 1))
done
[ -s "$work/display" ] || exit 4
display=":$(head -n 1 "$work/display")"

env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u APPDATA -u XDG_SESSION_TYPE \
    DISPLAY="$display" HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/run" \
    QT_QUICK_BACKEND=software "$program" --no-link >"$work/program.out" 2>"$work/program.err" &
pid=$!

# pgrep matches at most 15 characters of a name, so one pattern for both names would match nothing.
bus_programs() {
    echo $(($(pgrep -c -x dbus-launch) + $(pgrep -c -x dbus-daemon)))
}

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
# The tray and the accessibility bridge look for the bus while the window comes up.
sleep 2
kill -0 $pid 2>/dev/null && echo "started=1" || echo "started=0"
echo "bus_while_running=$(bus_programs)"
kill -TERM $pid
wait $pid
pid=
sleep 0.5
echo "bus_after_end=$(bus_programs)"
