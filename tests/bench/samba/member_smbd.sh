#!/bin/bash
# smbd for one member of the LAN bench, run inside that member's network namespace (lan.sh exec ID NAME ...):
#   member_smbd.sh <address> <folder>   serves the share Music (open to guests) on <address> alone; every state
#                                       file under <folder>; prints smbd's process id once port 445 answers.
# Nothing outside the bench ever reaches it; lan.sh down ends it with the namespace.
set -eu
export PATH="$PATH:/usr/sbin:/sbin"
address=$1
dir=$2
mkdir -p "$dir/state" "$dir/private" "$dir/ncalrpc" "$dir/music/Albums"
chmod 0755 "$dir" "$dir/music" "$dir/music/Albums"
echo "la la" > "$dir/music/Albums/song.txt"
chmod 0644 "$dir/music/Albums/song.txt"
cat > "$dir/smb.conf" <<CONF
[global]
    server role = standalone server
    interfaces = $address/24
    bind interfaces only = yes
    disable netbios = yes
    smb ports = 445
    map to guest = Bad User
    guest account = nobody
    pid directory = $dir/state
    lock directory = $dir/state
    state directory = $dir/state
    cache directory = $dir/state
    private dir = $dir/private
    ncalrpc dir = $dir/ncalrpc
    log file = $dir/state/log.%m
    load printers = no
    printing = bsd
    printcap name = /dev/null
    disable spoolss = yes
[Music]
    path = $dir/music
    guest ok = yes
    read only = yes
CONF
# A session of its own: smbd signals its whole process group when it stops.
setsid smbd --foreground --no-process-group -s "$dir/smb.conf" >"$dir/state/smbd.out" 2>&1 </dev/null &
echo $! >"$dir/state/smbd.id"
tries=0
until (exec 3<>"/dev/tcp/$address/445") 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 600 ] || { cat "$dir/state/smbd.out" >&2; exit 1; }
    sleep 0.1
done
cat "$dir/state/smbd.id"
