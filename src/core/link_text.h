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

namespace link_detail
{

// Stand-ins until the stored-state helpers (clean_peer_text, unix_now_secs) and the device-identity helper
// (known_computer_kind) are on this branch; same rules.
/// Control characters (U+0000-U+001F, U+007F-U+009F) removed, Unicode white space trimmed, first 64 kept.
[[nodiscard]] std::string clean_text(std::string_view text);
/// Whole seconds since 1970; 0 before that.
[[nodiscard]] std::uint64_t now_secs();
/// "pc", "laptop", "server" or "vm" when the trimmed text is exactly one of them.
[[nodiscard]] std::optional<std::string> known_kind(std::string_view text);

} // namespace link_detail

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
