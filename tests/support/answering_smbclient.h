#pragma once

#include "support/scoped_env.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace test
{

/// Stands in for smbclient, in a conversation (commands on standard input) or for one command ("-c"), on a
/// server folder $ZORVIK_FAKE_SERVER: "get", "reget", "put", "rename", "del", "mkdir", "rmdir", "deltree" and "ls"
/// (of a mask) work as smbclient's do and answer in its words (with $ZORVIK_FAKE_LIST_DENIED set, every "ls" is
/// refused, as a drop box's folder refuses a guest); an item whose name begins with "gone" is not there, and its
/// command reports so; a local file that begins with "cut" arrives cut short, with no word of it, as smbclient sends a
/// file that shrank under it; one that begins with "drop" arrives cut short as the connection breaks, after which every
/// command fails. "ls" without a mask lists the whole folder, names that begin with a dot too, as the window's listing
/// asks; while a file "refuse-removals" lies beside the server folder, "del" and "deltree" are denied, as by a server
/// that still holds the file open; while a file "hold-removals" lies there, they get no answer until that file, the
/// server folder or the program that started the stand-in goes (the wait runs in a subshell, reaped only at its end, so
/// the stand-in's counts stay still like a silent server's). With $ZORVIK_FAKE_MOST_CONVERSATIONS set, a conversation
/// past that many is refused at its start, as by a server that lets so many connections in. Every command is added to
/// the file "commands" beside the server folder, and then takes $ZORVIK_FAKE_DELAY seconds when that is set; every run
/// adds its one command, or "conversation", to the file "runs" there, and every command also goes to "commands-by"
/// after the process id of the stand-in that ran it. With $ZORVIK_FAKE_SWAP_AT and
/// $ZORVIK_FAKE_SWAP_TO set, every "put" first puts a link to the second in place of the first, as another program may
/// between the check of a local file and its send. The server folder stands for every share and folder, yet a folder
/// made there is one: a "cd" (or "-D") goes down into each folder of its path that is there and stays put for one that
/// is not, and a "rename" takes a source in such a folder ("made\name") to the folder it stands in; a rename to a name
/// taken fails. Lines are written with printf: the echo of some shells reads backslashes in them.
inline constexpr const char* answering_smbclient = R"sh(#!/bin/sh
server="$ZORVIK_FAKE_SERVER"
here="$server"
# Stands in the folders of the path $1 (split at slashes or backslashes) that are there.
go_to() {
    here="$server"
    for part in $(printf '%s' "$1" | tr '\\/' '  '); do
        if [ -d "$here/$part" ]; then here="$here/$part"; fi
    done
}
missing() {
    case "$1" in listing) status=NT_STATUS_NO_SUCH_FILE ;; *) status=NT_STATUS_OBJECT_NAME_NOT_FOUND ;; esac
    printf '%s \\%s\n' "$status $1" "$2"
    failed=1
}
run() {
    printf '%s\n' "$*" >> "$server/../commands"
    printf '%s %s\n' "$$" "$*" >> "$server/../commands-by"
    if [ -n "$ZORVIK_FAKE_DELAY" ]; then sleep "$ZORVIK_FAKE_DELAY"; fi
    if [ -n "$dead" ]; then printf 'NT_STATUS_CONNECTION_DISCONNECTED doing %s\n' "$1"; failed=1; return; fi
    case "$1" in
        get|reget) case "$2" in gone*) missing "opening remote file" "$2"; return ;; esac
             # "reget" goes on from the local file's end.
             if [ "$1" = reget ] && [ -e "$3" ]; then tail -c +$(($(wc -c < "$3") + 1)) "$here/$2" >> "$3"
             else cat "$here/$2" > "$3"; fi
             printf 'getting file \\%s of size %s as %s\n' "$2" "$(wc -c < "$here/$2")" "$3" ;;
        put) case "$3" in gone*) missing "opening remote file" "$3"; return ;; esac
             if [ -n "$ZORVIK_FAKE_SWAP_AT" ]; then
                 rm -f "$ZORVIK_FAKE_SWAP_AT"
                 ln -s "$ZORVIK_FAKE_SWAP_TO" "$ZORVIK_FAKE_SWAP_AT"
             fi
             case "$(head -c 4 "$2")" in
                 cut*) head -c 2 "$2" > "$here/$3" ;;
                 drop) head -c 2 "$2" > "$here/$3"
                       printf 'cli_push returned NT_STATUS_IO_TIMEOUT\n'
                       printf 'NT_STATUS_INVALID_NETWORK_RESPONSE closing remote file \\%s\n' "$3"
                       dead=1; failed=1; return ;;
                 *) cat "$2" > "$here/$3" ;;
             esac
             printf 'putting file %s as \\%s (1.0 kb/s) (average 1.0 kb/s)\n' "$2" "$3" ;;
        ls) if [ -n "$ZORVIK_FAKE_LIST_DENIED" ]; then
                printf 'NT_STATUS_ACCESS_DENIED listing \\%s\n' "$2"; failed=1; return
            fi
            listed=0
            mask="$2"
            if [ -n "$mask" ]; then set -- "$here"/$mask; else set -- "$here"/* "$here"/.[!.]*; fi
            for file in "$@"; do
                [ -f "$file" ] || continue
                printf '  %s                A %s  Mon Dec 14 10:00:00 2026\n' "${file##*/}" "$(wc -c < "$file")"
                listed=1
            done
            if [ $listed = 0 ]; then missing "listing" "$mask"; fi ;;
        rename) case "$2" in gone*) missing "renaming files" "$2"; return ;; esac
                from="$(printf '%s' "$2" | tr '\\' '/')"
                if [ -e "$here/$3" ]; then
                    printf 'NT_STATUS_OBJECT_NAME_COLLISION renaming files \\%s -> \\%s\n' "$2" "$3"
                    failed=1; return
                fi
                mv "$here/$from" "$here/$3" ;;
        mkdir) if ! mkdir "$here/$2" 2>/dev/null; then
                   printf 'NT_STATUS_OBJECT_NAME_COLLISION making remote directory \\%s\n' "$2"; failed=1
               fi ;;
        rmdir) if ! rmdir "$here/$2" 2>/dev/null; then
                   printf 'NT_STATUS_DIRECTORY_NOT_EMPTY removing remote directory file \\%s\n' "$2"; failed=1
               fi ;;
        del|deltree) case "$2" in gone*) missing "deleting remote file" "$2"; return ;; esac
             if [ -e "$server/../hold-removals" ]; then
                 (while [ -e "$server/../hold-removals" ] && [ -d "$server" ] && kill -0 "$PPID" 2>/dev/null; do
                     sleep 0.05
                 done) &
                 wait $!
             fi
             if [ -e "$server/../refuse-removals" ]; then
                 printf 'NT_STATUS_ACCESS_DENIED deleting remote file \\%s\n' "$2"; failed=1; return
             fi
             if [ "$1" = deltree ]; then rm -rf "$here/$2"; else rm "$here/$2"; fi ;;
    esac
}
command=
while [ $# -gt 0 ]; do
    if [ "$1" = -c ]; then command="$2"; fi
    if [ "$1" = -D ]; then go_to "$2"; fi
    shift
done
printf '%s\n' "${command:-conversation}" >> "$server/../runs"
if [ -z "$command" ] && [ -n "$ZORVIK_FAKE_MOST_CONVERSATIONS" ] &&
    [ "$(grep -c '^conversation$' "$server/../runs")" -gt "$ZORVIK_FAKE_MOST_CONVERSATIONS" ]; then
    printf 'tree connect failed: NT_STATUS_INSUFFICIENT_RESOURCES\n'
    exit 1
fi
if [ -n "$command" ]; then
    failed=0
    eval "set -- $command"
    run "$@"
    exit $failed
fi
while IFS= read -r line; do
    case "$line" in
        "lcd "*) printf 'chdir to %s failed (Not a directory)\n' "${line#lcd }" ;;
        "cd "*) path="${line#cd }"; path="${path#\"}"; go_to "${path%\"}" ;;
        *) eval "set -- $line"; run "$@" ;;
    esac
done
)sh";

/// The stand-in smbclient above, first on PATH for the length of a scope, serving the folder `server()` for every
/// share of every address: for the window's tests, whose listings, uploads and removals run the program's own
/// smbclient runners.
class AnsweringSmbclient
{
public:
    /// Made in `folder`, which it owns: bin/smbclient beside the server folder.
    explicit AnsweringSmbclient(const std::filesystem::path& folder)
        : m_folder(folder)
        , m_path("PATH",
              (folder / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"))
        , m_server("ZORVIK_FAKE_SERVER", (folder / "server").string())
    {
        std::filesystem::create_directories(folder / "bin");
        std::filesystem::create_directories(server());
        std::ofstream(folder / "bin" / "smbclient") << answering_smbclient;
        std::filesystem::permissions(folder / "bin" / "smbclient", std::filesystem::perms::owner_all);
    }

    [[nodiscard]] std::filesystem::path server() const
    {
        return m_folder / "server";
    }

    /// Whether the server holds removals unanswered from now on; its wait ends with the server folder too.
    void hold_removals(bool hold) const
    {
        if (hold)
            std::ofstream(m_folder / "hold-removals") << "";
        else
            std::filesystem::remove(m_folder / "hold-removals");
    }

    /// Whether the server denies removals from now on.
    void refuse_removals(bool refuse) const
    {
        if (refuse)
            std::ofstream(m_folder / "refuse-removals") << "";
        else
            std::filesystem::remove(m_folder / "refuse-removals");
    }

private:
    std::filesystem::path m_folder;
    ScopedEnv m_path;
    ScopedEnv m_server;
};

} // namespace test
