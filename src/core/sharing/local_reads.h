#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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

} // namespace core
