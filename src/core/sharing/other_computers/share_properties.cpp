#include "core/sharing/other_computers/share_properties.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/other_computers/file_system_share_ops.h"
#include "core/sharing/share_texts.h"
#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/system/powershell.h"
#include "core/text/unicode_text.h"

#include <chrono>
#include <ctime>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace core
{

namespace fs = std::filesystem;

namespace
{

std::string location_text(const ShareLocation& location)
{
    if (const auto* path = std::get_if<fs::path>(&location))
        return path->string();
    const auto& remote = std::get<RemoteFolder>(location);
    std::string text = "//" + remote.address + "/" + remote.share;
    for (const std::string& folder : remote.folders)
        text += "/" + folder;
    return text;
}

// The folder to read with the file system, or none for the smbclient way.
std::optional<fs::path> file_system_folder(const ShareLocation& location)
{
    if (const auto* path = std::get_if<fs::path>(&location))
        return *path;
#ifdef _WIN32
    const auto& remote = std::get<RemoteFolder>(location);
    return fs::path(unc_path(remote.address, remote.share, remote.folders));
#else
    return std::nullopt;
#endif
}

std::uint64_t share_tree_size(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error)
        return 0;
    if (!fs::is_directory(status))
        return fs::is_regular_file(status) ? fs::file_size(path, error) : 0;
    std::uint64_t total = 0;
    for (fs::recursive_directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code size_error;
        if (entry->is_regular_file(size_error) && !entry->is_symlink(size_error)) {
            const auto size = entry->file_size(size_error);
            total += size_error ? 0 : size;
        }
    }
    return total;
}

void add_file_system_rows(const fs::path& item_path, const SelectedItem& item, std::vector<PropertyRow>& rows)
{
#ifndef _WIN32
    struct stat info {
    };
    if (::lstat(item_path.c_str(), &info) != 0) {
        rows.push_back({"Note", "This is no longer there."});
        return;
    }
    if (S_ISLNK(info.st_mode))
        rows[1].value = "Link";
    if (item.is_folder) {
        std::uint64_t count = 0;
        std::error_code error;
        for (fs::directory_iterator entry(item_path, error), end; !error && entry != end; entry.increment(error))
            ++count;
        rows.push_back({"Size", "Working it out..."});
        rows.push_back({"Contains", item_count_text(count)});
    } else {
        rows.push_back({"Size", byte_count_text(static_cast<std::uint64_t>(info.st_size))});
    }
    if (info.st_mtime >= 0)
        rows.push_back({"Modified", local_date_text(static_cast<std::uint64_t>(info.st_mtime))});
    if (info.st_atime >= 0)
        rows.push_back({"Opened", local_date_text(static_cast<std::uint64_t>(info.st_atime))});
#else
    std::error_code error;
    const fs::file_status status = fs::symlink_status(item_path, error);
    if (error || !fs::exists(status)) {
        rows.push_back({"Note", "This is no longer there."});
        return;
    }
    if (fs::is_symlink(status))
        rows[1].value = "Link";
    if (item.is_folder) {
        std::uint64_t count = 0;
        for (fs::directory_iterator entry(item_path, error), end; !error && entry != end; entry.increment(error))
            ++count;
        rows.push_back({"Size", "Working it out..."});
        rows.push_back({"Contains", item_count_text(count)});
    } else {
        const auto size = fs::file_size(item_path, error);
        rows.push_back({"Size", byte_count_text(error ? 0 : size)});
    }
    const auto written = fs::last_write_time(item_path, error);
    if (!error) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(written).time_since_epoch())
                                 .count();
        if (seconds >= 0)
            rows.push_back({"Modified", local_date_text(static_cast<std::uint64_t>(seconds))});
    }
#endif
}

} // namespace

Result<std::vector<FolderItem>> list_local_folder(const fs::path& base_path, const std::vector<std::string>& folders)
{
    fs::path path = base_path;
    for (const std::string& folder : folders) {
        if (!is_usable_name(folder))
            return {std::nullopt, unusable_folder_text};
        path /= fs::u8path(folder);
    }
    // A listing of this computer's disk, which no stop needs to end.
    FileSystemShareOps ops(
        [&](const std::string&, const std::string&) {
            return path;
        },
        JobControl{});
    Result<std::vector<FolderItem>> listed = ops.list({"", "here", {}, std::nullopt});
    if (!listed.ok())
        return {std::nullopt,
            "This folder could not be read. It may have been moved, or you may not be allowed to look inside."};
    return listed;
}

std::string local_date_text(std::uint64_t unix_seconds)
{
#ifdef _WIN32
    const auto answer = run_powershell("[DateTimeOffset]::FromUnixTimeSeconds(" + std::to_string(unix_seconds)
        + ").LocalDateTime.ToString('dd MMM yyyy, HH:mm')");
    return answer ? std::string(trim_ascii(*answer)) : std::string();
#else
    const auto seconds = static_cast<std::time_t>(unix_seconds);
    std::tm local{};
    if (!::localtime_r(&seconds, &local))
        return {};
    char text[64] = {};
    const std::size_t length = std::strftime(text, sizeof text, "%d %b %Y, %H:%M", &local);
    return std::string(text, length);
#endif
}

std::vector<PropertyRow>
item_properties(const ShareLocation& location, const SelectedItem& item, const JobControl& control)
{
    std::vector<PropertyRow> rows{{"Name", item.name},
        {"Type", item_type_text(item.name, item.is_folder)},
        {"Location", location_text(location)}};
    if (const auto folder = file_system_folder(location)) {
        if (is_usable_name(item.name))
            add_file_system_rows(*folder / fs::u8path(item.name), item, rows);
        else
            rows.push_back({"Note", "This is no longer there."});
        return rows;
    }
    if (item.is_folder)
        rows.push_back({"Size", "Working it out..."});
    if (!is_smbclient_safe_name(item.name))
        return rows;
    std::error_code error;
    const Result<std::string> run = run_smbclient(std::get<RemoteFolder>(location),
        fs::temp_directory_path(error),
        "allinfo \"" + item.name + "\"",
        control);
    if (run.ok())
        add_allinfo_rows(*run.value, item.is_folder, rows);
    return rows;
}

SizeTotal
size_of_items(const ShareLocation& location, const std::vector<SelectedItem>& items, const JobControl& control)
{
    if (const auto folder = file_system_folder(location)) {
        SizeTotal total{true, 0};
        for (const SelectedItem& item : items) {
            if (is_usable_name(item.name))
                total.total += share_tree_size(*folder / fs::u8path(item.name));
        }
        return total;
    }
    const RemoteFolder& remote = std::get<RemoteFolder>(location);
    SmbclientFileOps ops(control);
    const Result<std::vector<FolderItem>> listed = ops.list(remote);
    if (!listed.ok())
        return {};
    SizeTotal total{true, 0};
    for (const SelectedItem& item : items) {
        if (item.is_folder) {
            const auto size = ops.folder_size(remote, item.name);
            if (!size)
                return {};
            total.total += *size;
            continue;
        }
        for (const FolderItem& listed_item : *listed.value) {
            if (listed_item.name == item.name) {
                total.total += listed_item.size;
                break;
            }
        }
    }
    return total;
}

} // namespace core
