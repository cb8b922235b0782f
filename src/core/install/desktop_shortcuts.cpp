#include "core/install/desktop_shortcuts.h"

#include "core/common/platform.h"
#include "core/install/linux_desktop.h"
#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/system/system_queries.h"
#include "core/text/text_utils.h"

#include <cstdlib>
#include <vector>

namespace core
{

namespace
{

struct ShortcutFile {
    std::string_view name;
    std::string_view arguments;
    int icon;
};

constexpr std::array<ShortcutFile, 2> shortcut_files{
    ShortcutFile{"Zorvik Network Manager", "", 0},
    ShortcutFile{"Zorvik Shares", "--shares", 1},
};

char lowered_char(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

std::string shortcut_script(std::string_view program_path, bool overwrite, std::span<const std::string_view> folders)
{
    std::string script = "$ErrorActionPreference='Stop'; $sh=New-Object -ComObject WScript.Shell; $n=0; $exe=";
    script += powershell_quote(program_path);
    script += "\n";
    for (const std::string_view folder : folders) {
        script += "$dir=";
        script += folder;
        script += "\nNew-Item -ItemType Directory -Force -Path $dir | Out-Null\n";
        for (const ShortcutFile& kind : shortcut_files) {
            script += "$p=Join-Path $dir '";
            script += kind.name;
            script += ".lnk'; if(";
            script += overwrite ? "$true" : "$false";
            script += " -or -not (Test-Path -LiteralPath $p)){ $l=$sh.CreateShortcut($p); $l.TargetPath=$exe; "
                      "$l.Arguments='";
            script += kind.arguments;
            script += "'; $l.WorkingDirectory=Split-Path $exe; $l.IconLocation=\"$exe,";
            script += std::to_string(kind.icon);
            script += "\"; $l.Save(); $n++ }\n";
        }
    }
    script += "Write-Output $n";
    return script;
}

std::optional<std::uint32_t> shortcut_count_from_output(std::string_view output)
{
    if (!output.empty() && output.back() == '\n')
        output.remove_suffix(1);
    const auto line_start = output.rfind('\n');
    std::string_view line = line_start == std::string_view::npos ? output : output.substr(line_start + 1);
    while (!line.empty() && is_space(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && is_space(line.back()))
        line.remove_suffix(1);
    return parse_decimal_u32(line);
}

namespace
{

ProcessResult
run_shortcut_script(std::string_view program_path, bool overwrite, std::span<const std::string_view> folders)
{
    return run_process(
        output_request("powershell.exe", powershell_arguments(shortcut_script(program_path, overwrite, folders))));
}

Result<std::uint32_t> shortcut_count_of(const ProcessResult& run)
{
    if (const auto output = run.output_on_success())
        if (const auto count = shortcut_count_from_output(*output))
            return {*count, {}};
    return {std::nullopt, std::string(shortcuts_refused)};
}

// Where PowerShell cannot start (Linux), the menu entries and desktop copies stand in for the shortcuts.
Result<std::uint32_t> linux_desktop_icons(bool overwrite, const EntryIcons& icons)
{
    const LinuxIconsOutcome outcome = add_linux_desktop_icons(overwrite, icons);
    if (!outcome.desktop_copies)
        return {std::nullopt, outcome.error};
    return {static_cast<std::uint32_t>(*outcome.desktop_copies), {}};
}

struct IconsMade {
    Result<std::uint32_t> count;
    ShortcutKind kind = ShortcutKind::WindowsShortcuts;
};

IconsMade make_desktop_icons(bool overwrite, const EntryIcons& icons)
{
    const auto program = running_program_path();
    if (!program)
        return {{std::nullopt, "this program's own path could not be found"}};
    if (const auto everyone = everyone_install_folder(); everyone && running_from_folder(*everyone, *program))
        return {{0U, {}}};
    const ProcessResult run = run_shortcut_script(program->string(), overwrite, user_shortcut_folders);
    if (!on_windows && !run.started)
        return {linux_desktop_icons(overwrite, icons), ShortcutKind::DesktopEntries};
    return {shortcut_count_of(run)};
}

// "2 icons in /home/a/Desktop": the files of one kind lie in one folder.
std::string listed_in(std::string_view what, const std::vector<std::filesystem::path>& files)
{
    if (files.empty())
        return {};
    return std::to_string(files.size()) + " " + std::string(what) + " in " + files.front().parent_path().string();
}

} // namespace

Result<std::uint32_t>
make_shortcuts(std::string_view program_path, bool overwrite, std::span<const std::string_view> folders)
{
    return shortcut_count_of(run_shortcut_script(program_path, overwrite, folders));
}

std::optional<std::filesystem::path> everyone_install_folder()
{
    const char* value = std::getenv("ProgramFiles");
    if (!value || !*value)
        return std::nullopt;
    return std::filesystem::path(value) / "Zorvik Network Manager";
}

bool running_from_folder(const std::filesystem::path& folder, const std::filesystem::path& program)
{
    if (!program.has_parent_path())
        return false;
    const std::string parent = program.parent_path().string();
    const std::string wanted = folder.string();
    if (parent.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < parent.size(); ++i)
        if (lowered_char(parent[i]) != lowered_char(wanted[i]))
            return false;
    return true;
}

Result<std::uint32_t> add_desktop_icons(bool overwrite, const EntryIcons& icons)
{
    return make_desktop_icons(overwrite, icons).count;
}

std::string restore_shortcuts_sentence(const Result<std::uint32_t>& outcome, ShortcutKind kind)
{
    if (!outcome.value)
        return outcome.error;
    if (kind == ShortcutKind::DesktopEntries)
        return "The icons are back on the desktop and in the applications menu (" + std::to_string(*outcome.value)
            + " made.)";
    return "The shortcuts are back on the desktop and in the Start menu (" + std::to_string(*outcome.value) + " made.)";
}

std::string restore_shortcuts(const EntryIcons& icons)
{
    const IconsMade made = make_desktop_icons(true, icons);
    return restore_shortcuts_sentence(made.count, made.kind);
}

std::string restore_shortcuts_plan_sentence()
{
    constexpr std::string_view opening = "Nothing was made: this is the sample network. ";
    if (on_windows)
        return std::string(opening)
            + "Outside it, this puts the two shortcuts back on the desktop and in the Start menu.";
    const LinuxIconsPlan plan = plan_linux_desktop_icons(true);
    if (!plan.error.empty())
        return std::string(opening) + plan.error;
    std::vector<std::string> parts;
    for (auto part : {listed_in("menu entries", plan.menu_entries),
             listed_in("icons", plan.icons),
             listed_in("desktop icons", plan.desktop_copies)})
        if (!part.empty())
            parts.push_back(std::move(part));
    if (parts.empty())
        return std::string(opening) + "Outside it, there would be nothing to make.";
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return std::string(opening) + "Outside it, this writes " + list + ".";
}

} // namespace core
