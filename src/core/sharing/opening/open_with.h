#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// A program described by a desktop entry file.
struct DesktopProgram {
    std::string name;
    /// The Exec value as written, field codes included.
    std::string exec;
    std::vector<std::string> mime_types;
    /// The entry's file name ("viewer.desktop"), as the desktop's default-program setting names it.
    std::string id;
    friend bool operator==(const DesktopProgram&, const DesktopProgram&) = default;
};

/// The open-with chooser's programs: the suggested ones first, each part sorted by name.
struct ProgramChoice {
    std::vector<DesktopProgram> programs;
    std::size_t suggested = 0;
};

/// The folders whose desktop entries the chooser reads, least important first (a later entry of the same name
/// wins): the XDG data folders and the system's and the user's flatpak exports, each with "applications".
/// Reads the environment.
[[nodiscard]] std::vector<std::filesystem::path> desktop_entry_folders();

/// The programs that can open a file of this name, those whose MIME types fit its kind or list `mime_type` first,
/// the desktop's default program for `mime_type` (xdg-mime) leading them. Blocking (reads the desktop entry
/// folders every time).
[[nodiscard]] ProgramChoice choose_open_program(std::string_view name, std::string_view mime_type = {});

/// The desktop entry file name of the default program for a MIME type, as xdg-mime tells it; none when there is
/// none or the type is not a plain "kind/subtype". Blocking.
[[nodiscard]] std::optional<std::string> default_program_id(std::string_view mime_type);

/// One desktop entry file's program; none when it is not one the chooser lists. Pure.
[[nodiscard]] std::optional<DesktopProgram> parse_desktop_entry(std::string_view text);

/// The command line that starts a program's Exec value on the file at `path`: the program, then its arguments.
/// Pure.
[[nodiscard]] std::vector<std::string> exec_command_words(std::string_view exec, const std::string& path);

} // namespace core
