#pragma once

#include "support/wait_limits.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test
{

/// What a stand-in prints and how it ends, for one tool or one call of it.
struct StandinAnswer {
    std::string out;
    std::string err;
    int exit_code = 0;
    /// Pause after printing, so a time limit can catch the stand-in with its output written.
    std::chrono::milliseconds sleep{0};
    /// The call waits (at most a minute) until the test releases it with `Standins::release`.
    bool hold = false;
};

/// One recorded call of a stand-in.
struct StandinCall {
    std::vector<std::string> arguments; // without argv[0]
    std::map<std::string, std::string> qzx_env; // the QZX_* environment the call saw
    std::optional<std::string> script; // decoded -EncodedCommand (powershell.exe)
    std::optional<std::string> input; // standard input, when anything arrived
    bool finished = false;
};

/// Puts the stand-in programs of tests/standins first on PATH of this process (and so of its children) and gives
/// them a fresh folder for answers and recordings. Undone on destruction. One at a time per process.
class Standins
{
public:
    Standins();
    ~Standins();
    Standins(const Standins&) = delete;
    Standins& operator=(const Standins&) = delete;

    /// The answer of every call of `tool` ("powershell.exe", "reg.exe", ...) that has no answer of its own.
    void set_answer(const std::string& tool, const StandinAnswer& answer);
    /// The answer of call number `call` (from 1) of `tool` only.
    void set_answer_for_call(const std::string& tool, int call, const StandinAnswer& answer);
    /// A file of tests/fixtures as the standard output of `tool`.
    void set_answer_from_fixture(const std::string& tool, const std::string& fixture, int exit_code = 0);

    /// Makes a recording stand-in named `program` (a Linux tool such as a sound player) in this bench's own
    /// program folder, which is also first on PATH.
    void add_program(const std::string& program);

    /// The calls of `tool` recorded so far, in call order.
    [[nodiscard]] std::vector<StandinCall> calls(const std::string& tool) const;
    /// Waits until call number `call` of `tool` has started answering (or holds); false after `limit`.
    [[nodiscard]] bool
    wait_for_call(const std::string& tool, int call, std::chrono::milliseconds limit = hang_limit) const;
    /// Waits until `count` calls of `tool` have finished; false after `limit`.
    [[nodiscard]] bool wait_for_finished_calls(const std::string& tool,
        std::size_t count,
        std::chrono::milliseconds limit = hang_limit) const;
    /// Lets a held call go on.
    void release(const std::string& tool, int call);

    /// The bench's temporary folder; tests may keep their own files under it.
    [[nodiscard]] const std::filesystem::path& folder() const
    {
        return m_folder;
    }

private:
    std::filesystem::path m_folder;
    std::optional<std::string> m_old_path;
    std::optional<std::string> m_old_standin_dir;
};

/// Decodes a PowerShell -EncodedCommand argument (base64 of UTF-16LE) into UTF-8; none when it is not one.
[[nodiscard]] std::optional<std::string> decode_powershell_command(const std::string& encoded);

} // namespace test
