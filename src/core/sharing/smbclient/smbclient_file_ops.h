#pragma once

#include "core/sharing/remote_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace core
{

/// The sentence of a copy that found this computer's disk full.
inline constexpr const char* this_computer_full_text = "This computer has no room left.";

class SmbclientLane;
class SmbclientSessions;

/// The items of `folder`, the program's own temporary names among them, from one `smbclient -c ls` run that ends
/// with it: `stopped_answering_text` once the other computer gave no answer for `answer_limit`, a cancel once
/// `control` asks to stop (smbclient is killed at once). Blocking.
[[nodiscard]] Result<std::vector<FolderItem>> list_in_one_smbclient_run(const RemoteFolder& folder,
    const JobControl& control,
    std::chrono::milliseconds answer_limit = smbclient_answer_limit);

/// Other computers' shared folders through the smbclient program: one conversation per share for as long as the
/// object lives (`SmbclientSessions`), so a transfer of many files starts smbclient once per share; one smbclient
/// per command where a conversation cannot be held. Every name is checked with `is_smbclient_safe_name` before it
/// reaches a command; passwords travel in smbclient's environment. Every command, in a conversation or a run of its
/// own, waits under the control of the job the object was made for (`SmbclientWait`): a stop ends it at once, a
/// pause holds smbclient still. Commands take turns; the conversations are processes of the thread that opened them,
/// so the object goes on the thread that used it (a transfer's worker).
class SmbclientFileOps final : public RemoteFileOps
{
public:
    /// Operations for the job of `control`, whose commands end once the other computer gave no answer for
    /// `answer_limit`.
    explicit SmbclientFileOps(JobControl control, std::chrono::milliseconds answer_limit = smbclient_answer_limit);
    ~SmbclientFileOps() override;
    SmbclientFileOps(const SmbclientFileOps&) = delete;
    SmbclientFileOps& operator=(const SmbclientFileOps&) = delete;

    /// New operations of the same kind under `control`, with conversations of their own.
    [[nodiscard]] std::unique_ptr<RemoteFileOps> with_control(const JobControl& control) override;

    [[nodiscard]] Result<std::vector<FolderItem>> list(const RemoteFolder& folder) override;
    [[nodiscard]] Result<std::vector<FolderItem>> list_with_own_parts(const RemoteFolder& folder) override;
    [[nodiscard]] Result<FolderListing> list_with_folder_times(const RemoteFolder& folder) override;
    [[nodiscard]] Result<Done> fetch(const RemoteFolder& folder,
        const std::string& name,
        const std::filesystem::path& local_target,
        const TransferProgress& progress) override;
    [[nodiscard]] Result<Done> put(const std::filesystem::path& local_source,
        const RemoteFolder& folder,
        const std::string& name,
        const TransferProgress& progress) override;
    [[nodiscard]] Result<Done> remove(const RemoteFolder& folder, const std::string& name, bool is_folder) override;
    [[nodiscard]] Result<Done> remove_empty_folder(const RemoteFolder& folder, const std::string& name) override;
    [[nodiscard]] Result<Done> make_folder(const RemoteFolder& folder, const std::string& name) override;
    [[nodiscard]] Result<Done>
    rename(const RemoteFolder& folder, const std::string& from, const std::string& to) override;
    /// All in one batch of the conversation, where there is one; a long batch is shared with the second
    /// conversation, each taking the next file as it is ready for one (`SmbclientSharedBatch`). `progress` is told
    /// from either conversation's thread, one at a time.
    [[nodiscard]] std::vector<Result<Done>> fetch_files(const RemoteFolder& folder,
        const std::vector<FileToFetch>& files,
        const BatchProgress& progress) override;
    /// All in one batch of the conversation, where there is one. Each local file is opened as its turn comes, a link
    /// at its name not followed: one that cannot be read here (kept from this user, or no plain file) fails as
    /// `Failure::refused` ("That file could not be read."), one that is gone as `Failure::local_gone`, and nothing of
    /// it reaches the other computer. smbclient reads the open file by its name in this process's descriptors, which
    /// no program this one starts inherits, and it is closed once its answer came. A long batch is shared with the
    /// second conversation as a download's is; `progress` is told from either conversation's thread, one at a time,
    /// and never more of a file than the other computer took of it from the smbclient that sends it.
    [[nodiscard]] std::vector<Result<Done>>
    put_files(const std::vector<FileToSend>& files, const RemoteFolder& folder, const BatchProgress& progress) override;
    /// All in one batch of the conversation, where there is one.
    [[nodiscard]] std::vector<Result<Done>> rename_all(const RemoteFolder& folder,
        const std::vector<std::pair<std::string, std::string>>& renames) override;
    /// In the second conversation, beside what the first one sends meanwhile, where there is one; the first one
    /// renames what is left once the answer is waited for (`SmbclientSharedBatch`).
    [[nodiscard]] std::function<std::vector<Result<Done>>()> start_rename_all(const RemoteFolder& folder,
        const std::vector<std::pair<std::string, std::string>>& renames) override;
    /// As `rename_all`, the sources named by their path from `folder` ("inside\from").
    [[nodiscard]] std::vector<Result<Done>> rename_all_out_of(const RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override;
    /// As `start_rename_all`, the sources named by their path from `folder`.
    [[nodiscard]] std::function<std::vector<Result<Done>>()> start_rename_all_out_of(const RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override;
    /// All in one batch of the conversation, where there is one; shared with the second conversation where long or
    /// of large files (`SmbclientSharedBatch::worth_sharing`).
    [[nodiscard]] std::vector<Result<Done>>
    remove_files(const RemoteFolder& folder, const std::vector<std::string>& names, std::uint64_t bytes = 0) override;

    /// The bytes of all files at or below the folder `name` in `folder` ("du" with recursion), or none. Blocking.
    [[nodiscard]] std::optional<std::uint64_t> folder_size(const RemoteFolder& folder, const std::string& name);

private:
    /// The folder's entries with this program's own temporary names, and its own times.
    [[nodiscard]] Result<FolderListing> list_with_own_parts_and_folder_times(const RemoteFolder& folder);
    /// One command with nothing to give back, as `run_commands` runs it.
    [[nodiscard]] Result<Done> run_command(const RemoteFolder& folder, const std::string& command);
    /// `count` commands with nothing to give back, the i-th made by `command_of(i)`, in one batch of the
    /// conversation where there is one, else one smbclient each; one that gives none (a name smbclient cannot take)
    /// is refused without being sent. Commands that may run in `any_order` share a long batch, or one about files
    /// of `bytes` together, with the second conversation (`SmbclientSharedBatch`).
    [[nodiscard]] std::vector<Result<Done>> run_commands(const RemoteFolder& folder,
        std::size_t count,
        const std::function<std::optional<std::string>(std::size_t)>& command_of,
        bool any_order = false,
        std::uint64_t bytes = 0);

    /// The renames of `rename_all` and `rename_all_out_of`: out of the folder `inside` of `folder` when given.
    [[nodiscard]] std::vector<Result<Done>> rename_all_from(const RemoteFolder& folder,
        const std::optional<std::string>& inside,
        const std::vector<std::pair<std::string, std::string>>& renames);
    [[nodiscard]] std::function<std::vector<Result<Done>>()> start_rename_all_from(const RemoteFolder& folder,
        const std::optional<std::string>& inside,
        const std::vector<std::pair<std::string, std::string>>& renames);

    /// Checks the files of a batch that smbclient reported sent under this program's part names
    /// (`upload_part_name`), by their sizes where they landed, which must be their `sizes` here: one that is not
    /// whole fails, and so does every one when that cannot be seen. A part takes its own name only once whole, so
    /// nothing cut short (a full disk there, a file that shrank here) ever shows under a real name. Files sent
    /// under their own names go into a new folder that is itself a part, and are checked before it takes its name.
    void confirm_sent_parts(const RemoteFolder& folder,
        const std::vector<FileToSend>& files,
        const std::vector<std::uint64_t>& sizes,
        std::vector<Result<Done>>& results);

    std::chrono::milliseconds m_answer_limit;
    std::mutex m_mutex;
    std::unique_ptr<SmbclientSessions> m_sessions;
    std::unique_ptr<SmbclientLane> m_lane;
};

} // namespace core
