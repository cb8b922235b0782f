#pragma once

#include "core/result.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace core
{

/// The whole content of a file, or the system's description of why it could not be read (a folder, no right).
/// Reading stops with "file is too large" past `max_bytes`. Blocking; thread-safe.
[[nodiscard]] Result<std::string> read_file_bytes(const std::filesystem::path& path,
    std::uintmax_t max_bytes = UINTMAX_MAX);

} // namespace core
