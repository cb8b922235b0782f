#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/sharing/smbclient/smbclient_session.h"
#include "core/sharing/smbclient/smbclient_sessions.h"
#include "core/sharing/smbclient/smbclient_shared_batch.h"
#include "core/system/job_control.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core
{

class SmbclientLane;

/// `name` in the quotes a command gives it.
[[nodiscard]] std::string smbclient_quoted(const std::string& name);

/// The outcome of a command that gives nothing back but may fail, from smbclient's `answer`.
[[nodiscard]] Result<Done> smbclient_command_outcome(const Result<std::string>& answer);

/// Given commands, as items of a batch (`SmbclientSharedBatch`): their answers go to `answers` at the commands' own
/// places.
class SmbclientCommandsRun final : public SmbclientItemRun
{
public:
    SmbclientCommandsRun(const std::vector<SmbclientCommand>& commands, std::vector<Result<std::string>>& answers);

    [[nodiscard]] Result<SmbclientCommand> command(std::size_t item) override;
    void answered(std::size_t item, const Result<std::string>& answer) override;

private:
    const std::vector<SmbclientCommand>& m_commands;
    std::vector<Result<std::string>>& m_answers;
};

/// The one way the file operations run smbclient: a list of commands in one folder, through the folder's
/// conversation where one fits (`SmbclientSessions::fits`), else one smbclient per command. Either way smbclient's
/// local folder is a private work folder, so a local file enters a command only by a name of a fixed form: a link
/// made there, or the name of a file this process holds open. Serves one operation, under the operations' lock.
class SmbclientCommandRunner
{
public:
    /// Ready to run commands in `folder`, or the sentence for why none can run there. A long batch is shared with
    /// the second conversation of `lane`.
    [[nodiscard]] static Result<SmbclientCommandRunner>
    open(SmbclientSessions& sessions, SmbclientLane& lane, const RemoteFolder& folder);

    /// The runner for a batch in `folder`; when none can be had, every one of the batch's `results` fails as
    /// opening it did.
    [[nodiscard]] static std::optional<SmbclientCommandRunner> for_batch(SmbclientSessions& sessions,
        SmbclientLane& lane,
        const RemoteFolder& folder,
        std::vector<Result<Done>>& results);

    /// smbclient's local folder: the conversation's, kept with it, or one made for this operation.
    [[nodiscard]] const std::filesystem::path& work_folder() const;

    /// The conversation's smbclient, or 0 when each command starts its own.
    [[nodiscard]] std::int64_t process_id() const;

    /// True when the runner holds a conversation.
    [[nodiscard]] bool has_conversation() const
    {
        return m_place.session != nullptr;
    }

    /// Each command's answer, in order, as `SmbclientSession::run_all` gives them: a failed command does not hold
    /// back the ones after it, and once the job is asked to stop the command under way and the rest fail with
    /// "Cancelled.". A command's `success_mark` is read only in the conversation: a run of one command tells a
    /// failed local file by how smbclient exits. A long batch of commands that may run in `any_order`, or one about
    /// large files of `bytes` together, is shared with the second conversation (`SmbclientSharedBatch`).
    [[nodiscard]] std::vector<Result<std::string>>
    run_all(const std::vector<SmbclientCommand>& commands, bool any_order = false, std::uint64_t bytes = 0);

    /// Runs `count` items of a batch that may run in any order, the runs `runs` makes telling each item's command
    /// and taking its outcome, each made as it comes due; `bytes` is what the items' files hold together, where
    /// known. In the conversation a long batch, or one of large files, is shared with the second one
    /// (`SmbclientSharedBatch`); else one smbclient each. After a stop nothing more starts and the rest fail as
    /// cancelled; a server silent for the answer limit is asked nothing more. Blocking.
    void run_items(std::size_t count, const SmbclientItemRuns& runs, std::uint64_t bytes = 0);

    /// Ends `batch`, begun on the second conversation before: this runner's conversation runs what is left
    /// (`SmbclientSharedBatch::run_rest`). Only for a runner that holds a conversation. Blocking.
    void finish(SmbclientSharedBatch& batch);

    /// One command's answer, as `run_all` gives it.
    [[nodiscard]] Result<std::string> run(const SmbclientCommand& command);

    /// The answer of `command` run with smbclient's recursion on. Spends the runner: a conversation that could
    /// not turn recursion off again is dropped.
    [[nodiscard]] Result<std::string> run_recursive(const std::string& command);

private:
    SmbclientCommandRunner(const RemoteFolder& folder,
        SmbclientSessions& sessions,
        SmbclientLane& lane,
        SmbclientSessions::Place place);
    SmbclientCommandRunner(const RemoteFolder& folder,
        ShareWorkFolder work,
        const JobControl& control,
        std::chrono::milliseconds answer_limit);

    /// Each of `count` items of `run` through one smbclient of its own, as a conversation would run them.
    void run_one_by_one(std::size_t count, SmbclientItemRun& run);

    RemoteFolder m_folder;
    SmbclientSessions* m_sessions = nullptr;
    SmbclientLane* m_lane = nullptr;
    SmbclientSessions::Place m_place;
    std::optional<ShareWorkFolder> m_work;
    JobControl m_control;
    std::chrono::milliseconds m_answer_limit = smbclient_answer_limit;
};

} // namespace core
