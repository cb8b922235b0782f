#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"
#include "core/system/disk_sync.h"
#include "core/system/job_control.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core
{

/// An operation that has nothing to give back but may fail.
struct Done {
};

/// What a step of a copy reports its progress to, told how far the step got. Whether the step stops or holds still
/// is its job's say (`JobControl`), which the file operations were made with, never the report's.
template <typename... Reported>
using ProgressReport = std::function<void(Reported...)>;

/// Told the bytes done so far.
using TransferProgress = ProgressReport<std::uint64_t>;

/// A local file to send and the name it takes on the other computer.
struct FileToSend {
    std::filesystem::path source;
    std::string name;
};

/// A file of the other computer to bring down, and where on this computer it goes.
struct FileToFetch {
    std::string name;
    std::filesystem::path target;
    /// Where the file comes down before it takes its name, on the target's disk; beside the target when empty. A
    /// download a stopped run left there never lies in the user's folder.
    std::filesystem::path part_folder = {};
    /// The target is in a folder of this program's own that nobody else looks into (a work folder), where a file
    /// cut short is never taken for a whole one: the file may come down straight under its name, with no part to
    /// rename. Nothing is left there after a failure either way.
    bool unseen = false;
    /// Its size as the listing gave it, 0 when not known: a batch of large files is shared between two
    /// conversations.
    std::uint64_t size = 0;
    /// Its way to the disk starts as soon as it came (`start_writing_soon`), while the next files come.
    bool write_soon = false;
};

/// A downloaded file that could not take its place.
inline constexpr const char* cannot_save_here_text =
    "The file could not be saved here. You may not be allowed to add to this folder.";

/// Told the index of the file under way in a batch and its bytes so far.
using BatchProgress = ProgressReport<std::size_t, std::uint64_t>;

/// A folder's entries as `RemoteFileOps::list` gives them, and the times of last change its listing showed of the
/// folder itself and of the one it is in, where the way of reaching it shows them (smbclient's "." and ".."): they
/// tell of the other computer's clock too.
struct FolderListing {
    std::vector<FolderItem> items;
    std::vector<std::string> folder_times;
};

class RemoteFileOps;

/// Makes the file operations for a job, with its control: a transfer makes them on its worker, once it has one.
using RemoteFileOpsMaker = std::function<std::unique_ptr<RemoteFileOps>(const JobControl&)>;

/// The file operations on another computer's shared folder that copying, moving and deleting need. Windows
/// reaches shared folders through its file system; other systems through a client program. Each is made for one job
/// with its control (`JobControl`), and every operation, the batches too, ends as cancelled once the job is asked to
/// stop and holds still while it is paused, whatever the other computer does. Names are checked by the caller;
/// errors are sentences fit to show.
class RemoteFileOps
{
public:
    virtual ~RemoteFileOps() = default;

    /// The same operations for work of another control: the clean-up a job leaves once it has ended (its Cancel must
    /// not stop the removal of what it left), with a control of its own. This plain form, for operations that take no
    /// control, hands over these very operations, alive no longer than they are.
    [[nodiscard]] virtual std::unique_ptr<RemoteFileOps> with_control(const JobControl& control);

    /// The folder's entries, without this program's own temporary names (`is_own_temporary_name`).
    [[nodiscard]] virtual Result<std::vector<FolderItem>> list(const RemoteFolder& folder) = 0;
    /// As `list`, with the folder's own times (`FolderListing`); this plain form shows none.
    [[nodiscard]] virtual Result<FolderListing> list_with_folder_times(const RemoteFolder& folder)
    {
        auto listed = list(folder);
        if (!listed.ok())
            return failed_like<FolderListing>(listed);
        return {FolderListing{std::move(*listed.value), {}}, {}};
    }
    /// As `list`, with this program's own temporary names too: for the sweep of the parts a stopped run left.
    [[nodiscard]] virtual Result<std::vector<FolderItem>> list_with_own_parts(const RemoteFolder& folder)
    {
        return list(folder);
    }
    /// Copies one file to `local_target`; on failure or a stop nothing is left at `local_target`.
    [[nodiscard]] virtual Result<Done> fetch(const RemoteFolder& folder,
        const std::string& name,
        const std::filesystem::path& local_target,
        const TransferProgress& progress) = 0;
    /// Copies one local file into `folder` under `name`. The file is opened once, a link at its name not followed
    /// (the source may be an entry of an open folder, `LocalFolder::entry_path`), and what is sent is that open file:
    /// one written to while it went fails as `Failure::changed` with `local_file_changed_text`, however whole it
    /// arrived, and one not there when it was opened as `Failure::local_gone` with `local_file_gone_text`.
    [[nodiscard]] virtual Result<Done> put(const std::filesystem::path& local_source,
        const RemoteFolder& folder,
        const std::string& name,
        const TransferProgress& progress) = 0;
    /// Removes a file, or a folder with everything in it.
    [[nodiscard]] virtual Result<Done> remove(const RemoteFolder& folder, const std::string& name, bool is_folder) = 0;
    /// Removes a folder only when it is empty; a folder that holds anything stays and the answer is a failure.
    /// This plain form looks first and then removes, so something added in between could go with it: every
    /// implementation that can ask the other computer to remove only an empty folder does so instead.
    [[nodiscard]] virtual Result<Done> remove_empty_folder(const RemoteFolder& folder, const std::string& name)
    {
        RemoteFolder inside = folder;
        inside.folders.push_back(name);
        const auto listed = list(inside);
        if (!listed.ok())
            return failed_like<Done>(listed);
        if (!listed.value->empty())
            return {std::nullopt, "That folder is not empty."};
        return remove(folder, name, true);
    }
    [[nodiscard]] virtual Result<Done> make_folder(const RemoteFolder& folder, const std::string& name) = 0;
    [[nodiscard]] virtual Result<Done>
    rename(const RemoteFolder& folder, const std::string& from, const std::string& to) = 0;

    /// Copies several local files into `folder`, each as `put` does: each one's own outcome, in order. Once one
    /// ends as cancelled (the job was asked to stop), the rest fail as cancelled too (`cancelled_result`). This plain
    /// form sends one file after another; an implementation that can send the next before the last one's answer does
    /// so.
    [[nodiscard]] virtual std::vector<Result<Done>>
    put_files(const std::vector<FileToSend>& files, const RemoteFolder& folder, const BatchProgress& progress)
    {
        std::vector<Result<Done>> results;
        bool stopped = false;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (stopped) {
                results.push_back(cancelled_result<Done>());
                continue;
            }
            results.push_back(put(files[i].source, folder, files[i].name, one_of_batch(progress, i)));
            stopped = results.back().cancelled();
        }
        return results;
    }
    /// Brings several files of `folder` down, each as `fetch` does: each one's own outcome, in order. Once one ends
    /// as cancelled (the job was asked to stop), the rest fail as cancelled too (`cancelled_result`). This plain form
    /// fetches one file after another; an implementation that can ask for the next before the last one's answer does
    /// so.
    [[nodiscard]] virtual std::vector<Result<Done>>
    fetch_files(const RemoteFolder& folder, const std::vector<FileToFetch>& files, const BatchProgress& progress)
    {
        std::vector<Result<Done>> results;
        bool stopped = false;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (stopped) {
                results.push_back(cancelled_result<Done>());
                continue;
            }
            const FileToFetch& file = files[i];
            const std::filesystem::path arrival =
                file.part_folder.empty() ? file.target : file.part_folder / file.target.filename();
            Result<Done> fetched = fetch(folder, file.name, arrival, one_of_batch(progress, i));
            stopped = fetched.cancelled();
            if (fetched.ok() && arrival != file.target) {
                // A file it replaces stays until this one is on the disk.
                std::error_code error = rename_whole_file(arrival, file.target);
                if (error) {
                    std::filesystem::remove(arrival, error);
                    fetched = {std::nullopt, cannot_save_here_text};
                }
            }
            if (fetched.ok() && file.write_soon)
                start_writing_soon(file.target);
            results.push_back(std::move(fetched));
        }
        return results;
    }
    /// Renames several items of `folder` (from, to), each as `rename` does: each one's own outcome, in order.
    [[nodiscard]] virtual std::vector<Result<Done>> rename_all(const RemoteFolder& folder,
        const std::vector<std::pair<std::string, std::string>>& renames)
    {
        std::vector<Result<Done>> results;
        for (const auto& [from, to] : renames)
            results.push_back(rename(folder, from, to));
        return results;
    }
    /// Starts renames as `rename_all` does that may go on while the caller sends other files into `folder`: the
    /// answer waits for their outcomes. Asked once, before this object goes; the names renamed are not used
    /// meanwhile. This plain form renames at once; an implementation that can rename beside a transfer does so.
    [[nodiscard]] virtual std::function<std::vector<Result<Done>>()> start_rename_all(const RemoteFolder& folder,
        const std::vector<std::pair<std::string, std::string>>& renames)
    {
        return [results = rename_all(folder, renames)] {
            return results;
        };
    }
    /// Renames several items of the folder `inside` of `folder` (from, to) into `folder` itself, each as `rename`
    /// does: each one's own outcome, in order. Something already in `folder` under a new name stays, and that
    /// rename fails. For an upload's part folder, whose files take their names in the folder it is in.
    [[nodiscard]] virtual std::vector<Result<Done>> rename_all_out_of(const RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) = 0;
    /// Starts renames as `rename_all_out_of` does that may go on while the caller sends other files, as
    /// `start_rename_all` does. This plain form renames at once.
    [[nodiscard]] virtual std::function<std::vector<Result<Done>>()> start_rename_all_out_of(const RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames)
    {
        return [results = rename_all_out_of(folder, inside, renames)] {
            return results;
        };
    }
    /// Deletes several files of `folder`, each as `remove` does: each one's own outcome, in order. A failure does
    /// not hold back the files after it. `bytes` is what the files hold together, where known: an implementation
    /// that can shares the deletes of large files between two conversations, as each takes the server a while.
    [[nodiscard]] virtual std::vector<Result<Done>>
    remove_files(const RemoteFolder& folder, const std::vector<std::string>& names, std::uint64_t bytes = 0)
    {
        (void)bytes;
        std::vector<Result<Done>> results;
        for (const std::string& name : names)
            results.push_back(remove(folder, name, false));
        return results;
    }

private:
    /// A batch's report in terms of its file `index`.
    static TransferProgress one_of_batch(const BatchProgress& progress, std::size_t index)
    {
        if (!progress)
            return {};
        return [&progress, index](std::uint64_t bytes) {
            progress(index, bytes);
        };
    }
};

} // namespace core
