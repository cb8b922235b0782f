#pragma once

#include "support/scoped_env.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace test
{

/// Stands in for smbclient whose server never answers: it tells its process id in the file "pid" of
/// $ZORVIK_FAKE_SERVER, then waits without a word, whatever it was asked (a listing, a computer's share list, a
/// sign-in). Its wait ends with it, with its parent (the program that started it) and with its test's folder, in
/// steps of a twentieth of a second: a stand-in never outlives its test, and killing it leaves nothing of it behind.
/// The wait runs in a subshell, which this one reaps only at its end: a process's counts take in those of the
/// children it reaped, so reaping each step's sleep would look like an answer.
inline constexpr const char* silent_smbclient = R"sh(#!/bin/sh
echo $$ > "$ZORVIK_FAKE_SERVER/pid.new"
mv "$ZORVIK_FAKE_SERVER/pid.new" "$ZORVIK_FAKE_SERVER/pid"
parent=$PPID
# The parent it started with still runs (an orphan is taken over at once, so its parent then is another); in the
# subshell $$ stays this stand-in's own.
parent_runs() {
    [ "$parent" != 1 ] && read -r stat < /proc/$$/stat 2>/dev/null && set -- ${stat##*\) } && [ "$2" = "$parent" ]
}
(while parent_runs && [ -d "$ZORVIK_FAKE_SERVER" ]; do sleep 0.05; done) &
wait $!
)sh";

/// The stand-in above, first on PATH for the length of a scope, in `folder` (bin/smbclient, and the server folder
/// beside it), which it owns.
class SilentSmbclient
{
public:
    explicit SilentSmbclient(const std::filesystem::path& folder)
        : m_folder(folder)
        , m_path("PATH",
              (folder / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"))
        , m_server("ZORVIK_FAKE_SERVER", (folder / "server").string())
    {
        std::filesystem::create_directories(folder / "bin");
        std::filesystem::create_directories(folder / "server");
        std::ofstream(folder / "bin" / "smbclient") << silent_smbclient;
        std::filesystem::permissions(folder / "bin" / "smbclient", std::filesystem::perms::owner_all);
    }
    SilentSmbclient(const SilentSmbclient&) = delete;
    SilentSmbclient& operator=(const SilentSmbclient&) = delete;
    ~SilentSmbclient()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    /// The process id of the stand-in that started last, once it told it.
    [[nodiscard]] std::optional<long> started() const
    {
        std::ifstream file(m_folder / "server" / "pid");
        long id = 0;
        if (file >> id)
            return id;
        return std::nullopt;
    }
    /// Forgets the stand-in that started last, for the next case.
    void forget_started() const
    {
        std::error_code ignored;
        std::filesystem::remove(m_folder / "server" / "pid", ignored);
    }
    /// The variable every process of the stand-in carries: "ZORVIK_FAKE_SERVER=..." of this one.
    [[nodiscard]] std::string marker() const
    {
        return "ZORVIK_FAKE_SERVER=" + (m_folder / "server").string();
    }

private:
    std::filesystem::path m_folder;
    ScopedEnv m_path;
    ScopedEnv m_server;
};

} // namespace test
