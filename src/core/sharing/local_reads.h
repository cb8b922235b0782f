#pragma once

#include <cstdint>
#include <filesystem>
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

} // namespace core
