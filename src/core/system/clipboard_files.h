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

/// Installs the Linux clipboard programs with the system's package tool through pkexec; none on success, else a
/// sentence. Blocking while the password window is open.
[[nodiscard]] std::optional<std::string> install_clipboard_tools();
/// The same for a package family as `clipboard_install_command` takes it, instead of this computer's.
[[nodiscard]] std::optional<std::string> install_clipboard_tools(std::uint8_t family);

/// The shell command that installs the clipboard programs for a package family; none when it is not known. Pure.
[[nodiscard]] std::optional<std::string> clipboard_install_command(std::uint8_t family);

} // namespace core
