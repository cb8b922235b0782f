#include "core/system/folder_entries.h"

#include "core/text/unicode_text.h"

#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace core
{

namespace fs = std::filesystem;

namespace
{

bool metadata_readable(const fs::path& path)
{
    std::error_code ec;
    (void)fs::status(path, ec);
    return !ec;
}

std::vector<fs::path> path_folders()
{
    std::vector<fs::path> folders;
    const char* value = std::getenv("PATH");
    if (!value)
        return folders;
#ifdef _WIN32
    constexpr char separator = ';';
#else
    constexpr char separator = ':';
#endif
    std::string_view rest = value;
    for (;;) {
        const auto at = rest.find(separator);
        // An empty element means the current folder on POSIX systems.
        const std::string_view part = rest.substr(0, at);
        folders.emplace_back(part.empty() ? std::string_view(".") : part);
        if (at == std::string_view::npos)
            break;
        rest.remove_prefix(at + 1);
    }
    return folders;
}

} // namespace

FolderEntry read_folder_entry(const fs::directory_entry& entry)
{
    FolderEntry folder_entry;
    folder_entry.name = utf8_lossy(entry.path().filename().string());
    std::error_code ec;
    const bool is_link = entry.is_symlink(ec);
    folder_entry.is_folder = !is_link && entry.is_directory(ec);
    if (is_link) {
        // Listed as a file with the size the listing gives the link itself.
#ifndef _WIN32
        struct stat info {
        };
        if (::lstat(entry.path().c_str(), &info) == 0)
            folder_entry.size = static_cast<std::uint64_t>(info.st_size);
#endif
    } else if (!folder_entry.is_folder) {
        const auto size = entry.file_size(ec);
        folder_entry.size = ec ? 0 : size;
    }
    return folder_entry;
}

std::optional<std::string> path_file_name_text(const fs::path& path)
{
    // Trailing separators and "." components do not name anything, as in "folder/" or "folder/.".
    fs::path trimmed = path;
    while (!trimmed.empty() && (trimmed.filename().empty() || trimmed.filename() == ".") && trimmed.has_relative_path())
        trimmed = trimmed.parent_path();
    const fs::path name = trimmed.filename();
    if (name.empty() || name == "..")
        return std::nullopt;
    return utf8_lossy(name.string());
}

bool program_missing(const std::vector<std::string>& names, const std::vector<fs::path>& extra_folders)
{
    for (const auto& name : names) {
        if (!name.empty() && name.front() == '/') {
            if (metadata_readable(name))
                return false;
            continue;
        }
        for (const auto& folder : path_folders()) {
            if (metadata_readable(folder / name))
                return false;
        }
        for (const auto& folder : extra_folders) {
            if (metadata_readable(folder / name))
                return false;
        }
    }
    return true;
}

} // namespace core
