#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// A file list read from the clipboard.
struct ClipboardFiles {
    /// Absolute Windows paths in clipboard order, at most 500.
    std::vector<std::string> files;
    /// They were cut, not copied.
    bool cut = false;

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
