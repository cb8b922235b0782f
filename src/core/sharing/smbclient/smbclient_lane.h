#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"
#include "core/sharing/smbclient/smbclient_session.h"
#include "core/system/job_control.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace core
{

/// What a lane gives back for a batch: each command's outcome in order, or none when the lane could not open a
/// conversation (the caller then runs the batch itself).
using LaneAnswers = std::optional<std::vector<Result<std::string>>>;

/// A second smbclient conversation per share, held by a thread of its own, for commands that may run in any order
/// (the deletes of one folder's files): half of a long batch goes through the lane while the caller's own
/// conversation runs the other half, and the server works on both at once, since each command waits on several
/// exchanges with it. The thread starts with the first batch and ends with the lane, closing its conversations
/// first (a conversation does not outlive the thread that opened it). Its conversations are under the control of the
/// caller's job, so a stop ends the lane's half too. The caller checks every name in a command as for any
/// conversation. Thread-safe.
class SmbclientLane
{
public:
    /// A lane for the job of `control`, whose conversations end a command once the other computer gave no answer for
    /// `answer_limit`.
    explicit SmbclientLane(JobControl control, std::chrono::milliseconds answer_limit = smbclient_answer_limit);
    ~SmbclientLane();
    SmbclientLane(const SmbclientLane&) = delete;
    SmbclientLane& operator=(const SmbclientLane&) = delete;
    SmbclientLane(SmbclientLane&&) = delete;
    SmbclientLane& operator=(SmbclientLane&&) = delete;

    /// Starts `commands` in `folder` on the lane's conversation for that share.
    [[nodiscard]] std::future<LaneAnswers> run_all(const RemoteFolder& folder, std::vector<SmbclientCommand> commands);

private:
    struct Job {
        RemoteFolder folder;
        std::vector<SmbclientCommand> commands;
        std::promise<LaneAnswers> answers;
    };

    void serve();

    JobControl m_control;
    std::chrono::milliseconds m_answer_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace core
