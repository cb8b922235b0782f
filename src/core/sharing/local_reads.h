#pragma once

#include <cstdint>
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

/// Opens the local file `path` for reading and closes it again, so that a copy knows whether it can read a file
/// before anything of it is sent or written. Only a plain file can be read whole: a pipe, a device or a folder is
/// `Refused` (never waited on). Blocking (one open).
[[nodiscard]] LocalRead try_local_read(const std::filesystem::path& path);

/// What a failed opening or reading of a local item tells by its `error`. Pure.
[[nodiscard]] LocalRead local_read_failure(const std::error_code& error);

/// What a copy can tell of a local file's content without reading it: its size and when it was last written.
struct LocalFileState {
    std::uint64_t size = 0;
    /// Nanoseconds since the epoch.
    std::int64_t written = 0;
    friend bool operator==(const LocalFileState&, const LocalFileState&) = default;
};

/// The state of the local file `path` (a link not followed); none when it cannot be looked at. Blocking (one stat).
[[nodiscard]] std::optional<LocalFileState> local_file_state(const std::filesystem::path& path);

/// Whether the local file `path` was written to since it was `before`: its size or its last write differ. False
/// when either cannot be told (`before` is none, or the file cannot be looked at now). Blocking (one stat).
[[nodiscard]] bool changed_since(const std::optional<LocalFileState>& before, const std::filesystem::path& path);

/// The sentence of a local file that was written to while it was being sent: what arrived is of no one moment of it.
inline constexpr const char* local_file_changed_text = "That file changed while it was being sent.";

/// The sentence of a local file that was not there when its sending opened it: its own failure, whatever is at its
/// name by the time anything looks again.
inline constexpr const char* local_file_gone_text = "That file is no longer there.";

/// A local file opened for reading once, a link at its name never followed, with the state one look at the open file
/// gave. A copy reads this open file, and tells whether it was written to meanwhile by looking at it again, whatever
/// was put at its name since. Closed when the object goes. Moves; not thread-safe.
class OpenLocalFile
{
public:
    /// Opens `path` without waiting (a pipe does not hold the open): only a plain file opens; a link at its name, a
    /// pipe, a device or a folder is `Refused` (`is_link` tells a link), nothing there is `Gone`. The path may be an
    /// entry of an open folder (`LocalFolder::entry_path`). Blocking (one open, one look).
    [[nodiscard]] static OpenLocalFile open(const std::filesystem::path& path);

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
    /// The state of the open file when it was opened.
    [[nodiscard]] const LocalFileState& state() const
    {
        return m_state;
    }
    /// Whether the open file was written to since it was opened: its size or its last write differ. False when it is
    /// not open or cannot be looked at. Blocking (one look at the open file).
    [[nodiscard]] bool changed() const;
    /// A name of the open file that another program of this user opens while this object lives, reading this very
    /// file ("/proc/<this process>/fd/<n>"); the path it was opened by where the system gives no such names.
    [[nodiscard]] std::string shared_name() const;

private:
    int m_descriptor = -1;
    LocalRead m_read = LocalRead::Gone;
    bool m_link = false;
    LocalFileState m_state;
    std::filesystem::path m_path;
};

} // namespace core
