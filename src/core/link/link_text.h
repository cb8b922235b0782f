#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Small text rules the Link stores share.
namespace core
{

/// Exactly 64 characters, each 0-9 or a-f (upper case does not count).
[[nodiscard]] bool is_key_text(std::string_view text);

/// Only the characters "!" to "~" stay, in order, at most 64 of them.
[[nodiscard]] std::string clean_peer_address(std::string_view text);

} // namespace core

namespace core
{

/// A small file read whole: its bytes, or the error of the size check or the read; `too_large` above the limit.
struct SmallFile {
    std::optional<std::string> bytes;
    std::error_code error;
    bool too_large = false;
};
[[nodiscard]] SmallFile read_small_file(const std::filesystem::path& path, std::uintmax_t limit);

} // namespace core
