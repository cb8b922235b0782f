#pragma once

#include "core/sharing/share_records.h"
#include "core/sharing/smbclient/smbclient_session.h"
#include "core/system/job_control.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace core
{

/// What a lane runs for its caller: the lane's conversation, standing in the folder asked for, and that
/// conversation's own local folder (where links for the work's local files go).
using LaneWork = std::function<void(SmbclientSession&, const std::filesystem::path&)>;

/// A second smbclient conversation per share, held by a thread of its own, for commands that may run in any order
/// (the deletes of one folder's files, the downloads and the uploads of a batch of small files, an upload batch's
/// renames): part of a long batch goes through the lane while the caller's own conversation runs the rest, the one
/// way `SmbclientSharedBatch` shares it, and the server works on both at once, since each command waits on several
/// exchanges with it. The thread starts with the first batch and ends
/// with the lane, closing its conversations first (a conversation does not outlive the thread that opened it). Its
/// conversations are under the control of the caller's job, so a stop ends the lane's part too. The caller checks
/// every name in a command as for any conversation. Thread-safe.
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

    /// Starts `work` on the lane's thread with its conversation for `folder`: true once the work has run, false when
    /// no conversation could be opened there and the work did not run (the caller then does it itself). What `work`
    /// uses must outlive the answer, and what it shares with the caller is the caller's to guard.
    [[nodiscard]] std::future<bool> run_in(const RemoteFolder& folder, LaneWork work);

    /// True while work handed over is waiting or under way (an upload batch's renames, say).
    [[nodiscard]] bool busy();

private:
    struct Job {
        RemoteFolder folder;
        LaneWork work;
        std::promise<bool> ran;
    };

    void serve();

    JobControl m_control;
    std::chrono::milliseconds m_answer_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    bool m_working = false;
    std::thread m_thread;
};

} // namespace core
