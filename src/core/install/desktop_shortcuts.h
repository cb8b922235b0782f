#pragma once

#include "core/common/result.h"
#include "core/install/linux_desktop.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace core
{

/// The current user's desktop and Start-menu folders, as PowerShell expressions.
inline constexpr std::array<std::string_view, 2> user_shortcut_folders{
    "[Environment]::GetFolderPath('Desktop')",
    "(Join-Path ([Environment]::GetFolderPath('Programs')) 'Zorvik Network Manager')",
};

/// The one sentence for every failure of the shortcut script.
inline constexpr std::string_view shortcuts_refused = "Windows would not make the shortcuts.";

/// The PowerShell script that makes the program's two shortcuts in each folder; with `overwrite` false a shortcut
/// that exists is left alone. Its last output line is the number of shortcuts written. Pure.
[[nodiscard]] std::string
shortcut_script(std::string_view program_path, bool overwrite, std::span<const std::string_view> folders);

/// The count the script printed: the last line of `output`, trimmed, as decimal digits with an optional "+".
/// Pure.
[[nodiscard]] std::optional<std::uint32_t> shortcut_count_from_output(std::string_view output);

/// Runs the shortcut script hidden. The number of shortcuts written, or `shortcuts_refused`. Blocking.
[[nodiscard]] Result<std::uint32_t>
make_shortcuts(std::string_view program_path, bool overwrite, std::span<const std::string_view> folders);

/// The install folder for everyone ("ProgramFiles" joined with the program's name); none when the variable is
/// unset or empty.
[[nodiscard]] std::optional<std::filesystem::path> everyone_install_folder();

/// Whether the program file lies directly in `folder`: the parent's text equals the folder's text, ASCII letters
/// compared without case; nothing is resolved or normalised. Pure.
[[nodiscard]] bool running_from_folder(const std::filesystem::path& folder, const std::filesystem::path& program);

/// The running program's own shortcuts for the current user; nothing (a count of 0) when it runs from the install
/// for everyone. Where Windows' shortcut script cannot start (Linux), the desktop entries with their icons stand in.
/// Blocking.
[[nodiscard]] Result<std::uint32_t> add_desktop_icons(bool overwrite, const EntryIcons& icons);

/// The status line's sentence after remaking all of the current user's shortcuts. Blocking.
[[nodiscard]] std::string restore_shortcuts(const EntryIcons& icons);

/// Which kind of shortcut a restore made: Windows' shortcuts, or the Linux desktop entries.
enum class ShortcutKind : std::uint8_t { WindowsShortcuts, DesktopEntries };

/// The same sentence for an outcome of add_desktop_icons. Pure.
[[nodiscard]] std::string restore_shortcuts_sentence(const Result<std::uint32_t>& outcome, ShortcutKind kind);

/// What a restore would make, said without making anything: the sample network's answer. Blocking (looks at the
/// folders).
[[nodiscard]] std::string restore_shortcuts_plan_sentence();

} // namespace core
