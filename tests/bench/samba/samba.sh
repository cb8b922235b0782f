#!/bin/bash
# The Samba bench inside a mount and network namespace of its own (unshare -m -n, already entered):
#   samba.sh up <folder>    private /etc, loopback up, 127.0.0.2 serves Public, ReadOnly and Private (user
#                           zorvikbench) and the user shares of `net usershare`, 127.0.0.3 refuses, 127.0.0.4 drops
#                           port 445; prints smbd's process id. With ZORVIK_SAMBA_SMALL_SHARE=1 it serves Small too
#                           (guests may write, on a tmpfs of 3 MB: a disk that fills up).
#   samba.sh down <folder>  stops smbd (by its process id), removes the drop rule and unmounts Small.
# Nothing here is ever reachable from outside the namespace.
set -eu
export PATH="$PATH:/usr/sbin:/sbin"
# Only in a namespace that holds loopback alone.
[ "$(ip -o link | wc -l)" = 1 ]
action=$1
dir=$2

case "$action" in
up)
    mkdir -p "$dir"
    # Account tools replace /etc/passwd by renaming, which fails on a single bind-mounted file: the whole /etc.
    mount --make-rprivate /
    cp -a /etc "$dir/etc"
    mount --bind "$dir/etc" /etc
    for state in /var/lib/samba /var/cache/samba /run/samba /var/log/samba; do
        mkdir -p "$state"
        mount -t tmpfs tmpfs "$state"
    done
    mkdir -p /var/lib/samba/private
    # User shares as a desktop has them, so `net usershare` works as root in the namespace.
    getent group sambashare >/dev/null 2>&1 || groupadd -r sambashare
    mkdir -p /var/lib/samba/usershares
    chown root:sambashare /var/lib/samba/usershares
    chmod 1770 /var/lib/samba/usershares
    ip link set lo up
    for a in 2 3 4; do ip addr add 127.0.0.$a/8 dev lo 2>/dev/null || true; done
    nft add table inet zorvikbench
    nft add chain inet zorvikbench out '{ type filter hook output priority 0; }'
    nft add rule inet zorvikbench out ip daddr 127.0.0.4 tcp dport 445 drop
    useradd -M -s /usr/sbin/nologin zorvikbench
    mkdir -p "$dir/public" "$dir/readonly" "$dir/private" "$dir/state"
    chmod 0777 "$dir/public"
    chown zorvikbench "$dir/private"
    echo "read me" > "$dir/readonly/readme.txt"
    # The namespace's own /etc/samba/smb.conf, so smbd, net and smbpasswd all read this one file.
    mkdir -p /etc/samba
    cat > /etc/samba/smb.conf <<CONF
[global]
    server role = standalone server
    interfaces = 127.0.0.2/8
    bind interfaces only = yes
    disable netbios = yes
    smb ports = 445
    map to guest = Bad User
    guest account = nobody
    pid directory = $dir/state
    lock directory = $dir/state
    state directory = $dir/state
    cache directory = $dir/state
    log file = $dir/state/log.%m
    load printers = no
    printing = bsd
    printcap name = /dev/null
    disable spoolss = yes
    usershare path = /var/lib/samba/usershares
    usershare max shares = 100
    usershare allow guests = yes
    usershare owner only = no
[Public]
    path = $dir/public
    guest ok = yes
    read only = no
    create mask = 0666
    directory mask = 0777
[ReadOnly]
    path = $dir/readonly
    guest ok = yes
    read only = yes
[Private]
    path = $dir/private
    valid users = zorvikbench
    read only = no
CONF
    if [ "${ZORVIK_SAMBA_SMALL_SHARE:-}" = 1 ]; then
        mkdir -p "$dir/small"
        # Private to the namespace's mounts: gone with it.
        mount -t tmpfs -o size=3m,mode=0777 tmpfs "$dir/small"
        cat >> /etc/samba/smb.conf <<CONF
[Small]
    path = $dir/small
    guest ok = yes
    read only = no
    create mask = 0666
    directory mask = 0777
CONF
    fi
    printf 'bench-pass-7\nbench-pass-7\n' | smbpasswd -s -a zorvikbench >/dev/null
    # A session of its own: smbd signals its whole process group when it stops, which must not reach the caller.
    setsid smbd --foreground --no-process-group -s /etc/samba/smb.conf >"$dir/state/smbd.out" 2>&1 &
    echo $! > "$dir/state/smbd.id"
    tries=0
    until (exec 3<>/dev/tcp/127.0.0.2/445) 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -lt 600 ] || { cat "$dir/state/smbd.out" >&2; exit 1; }
        sleep 0.1
    done
    cat "$dir/state/smbd.id"
    ;;
down)
    if [ -f "$dir/state/smbd.id" ]; then
        pid=$(cat "$dir/state/smbd.id")
        # smbd's own children (one per connection) first, by their parent's list, then smbd itself.
        for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do kill "$child" 2>/dev/null || true; done
        kill "$pid" 2>/dev/null || true
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    fi
    nft delete table inet zorvikbench 2>/dev/null || true
    umount "$dir/small" 2>/dev/null || true
    ;;
esac
