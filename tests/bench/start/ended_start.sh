#!/bin/sh
# One real-network start of the program that an end signal ends, meant to run as the first process of a fresh
# network and PID namespace (unshare -n -p -f --kill-child), so its traffic stays inside and the program dies with
# this script.
#
#   ended_start.sh PROGRAM WORK_DIR SIGNAL WHEN [PROGRAM OPTIONS...]
#
# WHEN "start": the signal comes while the start is held in its first network snapshot, before the window shows (a
# stand-in `ip` first on PATH waits until this script lets it go, then runs the real one). WHEN "shown": it comes once
# the first-run steps have left their last marker. Prints key=value lines: how the program ended, and the first-run
# files it left (markers, the record of the files it made, the start-at-login entry, desktop and menu entries, their
# icons).
set -u
program=$1
work=$2
signal=$3
when=$4
shift 4

ip link set lo up || exit 3
real_ip=$(command -v ip) || exit 3
mkdir -p "$work/home" "$work/config" "$work/run" "$work/bin" "$work/hold" || exit 3
chmod 700 "$work/run"
cat >"$work/bin/ip" <<STANDIN
#!/bin/sh
i=0
if [ ! -e "$work/hold/go" ]; then
    : >"$work/hold/held"
    while [ ! -e "$work/hold/go" ] && [ \$i -lt 1200 ]; do sleep 0.05; i=\$((i + 1)); done
fi
exec "$real_ip" "\$@"
STANDIN
chmod 755 "$work/bin/ip"
[ "$when" = start ] || : >"$work/hold/go"

# A shell gives a program it starts in the background SIGINT ignored, and the program keeps an ignored signal so.
env -u APPDATA --default-signal=INT,HUP,TERM PATH="$work/bin:$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/home/.local/share" \
    XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
    "$program" "$@" >"$work/program.out" 2>"$work/program.err" &
pid=$!
trap 'kill -KILL $pid 2>/dev/null; wait 2>/dev/null' EXIT INT TERM

data="$work/config/Zorvik Network Manager"
if [ "$when" = start ]; then
    ready="$work/hold/held"
else
    ready="$data/panel-and-tray-offered"
fi
i=0
while [ ! -e "$ready" ] && [ $i -lt 1200 ]; do
    if ! kill -0 $pid 2>/dev/null; then
        echo "reached=0"
        exit 0
    fi
    sleep 0.05
    i=$((i + 1))
done
[ -e "$ready" ] && echo "reached=1" || echo "reached=0"
kill -s "$signal" $pid
: >"$work/hold/go"
wait $pid
echo "exit_code=$?"
pid=
markers=0
for marker in desktop-icons-offered panel-and-tray-offered shared-icons-tidied-2; do
    [ -e "$data/$marker" ] && markers=$((markers + 1))
done
echo "markers=$markers"
[ -e "$data/made-files" ] && echo "made_record=1" || echo "made_record=0"
[ -e "$work/config/autostart/zorvik-network-manager.desktop" ] && echo "autostart=1" || echo "autostart=0"
echo "desktop_entries=$(find "$work/home" "$work/config" -name '*.desktop' | wc -l)"
echo "entry_icons=$(find "$work/home" "$work/config" -name '*.png' | wc -l)"
