#!/usr/bin/env bash
# The walk of one pasted file: one small file cut and pasted through the transfer list as the shares window pastes it,
# from a real share into a local folder and back up (samba_transfer_benchmark.cpp's "small_picked_move_down" and
# "small_picked_move_up", with the folder holding that one file). For each way it prints every smbclient run and each
# command it was sent (through a smbclient that notes them, put first on PATH; the conversation's "lcd" end markers and
# the line of blanks after each write left out), and the program's source files the paste passed through on its thread
# (callgrind, from `run_paste` in). The server is the Samba bench (tests/bench/samba) inside a mount and network
# namespace of this script's own. Needs root and valgrind; run it under the bench lock:
#   flock -o /tmp/zorvik-bench.lock paste_walk.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: paste_walk.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" && pwd)
sources=$(cd "$here/../../src" && pwd)
exec unshare -m -n bash -s "$build" "$here/../bench/samba/samba.sh" "$sources" <<'INNER'
set -euo pipefail
build=$1
samba=$2
sources=$3
dir=$(mktemp -d /tmp/zorvik-paste-walk.XXXXXX)
# The server reaches the shares as the guest account, through this folder.
chmod 0755 "$dir"
trap 'bash "$samba" down "$dir/bench" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
bash "$samba" up "$dir/bench" >/dev/null
public=$dir/bench/public
log=$dir/smbclient.log
real=$(command -v smbclient)
mkdir -p "$dir/bin"
# Notes the run's arguments and every command line it reads, then becomes the real smbclient.
cat >"$dir/bin/smbclient" <<WRAP
#!/usr/bin/env bash
{ printf 'run:'; printf ' %q' "\$@"; echo; } >>"$log"
exec "$real" "\$@" < <(while IFS= read -r command; do printf '    %s\n' "\$command" >>"$log"; printf '%s\n' "\$command"; done 2>/dev/null)
WRAP
chmod +x "$dir/bin/smbclient"
head -c 4096 /dev/urandom >"$dir/note.txt"

walk() {
    local case=$1 moved=$2 arrived=$3
    rm -rf "${public:?}"/* "$dir/local"
    mkdir -p "$public/small" "$public/up" "$dir/local/small" "$dir/local/down"
    cp "$dir/note.txt" "$public/small/"
    cp "$dir/note.txt" "$dir/local/small/"
    chmod -R a+rwX "$public"
    : >"$log"
    (cd "$dir" && PATH=$dir/bin:$PATH ZORVIK_SAMBA_ADDRESS=127.0.0.2 ZORVIK_TRANSFER_LOCAL=$dir/local \
        valgrind --tool=callgrind --toggle-collect='*run_paste*' --callgrind-out-file="$dir/walk.out" \
        "$build/tests/zorvik_benchmarks" --benchmark_filter="samba_transfer/$case/" \
        >"$dir/bench.txt" 2>"$dir/valgrind.txt") || true
    echo "== $case"
    if [ -e "$moved" ] || ! cmp -s "$dir/note.txt" "$arrived"; then
        echo "the file did not move whole:"
        cat "$dir/bench.txt"
        return 1
    fi
    grep -v -e '^    lcd /dev/null/' -e '^ *$' "$log" >"$dir/sent.txt"
    cat "$dir/sent.txt"
    echo "$(grep -c '^run:' "$dir/sent.txt") smbclient runs, $(grep -c '^    ' "$dir/sent.txt" || true) commands" \
        "in conversations, $(grep -cE '^    ls( |$)' "$dir/sent.txt" || true) of them listings"
    callgrind_annotate --inclusive=yes --threshold=100 "$dir/walk.out" 2>/dev/null \
        | grep -oE "$sources/[^:]+\.(cpp|h)" | sed "s#^$sources/##" | sort -u >"$dir/files.txt"
    echo "$(grep -c . "$dir/files.txt") source files passed:" $(cat "$dir/files.txt")
}

walk small_picked_move_down "$public/small/note.txt" "$dir/local/down/note.txt"
walk small_picked_move_up "$dir/local/small/note.txt" "$public/up/note.txt"
INNER
