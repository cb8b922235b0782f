#include "core/sharing/transfers/copy_place.h"

#include "core/sharing/name_checks.h"
#include "core/system/folder_entries.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace core
{

namespace fs = std::filesystem;

namespace
{

std::string trimmed_name(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

bool same_name_any_case(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

/// The path without "." parts or a trailing separator, so two spellings of one folder compare equal.
fs::path plain_path(const fs::path& path)
{
    fs::path plain = path.lexically_normal();
    if (!plain.has_filename() && plain.has_relative_path())
        plain = plain.parent_path();
    return plain;
}

} // namespace

bool same_place(const CopyPlace& a, const CopyPlace& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* path = std::get_if<fs::path>(&a))
        return plain_path(*path).compare(plain_path(std::get<fs::path>(b))) == 0;
    const auto& x = std::get<RemoteFolder>(a);
    const auto& y = std::get<RemoteFolder>(b);
    if (!same_name_any_case(x.address, y.address) || !same_name_any_case(x.share, y.share)
        || x.folders.size() != y.folders.size())
        return false;
    for (std::size_t i = 0; i < x.folders.size(); ++i) {
        if (!same_name_any_case(x.folders[i], y.folders[i]))
            return false;
    }
    return true;
}

std::vector<CopyItem> list_folder_items(RemoteFileOps& remote, const CopyPlace& place)
{
    std::vector<CopyItem> items;
    if (const auto* remote_folder = std::get_if<RemoteFolder>(&place)) {
        const auto listed = remote.list(*remote_folder);
        if (listed.value) {
            for (const FolderItem& item : *listed.value)
                items.push_back({item.name, item.is_folder});
        }
        return items;
    }
    std::error_code error;
    fs::directory_iterator it(std::get<fs::path>(place), error);
    if (error)
        return items;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const auto name = path_file_name_text(it->path());
        if (!name)
            continue;
        // The kind the listing gave, so only a link is looked at again (followed, as before).
        std::error_code kind_error;
        items.push_back({*name, it->is_directory(kind_error)});
    }
    return items;
}

std::vector<CopyItem>
find_items_by_name(RemoteFileOps& remote, const std::vector<std::string>& names, const CopyPlace& place)
{
    const std::vector<CopyItem> listed = list_folder_items(remote, place);
    // By name, as thousands of pasted names are looked up in a folder of thousands; where two entries share a name,
    // the first counts.
    std::unordered_map<std::string_view, const CopyItem*> by_name;
    by_name.reserve(listed.size());
    for (const CopyItem& item : listed)
        by_name.emplace(item.name, &item);
    std::vector<CopyItem> found;
    std::unordered_set<std::string_view> seen;
    for (const std::string& name : names) {
        const auto entry = by_name.find(name);
        if (entry != by_name.end() && seen.insert(entry->first).second)
            found.push_back(*entry->second);
    }
    return found;
}

Result<std::size_t> delete_items(RemoteFileOps& remote, const CopyPlace& place, const std::vector<CopyItem>& items)
{
    for (const CopyItem& item : items) {
        if (!is_usable_name(item.name))
            return failed<std::size_t>("That name cannot be used here.");
    }
    if (const auto* folder = std::get_if<RemoteFolder>(&place)) {
        for (const CopyItem& item : items) {
            if (!is_smbclient_safe_name(item.name))
                return failed<std::size_t>(smbclient_unsafe_name_text);
        }
        for (const CopyItem& item : items) {
            auto removed = remote.remove(*folder, item.name, item.is_folder);
            if (!removed.ok())
                return failed_like<std::size_t>(removed);
        }
        return {items.size(), {}};
    }
    const fs::path& base = std::get<fs::path>(place);
    for (const CopyItem& item : items) {
        const fs::path path = base / item.name;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (error || !fs::exists(status))
            return failed<std::size_t>("That file or folder is no longer there.", Failure::vanished);
        if (fs::is_directory(status))
            fs::remove_all(path, error);
        else
            fs::remove(path, error);
        if (error)
            return failed<std::size_t>("It could not be deleted. You may not be allowed to change this folder.");
    }
    return {items.size(), {}};
}

Result<Done> make_new_folder(RemoteFileOps& remote, const CopyPlace& place, const std::string& name)
{
    const std::string clean = trimmed_name(name);
    // The same rule everywhere, so a folder made here can also be copied to and from other computers.
    if (!is_valid_new_folder_name(clean))
        return failed<Done>("Give the folder a name without slashes or odd symbols.");
    if (const auto* folder = std::get_if<RemoteFolder>(&place))
        return remote.make_folder(*folder, clean);
    const fs::path path = std::get<fs::path>(place) / clean;
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error)))
        return failed<Done>("Something with that name is already there.");
    if (!fs::create_directory(path, error) || error) {
        if (fs::exists(fs::symlink_status(path, error)))
            return failed<Done>("Something with that name is already there.");
        return failed<Done>("The folder could not be made. You may not be allowed to add to this one.");
    }
    return {Done{}, {}};
}

} // namespace core
