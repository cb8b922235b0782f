#include "core/sharing/other_computers/file_system_share_ops.h"

#include "core/sharing/local_reads.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/system/folder_entries.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace core
{

namespace fs = std::filesystem;

namespace
{

constexpr std::size_t chunk_size = 1024 * 1024;

Result<Done> failure(std::string sentence, Failure kind = Failure::other)
{
    return {std::nullopt, std::move(sentence), kind};
}

std::string listing_failure(const std::error_code& error, bool signed_in)
{
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return signed_in ? "That user name is not allowed to look inside this folder."
                         : "This folder needs a user name and password. Go back to the Shares page and press \"Sign "
                           "in\" next to this computer, or use \"Open in your file manager\".";
    }
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return "That folder is no longer there, or the other computer no longer shares it.";
    return signed_in ? "The other computer did not answer, or its contents could not be listed."
                     : "This folder may need a user name and password. Press \"Sign in\" in the toolbar, or on the "
                       "Shares page next to this computer.";
}

std::string change_failure(const std::error_code& error)
{
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted
        || error == std::errc::read_only_file_system)
        return "That computer does not let you change this folder (it may be read-only, or your sign-in does not "
               "have the right).";
    if (error == std::errc::file_exists)
        return "Something with that name is already there.";
    if (error == std::errc::no_such_file_or_directory)
        return "That file or folder is no longer there.";
    if (error == std::errc::no_space_on_device)
        return "The other computer has no room left.";
    if (error == std::errc::directory_not_empty)
        return "That folder is not empty.";
    return "The other computer could not finish that.";
}

/// A failed change, as a result: a missing item is one that vanished.
Result<Done> change_failed(const std::error_code& error)
{
    return failure(change_failure(error),
        error == std::errc::no_such_file_or_directory ? Failure::vanished : Failure::other);
}

/// A source file that could not be opened, as a result: one the system keeps from this user is denied.
Result<Done> open_failed(const std::error_code& error)
{
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return failure(change_failure(error), Failure::denied);
    return change_failed(error);
}

std::error_code last_system_error()
{
    return {errno, std::generic_category()};
}

// Copies in chunks to a fresh name beside the target and renames it into place only when complete, so a failure
// or a stop never leaves a partial file under the target's name. Between two chunks a pause of the job holds the
// copy, and its stop ends it.
Result<Done> copy_file_chunked(const fs::path& source,
    const fs::path& target,
    const JobControl& control,
    const TransferProgress& progress)
{
    if (control.stop_requested())
        return cancelled_result<Done>();
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return open_failed(last_system_error());
    const std::optional<fs::path> made = make_download_part_file(target);
    if (!made)
        return change_failed(last_system_error());
    const fs::path& part = *made;
    std::error_code error;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out)
            return change_failed(last_system_error());
        std::vector<char> buffer(chunk_size);
        std::uint64_t done = 0;
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = in.gcount();
            if (got <= 0)
                break;
            out.write(buffer.data(), got);
            if (!out) {
                const std::error_code write_error = last_system_error();
                out.close();
                fs::remove(part, error);
                return change_failed(write_error);
            }
            done += static_cast<std::uint64_t>(got);
            if (progress)
                progress(done);
            if (control.wait_while_paused()) {
                out.close();
                fs::remove(part, error);
                return cancelled_result<Done>();
            }
        }
        if (in.bad()) {
            out.close();
            fs::remove(part, error);
            return failure("That file could not be read.");
        }
    }
    fs::rename(part, target, error);
    if (error) {
        fs::remove(part, error);
        return change_failed(error);
    }
    return {Done{}, {}};
}

} // namespace

std::string unc_path(const std::string& address, const std::string& share, const std::vector<std::string>& folders)
{
    std::string path = "\\\\" + address + "\\" + share;
    for (const std::string& folder : folders)
        path += "\\" + folder;
    return path;
}

FileSystemShareOps::FileSystemShareOps(ShareRootPath root, JobControl control, ShareConnect connect)
    : m_root(std::move(root))
    , m_connect(std::move(connect))
    , m_control(std::move(control))
{
}

std::unique_ptr<RemoteFileOps> FileSystemShareOps::with_control(const JobControl& control)
{
    return std::make_unique<FileSystemShareOps>(m_root, control, m_connect);
}

Result<fs::path> FileSystemShareOps::resolve_share_location(const RemoteFolder& folder) const
{
    if (!is_usable_name(folder.share))
        return {std::nullopt, unusable_folder_text};
    fs::path path = m_root(folder.address, folder.share);
    for (const std::string& name : folder.folders) {
        if (!is_usable_name(name))
            return {std::nullopt, unusable_folder_text};
        path /= fs::u8path(name);
    }
    // The connection's own sentence is shown: a computer that did not answer is not an access refusal.
    if (m_connect && folder.sign_in) {
        if (auto refused = m_connect(folder.address, folder.share, *folder.sign_in))
            return {std::nullopt, std::move(*refused)};
    }
    return {std::move(path), {}};
}

Result<std::vector<FolderItem>> FileSystemShareOps::list(const RemoteFolder& folder)
{
    auto listed = list_with_own_parts(folder);
    if (!listed.ok())
        return listed;
    return {without_own_temporary_names(std::move(*listed.value)), {}};
}

Result<std::vector<FolderItem>> FileSystemShareOps::list_with_own_parts(const RemoteFolder& folder)
{
    const Result<fs::path> path = resolve_share_location(folder);
    if (!path.ok())
        return failed_like<std::vector<FolderItem>>(path);
    std::error_code error;
    fs::directory_iterator entries(*path.value, error);
    if (error) {
        const bool gone = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
        const bool denied = error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
        return {std::nullopt,
            listing_failure(error, folder.sign_in.has_value()),
            gone ? Failure::vanished : (denied ? Failure::denied : Failure::other)};
    }
    std::vector<FolderItem> items;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error)
            break;
        const FolderEntry entry = read_folder_entry(*entries);
        std::error_code time_error;
        const auto written = entries->last_write_time(time_error);
        items.push_back({entry.name,
            entry.size,
            entry.is_folder,
            time_error ? std::string() : std::to_string(written.time_since_epoch().count())});
    }
    sort_folder_items(items);
    return {std::move(items), {}};
}

Result<Done> FileSystemShareOps::fetch(const RemoteFolder& folder,
    const std::string& name,
    const fs::path& local_target,
    const TransferProgress& progress)
{
    const Result<fs::path> path = resolve_share_location(folder);
    if (!path.ok())
        return failure(path.error);
    if (!is_usable_name(name))
        return failure(unusable_name_text);
    return copy_file_chunked(*path.value / fs::u8path(name), local_target, m_control, progress);
}

Result<Done> FileSystemShareOps::put(const fs::path& local_source,
    const RemoteFolder& folder,
    const std::string& name,
    const TransferProgress& progress)
{
    const Result<fs::path> path = resolve_share_location(folder);
    if (!path.ok())
        return failure(path.error);
    if (!is_usable_name(name))
        return failure(unusable_name_text);
    // The file is opened once and that open file is what goes, whatever is put at its name meanwhile.
    const OpenLocalFile opened = OpenLocalFile::open(local_source);
    if (opened.read() == LocalRead::Gone)
        return failure(local_file_gone_text, Failure::local_gone);
    if (opened.read() == LocalRead::Refused)
        return failure("That file could not be read.", Failure::refused);
    const fs::path target = *path.value / fs::u8path(name);
    Result<Done> sent = copy_file_chunked(opened.shared_name(), target, m_control, progress);
    if (sent.ok() && opened.changed()) {
        std::error_code ignored;
        fs::remove(target, ignored);
        return failure(local_file_changed_text, Failure::changed);
    }
    return sent;
}

Result<Done> FileSystemShareOps::remove(const RemoteFolder& folder, const std::string& name, bool is_folder)
{
    const Result<fs::path> path = resolve_share_location(folder);
    if (!path.ok())
        return failure(path.error);
    if (!is_usable_name(name))
        return failure(unusable_name_text);
    const fs::path item = *path.value / fs::u8path(name);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(item, error);
    if (error || !fs::exists(status))
        return failure("That file or folder is no longer there.", Failure::vanished);
    // A link is removed as itself, never followed into what it points at.
    if (is_folder && fs::is_directory(status))
        fs::remove_all(item, error);
    else
        fs::remove(item, error);
    if (error)
        return failure("It could not be deleted. You may not be allowed to change this folder.");
    return {Done{}, {}};
}

Result<Done> FileSystemShareOps::remove_empty_folder(const RemoteFolder& folder, const std::string& name)
{
    const Result<fs::path> path = resolve_share_location(folder);
    if (!path.ok())
        return failure(path.error);
    if (!is_usable_name(name))
        return failure(unusable_name_text);
    const fs::path item = *path.value / fs::u8path(name);
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(item, error)))
        return failure("That file or folder is no longer there.", Failure::vanished);
    // Removes a folder only when it is empty.
    fs::remove(item, error);
    if (error)
        return failure("That folder is not empty.");
    return {Done{}, {}};
}

Result<Done> FileSystemShareOps::make_folder(const RemoteFolder& folder, const std::string& name)
{
    const Result<fs::path> path = resolve_share_location(folder);
    if (!path.ok())
        return failure(path.error);
    // A copied folder keeps its name, spaces it begins with too; a folder the user names is checked before
    // (`make_new_folder`).
    if (!is_smbclient_safe_name(name))
        return failure("Give the folder a name without slashes or odd symbols.");
    const fs::path item = *path.value / fs::u8path(name);
    std::error_code error;
    if (fs::exists(fs::symlink_status(item, error)))
        return failure("Something with that name is already there.");
    if (!fs::create_directory(item, error) || error)
        return failure(error == std::errc::file_exists ? "Something with that name is already there."
                                                       : "The folder could not be made. You may not be allowed to add "
                                                         "to this one.");
    return {Done{}, {}};
}

Result<Done> FileSystemShareOps::rename(const RemoteFolder& folder, const std::string& from, const std::string& to)
{
    const Result<fs::path> path = resolve_share_location(folder);
    if (!path.ok())
        return failure(path.error);
    if (!is_usable_name(from) || !is_usable_name(to))
        return failure(unusable_name_text);
    const fs::path target = *path.value / fs::u8path(to);
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error)))
        return failure("Something with that name is already there.");
    fs::rename(*path.value / fs::u8path(from), target, error);
    if (error)
        return change_failed(error);
    return {Done{}, {}};
}

std::vector<Result<Done>> FileSystemShareOps::rename_all_out_of(const RemoteFolder& folder,
    const std::string& inside,
    const std::vector<std::pair<std::string, std::string>>& renames)
{
    const Result<fs::path> path = resolve_share_location(folder);
    if (!path.ok() || !is_usable_name(inside))
        return std::vector<Result<Done>>(renames.size(), failure(path.ok() ? unusable_name_text : path.error));
    std::vector<Result<Done>> results;
    for (const auto& [from, to] : renames) {
        if (!is_usable_name(from) || !is_usable_name(to)) {
            results.push_back(failure(unusable_name_text));
            continue;
        }
        const fs::path target = *path.value / fs::u8path(to);
        std::error_code error;
        if (fs::exists(fs::symlink_status(target, error))) {
            results.push_back(failure("Something with that name is already there."));
            continue;
        }
        fs::rename(*path.value / fs::u8path(inside) / fs::u8path(from), target, error);
        results.push_back(error ? change_failed(error) : Result<Done>{Done{}, {}});
    }
    return results;
}

} // namespace core
