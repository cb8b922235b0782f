#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"
#include "core/sharing/smbclient/smbclient_session.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace core
{

class SmbclientLane;

/// What one conversation does with the items of a batch it takes: the command of each, a look at it while its answer
/// is awaited, and its outcome. Each conversation has a run of its own, on its own thread, so what a run counts
/// (smbclient's process, the files it made) is that conversation's alone; what runs of one batch share (the batch's
/// outcomes, each at an item's own place, and its reports) is the caller's to guard.
class SmbclientItemRun
{
public:
    virtual ~SmbclientItemRun() = default;

    /// The command of `item`, made as it comes due, or why none goes (that is the item's outcome).
    [[nodiscard]] virtual Result<SmbclientCommand> command(std::size_t item) = 0;
    /// Told about every tenth of a second while the answer of `item` is awaited, with smbclient's process id.
    virtual void watch(std::size_t item, std::int64_t process_id);
    /// Told the outcome of `item` as soon as it is known; once for every item of the batch the run took, and for
    /// those no conversation could take (both had ended) in the first conversation's run.
    virtual void answered(std::size_t item, const Result<std::string>& answer) = 0;
};

/// Makes the run of one conversation: smbclient's local folder there, and its process id (0 where each command
/// starts an smbclient of its own).
using SmbclientItemRuns =
    std::function<std::unique_ptr<SmbclientItemRun>(const std::filesystem::path& work_folder, std::int64_t process_id)>;

/// From how many items a batch is shared with the second conversation: below that, a second smbclient's start (about
/// half a second) costs more than it saves.
inline constexpr std::size_t lane_batch_from = 256;
/// From how many bytes a batch of two or more files is shared all the same: a large file keeps a conversation busy
/// far longer than a second smbclient takes to start.
inline constexpr std::uint64_t lane_bytes_from = 64 * 1024 * 1024;
/// From how large its files are on average a batch holds large files, of which each conversation keeps only the
/// next one waiting (`SmbclientSharedBatch::commands_ahead`).
inline constexpr std::uint64_t large_batch_file = 1024 * 1024;

/// The one way a batch of items that may run in any order is shared between a folder's conversation and the second
/// one (`SmbclientLane`): each conversation takes the batch's next item whenever it makes a command, so both keep
/// busy to the end whatever else the second one had to finish first (an upload batch's renames), and a file is opened
/// or made here only as its command comes due. The first conversation, when it comes to the batch, takes every item
/// not taken yet and then waits for the second one's: so without a second conversation (none could be opened, or it
/// ended) the first one runs the rest, the one fallback. Items that neither could take, as both had ended (a stop, a
/// lost connection), fail as the first one ended. Both conversations are under the caller's job, so a stop ends
/// both. Thread-safe.
class SmbclientSharedBatch
{
public:
    /// A batch of `count` items, whose runs `runs` makes, one for each conversation that takes part; each
    /// conversation keeps `ahead` commands waiting in its smbclient.
    SmbclientSharedBatch(std::size_t count, SmbclientItemRuns runs, std::size_t ahead = smbclient_commands_ahead);
    /// Waits for the second conversation's part, which uses this batch.
    ~SmbclientSharedBatch();
    SmbclientSharedBatch(const SmbclientSharedBatch&) = delete;
    SmbclientSharedBatch& operator=(const SmbclientSharedBatch&) = delete;

    /// True when a batch of `count` items, files of `bytes` together where that is known, is worth sharing
    /// (`lane_batch_from`, `lane_bytes_from`). Pure.
    [[nodiscard]] static bool worth_sharing(std::size_t count, std::uint64_t bytes = 0)
    {
        return count >= lane_batch_from || (count >= 2 && bytes >= lane_bytes_from);
    }

    /// How many commands each conversation keeps waiting in its smbclient for a batch of `count` items, files of
    /// `bytes` together: a few dozen where each is quick, so smbclient never waits for this program; for large
    /// files two, the one under way and the next, so neither conversation holds files at the batch's end that the
    /// other could be bringing meanwhile. Pure.
    [[nodiscard]] static std::size_t commands_ahead(std::size_t count, std::uint64_t bytes)
    {
        return count > 0 && bytes / count >= large_batch_file ? 2 : smbclient_commands_ahead;
    }

    /// Starts the second conversation of `lane` on the batch in `folder`: it takes items from now on, beside
    /// whatever the caller runs meanwhile. Once at most.
    void share_with(SmbclientLane& lane, const RemoteFolder& folder);

    /// Runs every item not taken yet through `session`, the first conversation, standing in the batch's folder with
    /// `work_folder` as its local folder, then waits for the second conversation's part. Blocking.
    void run_rest(SmbclientSession& session, const std::filesystem::path& work_folder);

    /// Where the first conversation cannot be had: waits for the second conversation's part, and every item not
    /// taken fails as `failure`. Blocking.
    void end_rest(const Result<std::string>& failure);

private:
    /// The next item no conversation took yet, or none.
    std::optional<std::size_t> take();
    /// Runs items through `session` as it takes them until none is left or the conversation ended: how it ended
    /// before all were taken, or none.
    std::optional<Result<std::string>> run_on(SmbclientSession& session, SmbclientItemRun& run);
    /// Waits for the second conversation, then answers every item not taken through `run` with `failure`.
    void answer_untaken(SmbclientItemRun* run, const Result<std::string>& failure);

    std::size_t m_count;
    SmbclientItemRuns m_runs;
    std::size_t m_ahead;
    std::mutex m_mutex;
    std::size_t m_next = 0;
    std::future<bool> m_beside;
};

} // namespace core
