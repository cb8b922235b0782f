#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/smbclient/smbclient_session.h"
#include "core/system/job_control.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace core
{

/// The smbclient conversations of one set of file operations (one transfer, one delete, one listing): one per
/// share, sign-in and thread, opened on first use and kept until the set goes, each with a private work folder of
/// its own as smbclient's local folder, all under the control of the job the set works for. A conversation serves only
/// the thread that opened it, which its smbclient does not outlive. A conversation that ended (a cancel, a lost
/// connection, its thread gone) is replaced by a new one on the next use. Not thread-safe: one thread at a time.
class SmbclientSessions
{
public:
    /// Conversations of the job of `control`, whose commands end once the other computer gave no answer for
    /// `answer_limit`.
    explicit SmbclientSessions(JobControl control, std::chrono::milliseconds answer_limit = smbclient_answer_limit);

    /// A session standing in a folder, and its private work folder.
    struct Place {
        SmbclientSession* session = nullptr;
        const std::filesystem::path* work_folder = nullptr;
    };

    /// True when commands for `folder` can go through a conversation: smbclient and stdbuf are there and every
    /// folder name is fit for a command. Otherwise the caller runs one smbclient per command, as before.
    [[nodiscard]] static bool fits(const RemoteFolder& folder);

    /// The conversation for `folder`'s share, moved into `folder` ("cd"), or the sentence for the failure. The
    /// caller has checked `fits`. Blocking.
    [[nodiscard]] Result<Place> enter(const RemoteFolder& folder);

    /// Drops the conversation of `folder`'s share, so the next use opens a fresh one (after a command that leaves
    /// smbclient's settings changed). Blocking.
    void forget(const RemoteFolder& folder);

    /// How long the conversations wait without an answer.
    [[nodiscard]] std::chrono::milliseconds answer_limit() const
    {
        return m_answer_limit;
    }
    /// The control of the job the conversations serve.
    [[nodiscard]] const JobControl& control() const
    {
        return m_control;
    }

private:
    struct Entry {
        std::uint64_t thread = 0;
        RemoteFolder share;
        std::vector<std::string> folders;
        ShareWorkFolder work;
        std::unique_ptr<SmbclientSession> session;
    };

    /// This thread's conversation for `folder`'s share.
    std::vector<Entry>::iterator find(const RemoteFolder& folder);
    /// Drops the conversations whose smbclient has ended.
    void drop_ended();

    JobControl m_control;
    std::chrono::milliseconds m_answer_limit;
    std::vector<Entry> m_entries;
};

} // namespace core
