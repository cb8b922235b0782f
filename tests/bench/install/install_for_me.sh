#!/bin/sh
# Inside a network namespace of its own: "--install-for-me", then the installed copy it started is found by its
# path and ended by its process id.
program="$1"
root="$2"
export HOME="$root/home" APPDATA="$root/appdata" LOCALAPPDATA="$root/local" XDG_CONFIG_HOME="$root/config"
export XDG_DATA_HOME="$root/data" QT_QPA_PLATFORM=offscreen
unset ProgramFiles
mkdir -p "$HOME" "$APPDATA"
ip link set lo up 2>/dev/null
"$program" --install-for-me >"$root/out.txt" 2>"$root/err.txt"
echo "exit=$?"
installed="$LOCALAPPDATA/Programs/Zorvik Network Manager/zorvik-network-manager.exe"
pid=""
# Looked for as long as a loaded machine may take to start it; "-ef" compares files without a process a look.
until=$(($(date +%s) + 180))
while [ -z "$pid" ] && [ "$(date +%s)" -lt "$until" ]; do
    for entry in /proc/[0-9]*; do
        if [ "$entry/exe" -ef "$installed" ]; then
            pid="${entry#/proc/}"
        fi
    done
    [ -n "$pid" ] || sleep 0.1
done
if [ -n "$pid" ]; then
    echo "found=1"
    kill "$pid" && echo "ended=1"
else
    echo "found=0"
fi
