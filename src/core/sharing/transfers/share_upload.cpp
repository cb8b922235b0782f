#include "core/sharing/transfers/share_upload.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/share_copy_steps.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/transfer_runner.h"
#include "core/sharing/transfers/upload_parts.h"

#include <algorithm>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

/// Sends one local file to `name` in `folder`. It travels under a temporary name and takes its own name only once
/// it arrived whole, so a stop or failure never leaves a partial file under a real name; an existing file is
/// removed only then.
std::optional<std::string> put_file(RemoteFileOps& remote,
    const fs::path& source,
    const RemoteFolder& folder,
    const std::string& name,
    bool exists,
    bool count)
{
    const std::string sent_name = upload_part_name();
    auto sent = remote.put(source, folder, sent_name, piece_progress(count));
    if (!sent.ok()) {
        (void)remote.remove(folder, sent_name, false);
        return cancelled_or(std::move(sent.error));
    }
    if (count)
        commit_piece();
    else
        set_piece_bytes(0);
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

/// How many files of one folder go to the other computer in one batch: enough that smbclient never waits for this
/// program between two, few enough that a batch's links and answers stay small.
constexpr std::size_t upload_batch_size = 64;

/// A new folder on its way up under its temporary name.
struct HiddenFolder {
    /// A file that did not arrive whole could not be removed from it.
    bool part_left = false;
};

/// Sends files that are not yet in `folder` together, each as `put_file` does: each travels under a temporary
/// name and takes its own only once it arrived whole. Every file that arrived whole takes its name; the first
/// failure, in the files' order, is the answer. In a `hidden` folder (a new folder still under its temporary
/// name) the files go straight under their own names, as nobody sees them there, and a file that did not arrive
/// whole is removed; where that removal fails, `hidden` records that a part is left.
std::optional<std::string> put_new_files(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<FileToSend>& files,
    bool count,
    HiddenFolder* hidden)
{
    if (current_transfer_cancelled())
        return "Cancelled.";
    std::vector<FileToSend> parts;
    std::vector<std::uint64_t> sizes;
    for (const FileToSend& file : files) {
        parts.push_back({file.source, hidden ? file.name : upload_part_name()});
        sizes.push_back(tree_size(file.source));
    }
    BatchPieces pieces(sizes, count);
    const auto sent = remote.put_files(parts, folder, pieces.report());
    pieces.batch_answered();

    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<std::size_t> renamed;
    for (std::size_t i = 0; i < files.size() && !hidden; ++i) {
        if (sent[i].ok()) {
            renames.emplace_back(parts[i].name, files[i].name);
            renamed.push_back(i);
        }
    }
    const auto named = renames.empty() ? std::vector<Result<Done>>{} : remote.rename_all(folder, renames);
    std::vector<std::optional<std::string>> failures(files.size());
    for (std::size_t k = 0; k < renamed.size(); ++k) {
        if (!named[k].ok())
            failures[renamed[k]] = named[k].error;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!sent[i].ok())
            failures[i] = sent[i].error;
        if (!failures[i])
            continue;
        // After a stop only the file that was under way left a part; the ones after it never started.
        auto removed = remote.remove(folder, parts[i].name, false);
        if (hidden && !removed.ok() && removed.error != "That file or folder is no longer there.")
            hidden->part_left = true;
        if (!sent[i].ok() && sent[i].error == "Cancelled.")
            break;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (failures[i])
            return sent[i].ok() ? std::move(*failures[i]) : cancelled_or(std::move(*failures[i]));
    }
    return std::nullopt;
}

std::optional<std::string> put_tree(RemoteFileOps& remote,
    const fs::path& source,
    const RemoteFolder& folder,
    const std::string& name,
    const std::vector<CopyItem>& there,
    bool count,
    HiddenFolder* hidden);

/// Sends a local folder that is not yet in `folder`. It travels under a temporary name, with everything in it
/// under its own name, and takes its own name once every file in it arrived whole, so its files need no rename
/// each. After a failure or a stop the file that was under way is removed (`put_new_files`) and the folder takes
/// its name with the files that arrived whole, as a folder sent in the open would have kept them; where that part
/// could not be removed, the folder never takes its name, so no part is ever seen under a real name.
std::optional<std::string> put_new_folder(RemoteFileOps& remote,
    const fs::path& source,
    const RemoteFolder& folder,
    const std::string& name,
    bool count)
{
    const std::string sent_name = upload_part_name();
    auto made = remote.make_folder(folder, sent_name);
    if (!made.ok())
        return cancelled_or(std::move(made.error));
    const std::vector<CopyItem> none;
    HiddenFolder sending;
    std::optional<std::string> failure =
        put_tree(remote, source, child_of(folder, sent_name), {}, none, count, &sending);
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
/// (see `put_new_files`) nothing is there yet and everything goes under its own name; with an empty `name`,
/// `source` is a folder whose contents go straight into `folder`.
std::optional<std::string> put_tree(RemoteFileOps& remote,
    const fs::path& source,
    const RemoteFolder& folder,
    const std::string& name,
    const std::vector<CopyItem>& there,
    bool count,
    HiddenFolder* hidden)
{
    if (current_transfer_cancelled())
        return "Cancelled.";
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
        return put_file(remote, source, folder, name, existing != there.end() && !existing->is_folder, count);
    if (existing == there.end() && !hidden)
        return put_new_folder(remote, source, folder, name, count);
    if (hidden && !name.empty()) {
        auto made = remote.make_folder(folder, name);
        if (!made.ok())
            return cancelled_or(std::move(made.error));
    }
    const RemoteFolder inside = name.empty() ? folder : child_of(folder, name);
    std::vector<CopyItem> inside_there;
    if (existing != there.end()) {
        auto listed = list_sweeping_stale_parts(remote, inside);
        if (!listed.ok())
            return cancelled_or(std::move(listed.error));
        inside_there = std::move(*listed.value);
    }
    fs::directory_iterator it(source, error);
    if (error)
        return "A folder could not be read.";
    // Files with no namesake there go in batches; anything else one by one, in the folder's order.
    std::vector<FileToSend> batch;
    std::uint64_t batch_bytes = 0;
    const auto send_batch = [&]() -> std::optional<std::string> {
        if (batch.empty())
            return std::nullopt;
        auto failure = put_new_files(remote, inside, batch, count, hidden);
        batch.clear();
        batch_bytes = 0;
        return failure;
    };
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::string entry = it->path().filename().string();
        if (!is_smbclient_safe_name(entry))
            return std::string(smbclient_unsafe_name_text);
        std::error_code kind_error;
        const bool plain_file = fs::is_regular_file(fs::symlink_status(it->path(), kind_error)) && !kind_error;
        const bool namesake = std::any_of(inside_there.begin(), inside_there.end(), [&entry](const CopyItem& item) {
            return item.name == entry;
        });
        std::error_code size_error;
        const std::uint64_t size = plain_file ? it->file_size(size_error) : 0;
        const bool new_file = plain_file && !namesake;
        const bool batched = new_file && joins_batch(size, batch_bytes);
        if (batched) {
            batch.push_back({it->path(), entry});
            batch_bytes += size;
            if (batch.size() < upload_batch_size)
                continue;
        }
        if (auto failure = send_batch())
            return failure;
        if (batched)
            continue;
        // A larger new file goes as a batch of its own.
        if (new_file) {
            if (auto failure = put_new_files(remote, inside, {{it->path(), entry}}, count, hidden))
                return failure;
            continue;
        }
        if (auto failure = put_tree(remote, it->path(), inside, entry, inside_there, count, hidden))
            return failure;
    }
    if (auto failure = send_batch())
        return failure;
    if (error)
        return "A folder could not be read.";
    return std::nullopt;
}

} // namespace

Result<std::size_t> copy_local_to_remote(RemoteFileOps& remote,
    const fs::path& source,
    const std::vector<CopyItem>& items,
    const RemoteFolder& destination,
    const ClashAnswers& answers,
    bool count)
{
    for (const CopyItem& item : items) {
        if (!is_smbclient_safe_name(item.name))
            return copy_failed(std::string(smbclient_unsafe_name_text));
    }
    // A folder that cannot be listed holds nothing to step around; its failure shows where it matters.
    TakenNames taken = list_sweeping_stale_parts(remote, destination).value.value_or(TakenNames{});
    const TakenNames there = taken;
    std::size_t copied = 0;
    for (const CopyItem& item : items) {
        if (current_transfer_cancelled())
            return copy_failed("Cancelled.");
        const DestinationChoice choice = destination_name_for(item, taken, answers, false);
        if (choice.skip)
            continue;
        if (!is_smbclient_safe_name(choice.name))
            return copy_failed(std::string(smbclient_unsafe_name_text));
        // A fresh name is not yet there, whatever the listing held.
        const std::vector<CopyItem> none;
        if (auto failure = put_tree(remote,
                source / item.name,
                destination,
                choice.name,
                choice.mode == DestinationMode::Free ? none : there,
                count,
                nullptr))
            return copy_failed(std::move(*failure));
        ++copied;
    }
    return {copied, {}};
}

} // namespace core
