#pragma once

#include <filesystem>
#include <optional>

namespace core
{

/// Moves an unusable stored file out of the way under the first free name of ".bad", ".bad.2", ".bad.3" ...
/// appended to its own, never replacing an older copy (not even one a racing process makes). Where the file
/// system has no hard links (a USB stick, a file of another user) it is renamed without replacing instead. The
/// new name, or none when the file could not be moved; the caller must then leave the file as it is. Blocking.
[[nodiscard]] std::optional<std::filesystem::path> move_damaged_aside(const std::filesystem::path& path);

} // namespace core
