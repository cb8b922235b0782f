#!/bin/sh
# Runs a command where pkexec can reach a polkit authority: in a private mount namespace whose /run/dbus is a fresh
# tmpfs, with a system bus and polkitd of its own. The machine's own bus is never touched.
# Usage: run-with-polkit.sh COMMAND [ARGUMENT...]   (as root; needs unshare, dbus-daemon and polkitd)
set -eu

if [ "${ZORVIK_POLKIT_INSIDE:-}" != 1 ]; then
    ZORVIK_POLKIT_INSIDE=1 exec unshare -m --propagation private "$0" "$@"
fi

polkitd=/usr/lib/polkit-1/polkitd
[ -x "$polkitd" ] || polkitd=/usr/libexec/polkitd
mount -t tmpfs -o mode=0755 tmpfs /run/dbus

bus_pid=
authority_pid=
stop() {
    [ -n "$authority_pid" ] && kill "$authority_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    wait 2>/dev/null || true
}
trap stop EXIT INT TERM

dbus-daemon --system --nofork --nopidfile >/dev/null 2>&1 &
bus_pid=$!
i=0
while [ ! -S /run/dbus/system_bus_socket ]; do
    i=$((i + 1))
    [ "$i" -gt 1200 ] && { echo "no system bus" >&2; exit 125; }
    sleep 0.05
done
"$polkitd" --no-debug >/dev/null 2>&1 &
authority_pid=$!
i=0
until dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.PolicyKit1 2>/dev/null | grep -q true; do
    i=$((i + 1))
    [ "$i" -gt 1200 ] && { echo "no polkit authority" >&2; exit 125; }
    sleep 0.05
done

set +e
"$@"
status=$?
exit "$status"
