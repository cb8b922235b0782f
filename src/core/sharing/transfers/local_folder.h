#pragma once

#include "core/sharing/local_reads.h"
#include "core/sharing/transfers/local_entries.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace core
{

/// What opening a local folder found at its name.
enum class LocalFolderFound : std::uint8_t {
    /// The folder is open.
    Folder,
    /// A link, which is not followed.
    Link,
    /// Something that is no folder (a file, a pipe, a device).
    NotAFolder,
    /// Nothing is there (any more).
    Gone,
    /// A folder this computer does not let the user read (or that cannot be opened otherwise).
    Refused,
};

/// An entry of an open local folder, and its kind as the listing told it (a link as a link); `none` where the listing
/// did not tell and it could not be looked at.
struct LocalFolderEntry {
    std::string name;
    std::filesystem::file_type type = std::filesystem::file_type::none;
};

/// A local folder opened once, a link at its name never followed, so a copy walks the folder it looked at: its
/// entries are read from the open folder and each is opened inside it (`open_inside`, `entry_path`), never by a path
/// made again from names, which a link put in a folder's place meanwhile would lead elsewhere. The folder is
/// closed when the object goes. Moves; not thread-safe.
class LocalFolder
{
public:
    /// Opens the folder `name` inside the open folder `inside`, or at the path `name` when `inside` is none; the
    /// last part of `name` is never followed as a link. Blocking (one open).
    [[nodiscard]] static LocalFolder open(const LocalFolder* inside, const std::filesystem::path& name);
    /// The folder of an open descriptor the caller found to be one (and hands over), or none. Blocking.
    [[nodiscard]] static LocalFolder adopt(int descriptor);

    LocalFolder() = default;
    ~LocalFolder();
    LocalFolder(LocalFolder&& other) noexcept;
    LocalFolder& operator=(LocalFolder&& other) noexcept;
    LocalFolder(const LocalFolder&) = delete;
    LocalFolder& operator=(const LocalFolder&) = delete;

    /// What the opening found; `Folder` when the folder is open.
    [[nodiscard]] LocalFolderFound found() const
    {
        return m_found;
    }
    /// The next entry of the folder ("." and ".." passed over), or none at its end or when it could not be read
    /// (`error` then tells why). The kind comes from the listing, looked at only where the listing does not tell it.
    /// Blocking.
    [[nodiscard]] std::optional<LocalFolderEntry> next(std::error_code& error);
    /// One look at the entry `name` (a link not followed), as `look_at_local_entry` gives it. Blocking (one look).
    [[nodiscard]] LocalEntry look_at(const std::string& name) const;
    /// A path of the entry `name` inside this open folder, for this process alone while the object lives: opening it
    /// finds the entry of this very folder, wherever the folder is by then, a link at `name` being followed only if
    /// the opening follows links.
    [[nodiscard]] std::filesystem::path entry_path(const std::string& name) const;
    /// The descriptor of the open folder, for openings inside it (-1 when it is not open).
    [[nodiscard]] int descriptor() const;

private:
    LocalFolderFound m_found = LocalFolderFound::Gone;
    /// The open folder's listing (a `DIR`), which owns its descriptor.
    void* m_listing = nullptr;
    /// Where the system opens no folders: the folder's path and its listing.
    std::filesystem::path m_path;
    std::filesystem::directory_iterator m_entries;
};

/// A local item a copy or a sending reads: the entry `name` of the open folder `inside`, or the path `name` when that
/// is none. Opened by it (`LocalFolder::open`, `OpenLocalFile::open`), the last part of the name is never followed as
/// a link, and a folder's entry is found in that very folder, not by a path made again from names.
struct LocalItem {
    const LocalFolder* inside = nullptr;
    std::filesystem::path name;

    /// A path that opens it, for another program too (`LocalFolder::entry_path` inside an open folder).
    [[nodiscard]] std::filesystem::path path() const
    {
        return inside ? inside->entry_path(name.string()) : name;
    }
    /// Opens it as a file to read, as every copy and sending opens one (`OpenLocalFile::open`). Blocking.
    [[nodiscard]] OpenLocalFile open_file() const;
    /// The folder its opening as a file found instead (`OpenLocalFile::is_folder`), as it was opened; opened again by
    /// its name where the system holds no folders open. Blocking.
    [[nodiscard]] LocalFolder folder_found(OpenLocalFile& opened) const;
};

} // namespace core
