#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/sharing/smbclient/smbclient_wait.h"
#include "core/system/job_control.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QProcess;

namespace core
{

/// One command of a batch: its line and, when not empty, the text a line of its answer must start with for
/// success (see `SmbclientSession::run`).
struct SmbclientCommand {
    std::string line;
    std::string success_mark;
};

/// How many commands made as they come due wait in smbclient's input ahead of the answer being read: a few dozen
/// keep it busy while the next ones are made; they are sent in runs of half as many.
inline constexpr std::size_t smbclient_commands_ahead = 64;

/// Told about every tenth of a second during a batch the index of the command whose answer is awaited and
/// smbclient's process id: where a copy reads how far it got.
using SmbclientBatchWatch = std::function<void(std::size_t, std::int64_t)>;

/// Told the index of a command of a batch and its outcome as soon as that is known, while smbclient goes on with
/// the commands after it. A stop of the job seen there ends smbclient at once, and the commands after it fail as
/// cancelled, so nothing starts after a Cancel.
using SmbclientAnswered = std::function<void(std::size_t, const Result<std::string>&)>;

/// Makes the command of a batch with the given index, with whatever it needs on this computer (a file to write
/// into); a failure is that command's outcome, and it is not sent.
using SmbclientCommandOf = std::function<Result<SmbclientCommand>(std::size_t)>;

/// One smbclient process connected to one share that is given command after command on its standard input, so a
/// transfer of many files pays for one start and one sign-in instead of one per file. After each command a local
/// folder change that cannot succeed ("lcd" into a name below /dev/null with a random mark) is sent; its refusal,
/// which names the mark, ends that command's answer, so every command's outcome is read on its own. smbclient's
/// output is made line-buffered ("stdbuf -oL") so answers arrive as they are written.
///
/// Safety as for `run_smbclient`: the caller checks every item name in a command with `is_smbclient_safe_name`;
/// the password travels only in the environment; each answer is capped at `smbclient_output_cap`; the process is
/// killed with the session, once the job whose control the session was opened with is asked to stop, and (on
/// Linux) when the thread that opened the session ends: Linux sends a child its parent's death signal when the
/// forking thread goes, not only the process. So a session is used only by the thread that opened it
/// (`SmbclientSessions` sees to that). While the job is paused smbclient is held still. Not thread-safe.
class SmbclientSession
{
public:
    /// Connects to the share of `folder` (its folders are ignored) with `working_folder` as smbclient's local
    /// folder, for the job of `control`: the session, or the sentence for the failure. Every command, the sign-in
    /// too, ends as cancelled once the job is asked to stop, and with `stopped_answering_text` once the other
    /// computer gave no answer for `answer_limit` (see `run`). Blocking.
    [[nodiscard]] static Result<std::unique_ptr<SmbclientSession>> open(const RemoteFolder& folder,
        const std::filesystem::path& working_folder,
        const JobControl& control,
        std::chrono::milliseconds answer_limit = smbclient_answer_limit);

    /// True when the session can be opened on this system (smbclient and stdbuf are there).
    [[nodiscard]] static bool available();

    SmbclientSession(const SmbclientSession&) = delete;
    SmbclientSession& operator=(const SmbclientSession&) = delete;
    ~SmbclientSession();

    /// Runs one command (one line, no ";" joining) and waits for its whole answer: the answer, or the failure (a
    /// cancel once the job is asked to stop; a missing item is `Failure::vanished`). An answer that reports a status
    /// ("NT_STATUS_...") is a failure. `success_mark`, when given, must appear at the start of a line of the answer for
    /// success (smbclient reports a failed local file only in words). A command waits for as long as the other
    /// computer answers (`smbclient_activity` moves), and ends with `stopped_answering_text` after the answer limit
    /// without an answer, counted from the command's start and the job's pauses left out. After a cancel, a cut
    /// answer, a silent or a lost connection (smbclient ended, or reports its connection gone) the session is closed
    /// and every later command fails. Blocking.
    [[nodiscard]] Result<std::string>
    run(const std::string& command, const SmbclientWatch& watch = {}, std::string_view success_mark = {});

    /// Runs several commands as `run` does, all sent before the first answer is read so smbclient goes from one
    /// to the next without waiting: each command's own outcome, in order. A failed command does not hold back the
    /// ones after it, so a batch holds only commands that may run whatever came before. After a stop or a lost
    /// connection the rest fail with that sentence. `answered` is told each outcome as it comes; a stop of the job
    /// ends the batch there at the latest. Blocking.
    [[nodiscard]] std::vector<Result<std::string>> run_all(const std::vector<SmbclientCommand>& commands,
        const SmbclientBatchWatch& watch = {},
        const SmbclientAnswered& answered = {});

    /// `run_all` of `count` commands made by `command_of` as they are due: `ahead` of the answer being read (a few
    /// dozen unless told), so the making of each (files opened here) goes on while smbclient runs the ones before it,
    /// and smbclient never waits for a batch to be made whole. After a stop no more are made. Blocking.
    [[nodiscard]] std::vector<Result<std::string>> run_all(std::size_t count,
        const SmbclientCommandOf& command_of,
        const SmbclientBatchWatch& watch = {},
        const SmbclientAnswered& answered = {},
        std::size_t ahead = smbclient_commands_ahead);

    /// False once the process is known to have ended or been stopped.
    [[nodiscard]] bool alive() const;

    /// True once the process has ended, looking at the process itself rather than at what Qt last saw: smbclient
    /// may have gone between two commands. Blocking for a moment while Qt reaps it.
    [[nodiscard]] bool ended();

    /// smbclient's process id while alive, else 0.
    [[nodiscard]] std::int64_t process_id() const;

private:
    SmbclientSession(std::chrono::milliseconds answer_limit, JobControl control);

    /// The `run_all` of both forms: commands made as they come due, `ahead` of the answer being read.
    std::vector<Result<std::string>> run_made_ahead(std::size_t count,
        const SmbclientCommandOf& command_of,
        std::size_t ahead,
        const SmbclientBatchWatch& watch,
        const SmbclientAnswered& answered);
    /// Sends `command` and its end mark and reads up to the mark: the answer, or none with `m_failure` set.
    std::optional<std::string> exchange(const std::string& command, const SmbclientWatch& watch);
    /// A fresh end mark: a folder that cannot be.
    std::string next_mark();
    /// Reads up to the refusal of `mark`: the answer before it, or none with `m_failure` set.
    std::optional<std::string> read_answer(const std::string& mark, const SmbclientWatch& watch);
    /// False, with `m_failure` set and smbclient stopped, once `m_wait` ends the wait for the answer under way: the
    /// other computer was silent for the answer limit, or the job was asked to stop.
    bool keep_waiting(const SmbclientWatch& watch);
    void stop();
    /// Writes `line` to smbclient's input.
    void send(const std::string& line);

    std::unique_ptr<QProcess> m_process;
    /// The wait for each answer under the job's control, begun anew for each.
    SmbclientWait m_wait;
    std::string m_mark;
    std::uint64_t m_count = 0;
    std::string m_pending;
    std::string m_failure;
    Failure m_failure_kind = Failure::other;
};

/// The sentence of a command's answer when it reports a failure: a status where smbclient reports one
/// (`smbclient_statuses`), or a missing `success_mark`. None when the answer reports success. Pure.
[[nodiscard]] std::optional<std::string> smbclient_answer_failure(std::string_view answer,
    std::string_view success_mark);

} // namespace core
