#pragma once

#include "core/sharing/file_stamps.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace core
{

/// What opening a local file for reading told a copy.
enum class LocalRead : std::uint8_t {
    /// It opened: this user may read it.
    Readable,
    /// Nothing is there (any more).
    Gone,
    /// It is there, but this computer does not let this user read it (or it cannot be opened otherwise).
    Refused,
};

/// What a failed opening or reading of a local item tells by its `error`. Pure.
[[nodiscard]] LocalRead local_read_failure(const std::error_code& error);

/// The sentence of a local file that was written to while it was being sent: what arrived is of no one moment of it.
inline constexpr const char* local_file_changed_text = "That file changed while it was being sent.";

/// The sentence of a local file that was not there when its sending opened it: its own failure, whatever is at its
/// name by the time anything looks again.
inline constexpr const char* local_file_gone_text = "That file is no longer there.";

/// A local file opened for reading once, a link at its name never followed, with the stamp one look at the open file
/// gave: the one opening of every copy and sending of a local file. A copy reads this open file, and tells whether
/// it was written to meanwhile by looking at it again, whatever was put at its name since. Closed when the object
/// goes. Moves; not thread-safe.
class OpenLocalFile
{
public:
    /// Opens `path` without waiting (a pipe does not hold the open). Only a plain file opens (`Readable`); nothing
    /// there is `Gone`; anything else is `Refused`, never followed nor waited on: a link at its name (`is_link`), a
    /// pipe, a device, a folder (`is_folder`, held open for `take_folder`), a file this user may not read. The path
    /// may be an entry of an open folder (`LocalFolder::entry_path`). Blocking (one open, one look).
    [[nodiscard]] static OpenLocalFile open(const std::filesystem::path& path);
    /// As `open`, of the entry `name` of the open folder whose descriptor is `folder` (`LocalItem::open_file`): found
    /// in that very folder, whatever holds its path by then. `path` names it where a name is told (`shared_name`),
    /// and is what is opened where the system opens nothing inside a folder (Windows). Blocking.
    [[nodiscard]] static OpenLocalFile
    open_at(int folder, const std::filesystem::path& name, const std::filesystem::path& path);

    OpenLocalFile() = default;
    ~OpenLocalFile();
    OpenLocalFile(OpenLocalFile&& other) noexcept;
    OpenLocalFile& operator=(OpenLocalFile&& other) noexcept;
    OpenLocalFile(const OpenLocalFile&) = delete;
    OpenLocalFile& operator=(const OpenLocalFile&) = delete;

    /// `Readable` when the file is open.
    [[nodiscard]] LocalRead read() const
    {
        return m_read;
    }
    /// The opening found a link at the name, which it did not follow.
    [[nodiscard]] bool is_link() const
    {
        return m_link;
    }
    /// The opening found a folder at the name, which it holds open.
    [[nodiscard]] bool is_folder() const
    {
        return m_folder_found;
    }
    /// Hands over the descriptor of the folder found at the name (`is_folder`), as it was opened, once; none where
    /// none is held (nor where the system holds no folders open, Windows).
    [[nodiscard]] std::optional<int> take_folder();
    /// The stamp of the open file when it was opened.
    [[nodiscard]] const FileStamp& state() const
    {
        return m_state;
    }
    /// The permission bits of the open file, for its copy (0666 where the system tells none).
    [[nodiscard]] unsigned mode() const
    {
        return m_mode;
    }
    /// The open file, to read from (none unless `Readable`). Owned by this object.
    [[nodiscard]] std::FILE* file() const
    {
        return m_file;
    }
    /// Whether the open file was written to since it was opened: its stamp now may not be of the content it had
    /// (`may_be_same_content`). False when it is not open or cannot be looked at. Blocking (one look at the open
    /// file).
    [[nodiscard]] bool changed() const;
    /// A name of the open file that another program of this user opens while this object lives, reading this very
    /// file ("/proc/<this process>/fd/<n>"); the path it was opened by where the system gives no such names.
    [[nodiscard]] std::string shared_name() const;

private:
    std::FILE* m_file = nullptr;
    /// A folder found at the name, held open for `take_folder`.
    int m_folder = -1;
    bool m_folder_found = false;
    LocalRead m_read = LocalRead::Gone;
    bool m_link = false;
    unsigned m_mode = 0666;
    FileStamp m_state;
    std::filesystem::path m_path;
};

} // namespace core
