#include "core/sharing/transfers/share_upload.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/transfers/copy_batches.h"
#include "core/sharing/transfers/copy_paths.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/transfer_process.h"
#include "core/sharing/transfers/upload_parts.h"

#include <algorithm>
#include <functional>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

/// Sends one local file to `name` in `folder`. It travels under a temporary name and takes its own name only once
/// it arrived whole, so a stop or failure never leaves a partial file under a real name; an existing file is
/// removed only then.
std::optional<std::string> put_file(const TransferContext& transfer,
    RemoteFileOps& remote,
    const fs::path& source,
    const RemoteFolder& folder,
    const std::string& name,
    bool exists)
{
    const std::string sent_name = upload_part_name();
    auto sent = remote.put(source, folder, sent_name, piece_progress(transfer));
    if (!sent.ok()) {
        (void)remote.remove(folder, sent_name, false);
        return cancelled_or(transfer, std::move(sent.error));
    }
    transfer.commit_piece();
    if (exists) {
        auto removed = remote.remove(folder, name, false);
        if (!removed.ok()) {
            (void)remote.remove(folder, sent_name, false);
            return removed.error;
        }
    }
    auto renamed = remote.rename(folder, sent_name, name);
    if (!renamed.ok()) {
        // A new file keeps nothing under the temporary name; a replacing one is all that is left of the item.
        if (!exists)
            (void)remote.remove(folder, sent_name, false);
        return renamed.error;
    }
    return std::nullopt;
}

/// A new folder on its way up under its temporary name.
struct HiddenFolder {
    /// A file that did not arrive whole could not be removed from it.
    bool part_left = false;
};

/// New files sent together under temporary names, whose renames to their own names may still be under way.
struct SentFiles {
    std::vector<FileToSend> files;
    std::vector<FileToSend> parts;
    std::vector<Result<Done>> sent;
    /// The files whose renames were started, and the wait for their outcomes.
    std::vector<std::size_t> renamed;
    std::function<std::vector<Result<Done>>()> named;

    [[nodiscard]] bool all_sent() const
    {
        return std::all_of(sent.begin(), sent.end(), [](const Result<Done>& result) {
            return result.ok();
        });
    }
};

/// Sends files that are not yet in `folder` together, each as `put_file` does: each travels under a temporary
/// name, and every file that arrived whole is renamed to its own (`finish_new_files` waits for that). With
/// `rename_beside`, the renames may go on while the caller sends the next files. In a `hidden` folder (a new
/// folder still under its temporary name) the files go straight under their own names, as nobody sees them
/// there. None when the transfer was cancelled before.
std::optional<SentFiles> send_new_files(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<FileToSend>& files,
    bool hidden,
    bool rename_beside)
{
    if (transfer.cancelled())
        return std::nullopt;
    SentFiles batch{files, {}, {}, {}, {}};
    std::vector<std::uint64_t> sizes;
    for (const FileToSend& file : files) {
        batch.parts.push_back({file.source, hidden ? file.name : upload_part_name()});
        sizes.push_back(tree_size(file.source));
    }
    BatchPieces pieces(transfer, sizes);
    batch.sent = remote.put_files(batch.parts, folder, pieces.report());
    pieces.batch_answered();

    std::vector<std::pair<std::string, std::string>> renames;
    for (std::size_t i = 0; i < files.size() && !hidden; ++i) {
        if (batch.sent[i].ok()) {
            renames.emplace_back(batch.parts[i].name, files[i].name);
            batch.renamed.push_back(i);
        }
    }
    if (renames.empty()) {
        batch.named = [] {
            return std::vector<Result<Done>>{};
        };
    } else if (rename_beside) {
        batch.named = remote.start_rename_all(folder, renames);
    } else {
        batch.named = [named = remote.rename_all(folder, renames)] {
            return named;
        };
    }
    return batch;
}

/// Waits for the renames of a batch `send_new_files` sent and removes what did not arrive whole or could not take
/// its name. The first failure, in the files' order, is the answer. In a `hidden` folder, where that removal
/// fails, `hidden` records that a part is left.
std::optional<std::string> finish_new_files(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    SentFiles batch,
    HiddenFolder* hidden)
{
    const std::vector<Result<Done>> named = batch.named();
    std::vector<std::optional<std::string>> failures(batch.files.size());
    for (std::size_t k = 0; k < batch.renamed.size(); ++k) {
        if (!named[k].ok())
            failures[batch.renamed[k]] = named[k].error;
    }
    const std::vector<Result<Done>>& sent = batch.sent;
    for (std::size_t i = 0; i < batch.files.size(); ++i) {
        if (!sent[i].ok())
            failures[i] = sent[i].error;
        if (!failures[i])
            continue;
        // After a stop only the file that was under way left a part; the ones after it never started.
        auto removed = remote.remove(folder, batch.parts[i].name, false);
        if (hidden && !removed.ok() && !removed.vanished())
            hidden->part_left = true;
        if (sent[i].cancelled())
            break;
    }
    for (std::size_t i = 0; i < batch.files.size(); ++i) {
        if (failures[i])
            return sent[i].ok() ? std::move(*failures[i]) : cancelled_or(transfer, std::move(*failures[i]));
    }
    return std::nullopt;
}

std::optional<std::string> put_tree(const TransferContext& transfer,
    RemoteFileOps& remote,
    const fs::path& source,
    const RemoteFolder& folder,
    const std::string& name,
    const std::vector<CopyItem>& there,
    HiddenFolder* hidden);

/// A local item to send into one folder of the other computer, and the name it takes there.
struct Upload {
    fs::path source;
    std::string name;
    /// Nothing of that name is there.
    bool free = true;
    /// A plain file (not a folder or a link), with its size.
    bool plain_file = false;
    std::uint64_t size = 0;
};

/// A local item as an `Upload` to `name`; `free` when nothing of that name is there.
Upload upload_of(const fs::path& source, const std::string& name, bool free)
{
    std::error_code error;
    const bool plain_file = fs::is_regular_file(fs::symlink_status(source, error)) && !error;
    std::error_code size_error;
    const std::uint64_t size = plain_file ? fs::file_size(source, size_error) : 0;
    return {source, name, free, plain_file, size_error ? 0 : size};
}

/// Sends the items into `folder` in order: new small files in batches, a new larger file as a batch of its own,
/// anything else alone (`put_tree`, told what is `there`). A batch's renames go on while the next batch is sent.
/// The first failure is the answer.
std::optional<std::string> put_uploads(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<Upload>& uploads,
    const std::vector<CopyItem>& there,
    HiddenFolder* hidden)
{
    std::vector<BatchCandidate> candidates;
    for (const Upload& upload : uploads)
        candidates.push_back({upload.plain_file && upload.free, upload.size});
    const std::vector<CopyItem> none;
    // The batch before, whose renames may still be under way; every batch sent is finished, even after a failure.
    std::optional<SentFiles> renaming;
    const auto finish_renaming = [&]() -> std::optional<std::string> {
        if (!renaming)
            return std::nullopt;
        SentFiles batch = std::move(*renaming);
        renaming.reset();
        return finish_new_files(transfer, remote, folder, std::move(batch), hidden);
    };
    const std::vector<TransferStep> steps = split_into_batches(candidates);
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const TransferStep& step = steps[s];
        const Upload& first = uploads[step.first];
        if (!step.batch && !(first.plain_file && first.free)) {
            if (auto failure = finish_renaming())
                return failure;
            // A fresh name is not yet there, whatever the listing held.
            if (auto failure =
                    put_tree(transfer, remote, first.source, folder, first.name, first.free ? none : there, hidden))
                return failure;
            continue;
        }
        std::vector<FileToSend> files;
        for (std::size_t i = step.first; i < step.first + step.count; ++i)
            files.push_back({uploads[i].source, uploads[i].name});
        // Renaming beside the next batch pays only when one follows.
        const bool more = s + 1 < steps.size();
        std::optional<SentFiles> sent = send_new_files(transfer, remote, folder, files, hidden != nullptr, more);
        const std::optional<std::string> before = finish_renaming();
        if (!sent)
            return before ? before : std::optional<std::string>(cancelled_text);
        if (before || !more || !sent->all_sent()) {
            const std::optional<std::string> failure =
                finish_new_files(transfer, remote, folder, std::move(*sent), hidden);
            if (before || failure)
                return before ? before : failure;
            continue;
        }
        renaming = std::move(sent);
    }
    return finish_renaming();
}

/// Sends a local folder that is not yet in `folder`. It travels under a temporary name, with everything in it
/// under its own name, and takes its own name once every file in it arrived whole, so its files need no rename
/// each. After a failure or a stop the file that was under way is removed (`finish_new_files`) and the folder takes
/// its name with the files that arrived whole, as a folder sent in the open would have kept them; where that part
/// could not be removed, the folder never takes its name, so no part is ever seen under a real name.
std::optional<std::string> put_new_folder(const TransferContext& transfer,
    RemoteFileOps& remote,
    const fs::path& source,
    const RemoteFolder& folder,
    const std::string& name)
{
    const std::string sent_name = upload_part_name();
    auto made = remote.make_folder(folder, sent_name);
    if (!made.ok())
        return cancelled_or(transfer, std::move(made.error));
    const std::vector<CopyItem> none;
    HiddenFolder sending;
    std::optional<std::string> failure =
        put_tree(transfer, remote, source, child_of(folder, sent_name), {}, none, &sending);
    if (sending.part_left) {
        (void)remote.remove(folder, sent_name, true);
        return failure;
    }
    auto renamed = remote.rename(folder, sent_name, name);
    if (!renamed.ok()) {
        (void)remote.remove(folder, sent_name, true);
        return failure ? failure : renamed.error;
    }
    return failure;
}

/// Sends a local file or folder to `name` in `folder`, merging into a folder already there. In a `hidden` folder
/// (see `send_new_files`) nothing is there yet and everything goes under its own name; with an empty `name`,
/// `source` is a folder whose contents go straight into `folder`.
std::optional<std::string> put_tree(const TransferContext& transfer,
    RemoteFileOps& remote,
    const fs::path& source,
    const RemoteFolder& folder,
    const std::string& name,
    const std::vector<CopyItem>& there,
    HiddenFolder* hidden)
{
    if (transfer.cancelled())
        return cancelled_text;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(source, error);
    if (error || !fs::exists(status))
        return "A file could not be read.";
    if (fs::is_symlink(status))
        return std::nullopt;
    const auto existing = std::find_if(there.begin(), there.end(), [&name](const CopyItem& item) {
        return item.name == name;
    });
    if (!fs::is_directory(status))
        return put_file(transfer, remote, source, folder, name, existing != there.end() && !existing->is_folder);
    if (existing == there.end() && !hidden)
        return put_new_folder(transfer, remote, source, folder, name);
    if (hidden && !name.empty()) {
        auto made = remote.make_folder(folder, name);
        if (!made.ok())
            return cancelled_or(transfer, std::move(made.error));
    }
    const RemoteFolder inside = name.empty() ? folder : child_of(folder, name);
    std::vector<CopyItem> inside_there;
    if (existing != there.end()) {
        auto listed = list_sweeping_stale_parts(remote, inside);
        if (!listed.ok())
            return cancelled_or(transfer, std::move(listed.error));
        inside_there = std::move(*listed.value);
    }
    fs::directory_iterator it(source, error);
    if (error)
        return "A folder could not be read.";
    // What comes before a name that cannot be used still goes, as it would one by one.
    std::vector<Upload> uploads;
    std::optional<std::string> refused;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::string entry = it->path().filename().string();
        if (!is_smbclient_safe_name(entry)) {
            refused = std::string(smbclient_unsafe_name_text);
            break;
        }
        const bool namesake = std::any_of(inside_there.begin(), inside_there.end(), [&entry](const CopyItem& item) {
            return item.name == entry;
        });
        uploads.push_back(upload_of(it->path(), entry, !namesake));
    }
    if (auto failure = put_uploads(transfer, remote, inside, uploads, inside_there, hidden))
        return failure;
    if (refused)
        return refused;
    if (error)
        return "A folder could not be read.";
    return std::nullopt;
}

} // namespace

Result<std::size_t> copy_local_to_remote(const TransferContext& transfer,
    RemoteFileOps& remote,
    const fs::path& source,
    const PastePlan& plan,
    const RemoteFolder& destination)
{
    for (const PlannedItem& planned : plan.items) {
        if (!is_smbclient_safe_name(planned.item.name) || !is_smbclient_safe_name(planned.choice.name))
            return copy_failed(transfer, std::string(smbclient_unsafe_name_text));
    }
    // The picked items go as a folder's items do: new small files in batches.
    std::vector<Upload> uploads;
    for (const PlannedItem& planned : plan.items) {
        uploads.push_back(
            upload_of(source / planned.item.name, planned.choice.name, planned.choice.mode == DestinationMode::Free));
    }
    if (transfer.cancelled())
        return cancelled_result<std::size_t>();
    if (auto failure = put_uploads(transfer, remote, destination, uploads, plan.there, nullptr))
        return copy_failed(transfer, std::move(*failure));
    return {uploads.size(), {}};
}

} // namespace core
