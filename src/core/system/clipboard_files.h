#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// Most files a read of the clipboard gives.
inline constexpr std::size_t clipboard_files_limit = 500;

/// A file list read from the clipboard.
struct ClipboardFiles {
    /// Absolute paths in clipboard order, at most `clipboard_files_limit`.
    std::vector<std::string> files;
    /// They were cut, not copied.
    bool cut = false;
    /// The usable paths after the first `clipboard_files_limit`, which `files` leaves out: they tell a list this
    /// program put there from a longer one, and how many a paste leaves behind.
    std::vector<std::string> past_limit = {};

    bool operator==(const ClipboardFiles&) const = default;
};

/// Reads the read script's JSON output; anything unusable reads as an empty list. Pure.
[[nodiscard]] ClipboardFiles parse_clipboard_files(std::string_view output);

/// The file list on the Windows clipboard; an empty list on every failure. Blocking.
[[nodiscard]] ClipboardFiles clipboard_read_files();

/// Puts a file list on the Windows clipboard, marked as cut or copied; none on success, else a sentence. Blocking.
[[nodiscard]] std::optional<std::string> clipboard_write_files(const std::vector<std::filesystem::path>& paths,
    bool cut);

/// Empties the Windows clipboard; the outcome is not reported. Blocking.
void clipboard_clear();

} // namespace core
