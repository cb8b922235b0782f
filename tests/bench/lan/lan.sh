#!/usr/bin/env bash
# The LAN bench: a small home network made of network namespaces, for running the program or a test against real
# sockets without any traffic leaving this machine. Needs root.
#
#   lan.sh up [--device SPEC]...           make a bench, print "id=ID"; the caller owns it until "down"
#   lan.sh run ID COMMAND...               run COMMAND in the bench's host namespace (10.77.0.10)
#   lan.sh exec ID NAME COMMAND...         run COMMAND in the namespace of one member (router, host, d1, ...)
#   lan.sh down ID                         remove everything the bench made
#   lan.sh session [--device SPEC]... -- COMMAND...
#                                          up, run COMMAND in the host namespace, down (always); COMMAND's exit code
#   lan.sh devices                         print the default members: NAME ADDRESS MAC SERVICES
#   lan.sh sweep                           remove benches whose owner process has ended
#
# Layout: one bridge inside the router namespace carries 10.77.0.0/24; the router (10.77.0.1) is every member's
# default gateway and has no way out (no uplink, no forwarding), so nothing reaches an address that is not ours. Each
# other member is a namespace on a veth port of that bridge, with a fixed MAC and optional responders. A SPEC is
# NAME,ADDRESS,MAC,SERVICES where SERVICES is "-" or kinds joined by "+", e.g. http:80+udp:9999 (kinds: see
# responder.py). Names carry a
# per-run id (zlan-ID-NAME), so benches of parallel runs never meet.
set -euo pipefail
shopt -s inherit_errexit

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
state_root="${ZORVIK_LAN_STATE:-/run/zorvik-lan}"
subnet_prefix="10.77.0"
router_address="$subnet_prefix.1"
host_address="$subnet_prefix.10"

# NAME ADDRESS MAC SERVICES. One locally administered MAC (0a:...) and some with real maker prefixes.
default_members=(
    "router $router_address 00:1b:63:77:00:01 http:80"
    "host $host_address 02:77:00:00:00:10 -"
    "d1 $subnet_prefix.21 00:1b:63:00:00:21 http:80"
    "d2 $subnet_prefix.22 b8:27:eb:00:00:22 http:8080+udp:9999"
    "d3 $subnet_prefix.23 0a:77:00:00:00:23 udp:9999"
)

die() {
    echo "lan.sh: $*" >&2
    exit 1
}

namespace_of() {
    echo "zlan-$1-$2"
}

check_id() {
    [[ "$1" =~ ^[0-9a-f]{8}$ ]] || die "not a bench id: $1"
}

check_root() {
    [ "$(id -u)" -eq 0 ] || die "needs root to make network namespaces"
    command -v ip >/dev/null || die "needs ip (iproute2)"
}

bench_namespaces() {
    ip netns list 2>/dev/null | awk '{print $1}' | grep -E "^zlan-$1-" || true
}

# Ends the processes inside one of our namespaces (responders, commands), then removes the namespace.
remove_namespace() {
    local ns=$1 pids
    pids=$(ip netns pids "$ns" 2>/dev/null || true)
    if [ -n "$pids" ]; then
        kill -TERM $pids 2>/dev/null || true
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            pids=$(ip netns pids "$ns" 2>/dev/null || true)
            [ -z "$pids" ] && break
            sleep 0.05
        done
        [ -n "$pids" ] && kill -KILL $pids 2>/dev/null || true
    fi
    ip netns del "$ns" 2>/dev/null || true
    rm -rf "/etc/netns/$ns"
}

bench_down() {
    local id=$1 ns
    for ns in $(bench_namespaces "$id"); do
        remove_namespace "$ns"
    done
    rm -rf "${state_root:?}/$id"
}

sweep() {
    local dir id owner
    [ -d "$state_root" ] || return 0
    for dir in "$state_root"/*/; do
        [ -d "$dir" ] || continue
        id=$(basename "$dir")
        [[ "$id" =~ ^[0-9a-f]{8}$ ]] || continue
        # No owner file yet: a bench being made right now.
        owner=$(cat "$dir/owner" 2>/dev/null) || continue
        if [[ "$owner" =~ ^[1-9][0-9]*$ ]] && kill -0 "$owner" 2>/dev/null; then
            continue
        fi
        bench_down "$id"
    done
}

parse_member() {
    local spec=$1 name address mac services
    IFS=' ' read -r name address mac services <<<"$spec"
    [[ "$name" =~ ^[a-z][a-z0-9]{0,11}$ ]] || die "bad member name: $name"
    [[ "$address" =~ ^10\.77\.0\.([0-9]{1,3})$ ]] && [ "${BASH_REMATCH[1]}" -ge 2 ] && [ "${BASH_REMATCH[1]}" -le 254 ] \
        || [ "$name" = router ] || die "address of $name must be in 10.77.0.2-254: $address"
    [[ "$mac" =~ ^[0-9a-f]{2}(:[0-9a-f]{2}){5}$ ]] || die "bad MAC for $name: $mac"
    local kinds="http|udp|web|tcp|mdns|nbns|dns"
    [[ "$services" =~ ^(-|($kinds):[0-9]{1,5}(\+($kinds):[0-9]{1,5})*)$ ]] || die "bad services for $name: $services"
}

start_responders() {
    local id=$1 name=$2 address=$3 services=$4 dir=$5 service kind port ns python
    [ "$services" = "-" ] && return 0
    # Debian's own interpreter first: it starts in a fraction of the time of a wrapper found earlier on PATH.
    python=/usr/bin/python3
    [ -x "$python" ] || python=$(command -v python3) || die "needs python3 for the responders"
    ns=$(namespace_of "$id" "$name")
    for service in ${services//+/ }; do
        kind=${service%%:*}
        port=${service##*:}
        ip netns exec "$ns" "$python" "$here/responder.py" "$kind" "$address" "$port" "$name" \
            "$dir/ready-$name-$kind-$port" >"$dir/responder-$name-$kind-$port.log" 2>&1 </dev/null &
        echo "$dir/ready-$name-$kind-$port" >>"$dir/waiting"
    done
}

# Waits until every responder is ready; a minute at most, as long as a busy machine may take to start them all.
wait_for_responders() {
    local dir=$1 file until=$((SECONDS + 60))
    [ -f "$dir/waiting" ] || return 0
    while [ $SECONDS -lt $until ]; do
        local all=1
        while read -r file; do
            [ -e "$file" ] || all=0
        done <"$dir/waiting"
        [ $all -eq 1 ] && return 0
        sleep 0.025
    done
    die "responders did not start: $(cat "$dir"/responder-*.log 2>/dev/null)"
}

bench_up() {
    local owner=$1
    shift
    local -a members=("$@")
    [ ${#members[@]} -gt 0 ] || members=("${default_members[@]}")
    check_root
    sweep

    local id dir router spec name address mac services ns port
    local have_router=0 have_host=0
    for spec in "${members[@]}"; do
        parse_member "$spec"
        read -r name _ <<<"$spec"
        [ "$name" = router ] && have_router=1
        [ "$name" = host ] && have_host=1
    done
    [ $have_router -eq 1 ] || members=("${default_members[0]}" "${members[@]}")
    [ $have_host -eq 1 ] || members=("${members[@]}" "${default_members[1]}")

    id=$(od -An -N4 -tx1 /dev/urandom | tr -d ' \n')
    dir="$state_root/$id"
    mkdir -p "$dir"
    chmod 700 "$state_root" "$dir"
    echo "$owner" >"$dir/owner"
    echo "lan.sh: making bench $id" >&2
    # Whatever goes wrong from here on, nothing of this bench stays behind.
    trap "bench_down $id" EXIT

    # One ip process per namespace (ip -batch): on a busy machine each process start costs more than its work.
    router=$(namespace_of "$id" router)
    local root_batch="" router_batch="" member_batch
    for spec in "${members[@]}"; do
        read -r name address mac services <<<"$spec"
        ns=$(namespace_of "$id" "$name")
        root_batch+="netns add $ns"$'\n'
        # The program reads resolv.conf; inside the bench it names the router, never a real server.
        mkdir -p "/etc/netns/$ns"
        echo "nameserver $router_address" >"/etc/netns/$ns/resolv.conf"
        if [ "$name" = router ]; then
            router_batch="link set lo up
link add br0 address $mac type bridge forward_delay 0 stp_state 0
addr add $router_address/24 dev br0
link set br0 up
$router_batch"
        else
            router_batch+="link add p$name type veth peer name eth0 netns $ns
link set p$name master br0 up
"
        fi
        echo "$name $address $mac $services" >>"$dir/members"
    done
    ip -batch - <<<"$root_batch"
    ip -n "$router" -batch - <<<"$router_batch"
    for spec in "${members[@]}"; do
        read -r name address mac services <<<"$spec"
        [ "$name" = router ] && continue
        member_batch="link set lo up
link set eth0 address $mac
addr add $address/24 dev eth0
link set eth0 up
route add default via $router_address"
        ip -n "$(namespace_of "$id" "$name")" -batch - <<<"$member_batch"
    done
    for spec in "${members[@]}"; do
        read -r name address mac services <<<"$spec"
        start_responders "$id" "$name" "$address" "$services" "$dir"
    done
    wait_for_responders "$dir"
    trap - EXIT
    echo "id=$id"
}

main() {
    local command=${1:-}
    [ $# -gt 0 ] && shift
    case "$command" in
    up)
        local -a members=()
        while [ $# -gt 0 ]; do
            [ "$1" = --device ] && [ $# -ge 2 ] || die "usage: lan.sh up [--device NAME,ADDRESS,MAC,SERVICES]..."
            members+=("${2//,/ }")
            shift 2
        done
        bench_up "${ZORVIK_LAN_OWNER:-$PPID}" "${members[@]}"
        ;;
    run)
        [ $# -ge 2 ] || die "usage: lan.sh run ID COMMAND..."
        check_id "$1"
        local ns
        ns=$(namespace_of "$1" host)
        shift
        exec ip netns exec "$ns" "$@"
        ;;
    exec)
        [ $# -ge 3 ] || die "usage: lan.sh exec ID NAME COMMAND..."
        check_id "$1"
        [[ "$2" =~ ^[a-z][a-z0-9]{0,11}$ ]] || die "bad member name: $2"
        local ns
        ns=$(namespace_of "$1" "$2")
        shift 2
        exec ip netns exec "$ns" "$@"
        ;;
    down)
        [ $# -eq 1 ] || die "usage: lan.sh down ID"
        check_id "$1"
        check_root
        bench_down "$1"
        ;;
    session)
        local -a members=()
        while [ $# -gt 0 ] && [ "$1" != -- ]; do
            [ "$1" = --device ] && [ $# -ge 2 ] || die "usage: lan.sh session [--device SPEC]... -- COMMAND..."
            members+=("${2//,/ }")
            shift 2
        done
        [ "${1:-}" = -- ] && [ $# -ge 2 ] || die "usage: lan.sh session [--device SPEC]... -- COMMAND..."
        shift
        local out id code=0
        out=$(bench_up $$ "${members[@]}")
        id=${out#id=}
        trap "bench_down $id" EXIT
        trap 'exit 130' INT
        trap 'exit 143' TERM
        ip netns exec "$(namespace_of "$id" host)" "$@" || code=$?
        exit $code
        ;;
    devices)
        printf '%s\n' "${default_members[@]}"
        ;;
    sweep)
        check_root
        sweep
        ;;
    *)
        die "usage: lan.sh up|run|exec|down|session|devices|sweep (see the top of this script)"
        ;;
    esac
}

main "$@"
