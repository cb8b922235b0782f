#include "core/install/linux_uninstall.h"

#include "core/install/install_places.h"
#include "core/install/linux_desktop.h"
#include "core/store/made_files.h"
#include "core/system/system_queries.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

namespace core
{

namespace
{

namespace fs = std::filesystem;

constexpr std::string_view program_stays =
    "The program itself stays where it is: on Linux it is put in place by the build or the package manager, not by "
    "this program. Your own settings and saved sign-ins were kept.";

std::string desktop_entry_file(std::string_view name)
{
    return std::string(name) + ".desktop";
}

std::string desktop_icon_file(std::string_view name)
{
    return std::string(name) + ".png";
}

MadeFiles
both_entries(std::string one, std::string several, const fs::path& folder, std::string (*file)(std::string_view))
{
    return {std::move(one), std::move(several), {folder / file(program_entry_name), folder / file(shares_entry_name)}};
}

// "2 menu entries in /home/a/.local/share/applications", "the start-at-login entry in /home/a/.config/autostart".
std::string counted(const MadeFiles& kind)
{
    const std::string folder = utf8_lossy(kind.files.front().parent_path().string());
    if (kind.files.size() == 1 && kind.one.starts_with("the "))
        return kind.one + " in " + folder;
    const std::string what = kind.files.size() == 1 ? kind.one : kind.several;
    return std::to_string(kind.files.size()) + " " + what + " in " + folder;
}

std::string joined_parts(const std::vector<std::string>& parts)
{
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return list;
}

// The start-at-login entry as the program writes it (autostart_entry_text), whichever program path it names. The
// Settings switch and earlier versions wrote it without a record, and no install makes one.
bool is_own_start_at_login_entry(const fs::path& file)
{
    const auto entry = autostart_entry_path();
    std::error_code ec;
    if (!entry || file != *entry || !fs::is_regular_file(fs::symlink_status(file, ec)))
        return false;
    std::ifstream in(file, std::ios::binary);
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    constexpr std::string_view head = "[Desktop Entry]\nType=Application\nName=Zorvik Network Manager\nExec=";
    constexpr std::string_view tail = " --background\nTerminal=false\n";
    if (!text.starts_with(head) || !text.ends_with(tail) || text.size() <= head.size() + tail.size())
        return false;
    const std::string_view exec = std::string_view(text).substr(head.size(), text.size() - head.size() - tail.size());
    return exec.find('\n') == std::string_view::npos;
}

// The files a desktop entry shows as its icons: each Icon key's value (localised ones too, in any group), a full
// path as it stands, a bare name as the theme looks it up in the user's icon folder.
std::vector<fs::path> icons_named_by(const fs::path& entry, const std::optional<fs::path>& icon_folder)
{
    std::vector<fs::path> icons;
    if (entry.extension() != ".desktop")
        return icons;
    std::ifstream in(entry, std::ios::binary);
    std::string text(desktop_entry_read_limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    for (std::string_view line : text_lines(text)) {
        line = trim_ascii(line);
        if (!line.starts_with("Icon"))
            continue;
        std::string_view rest = line.substr(4);
        if (rest.starts_with('[')) {
            const auto close = rest.find(']');
            if (close == std::string_view::npos)
                continue;
            rest.remove_prefix(close + 1);
        }
        rest = trim_ascii(rest);
        if (!rest.starts_with('='))
            continue;
        const std::string value(trim_ascii(rest.substr(1)));
        if (value.empty())
            continue;
        if (value.front() == '/')
            icons.push_back(fs::path(value).lexically_normal());
        else if (icon_folder && value.find('/') == std::string::npos) {
            icons.push_back(*icon_folder / (value + ".png"));
            icons.push_back(*icon_folder / value);
        }
    }
    return icons;
}

std::string listed_files(const std::vector<fs::path>& files)
{
    std::vector<std::string> names;
    for (const fs::path& file : files)
        names.push_back(utf8_lossy(file.string()));
    return joined_parts(names);
}

} // namespace

std::vector<MadeFiles> linux_made_files()
{
    std::vector<MadeFiles> made;
    if (const auto applications = user_applications_folder())
        made.push_back(both_entries("menu entry", "menu entries", *applications, desktop_entry_file));
    if (const auto icons = user_icon_folder())
        made.push_back(both_entries("icon", "icons", *icons, desktop_icon_file));
    if (const auto desktop = user_desktop_folder())
        made.push_back(both_entries("desktop icon", "desktop icons", *desktop, desktop_entry_file));
    if (const auto autostart = autostart_entry_path())
        made.push_back({"the start-at-login entry", "start-at-login entries", {*autostart}});
    return made;
}

InstallOutcome linux_removal_outcome(const std::vector<MadeFiles>& removed,
    const std::vector<fs::path>& left,
    const std::vector<fs::path>& kept,
    const std::vector<fs::path>& in_use)
{
    std::vector<std::string> parts;
    for (const MadeFiles& kind : removed)
        if (!kind.files.empty())
            parts.push_back(counted(kind));
    std::string text;
    if (!parts.empty())
        text = "Removed what " + std::string(display_name) + " made for you: " + joined_parts(parts) + ".";
    else if (kept.empty() && in_use.empty())
        text = std::string(display_name)
            + " had made no menu entries, icons, desktop icons or start-at-login entry for you, so there was nothing "
              "to remove.";
    else
        text = "Nothing was removed.";
    for (const fs::path& file : left)
        text += " " + utf8_lossy(file.string()) + " could not be removed; delete it yourself.";
    if (!kept.empty())
        text += " Kept " + listed_files(kept) + ": "
            + (kept.size() == 1
                    ? "it was not made by " + std::string(display_name) + ", or it was changed since."
                    : "they were not made by " + std::string(display_name) + ", or they were changed since.");
    if (!in_use.empty())
        text += " Kept " + listed_files(in_use) + " as well: "
            + (in_use.size() == 1 ? "an entry that stays shows it as its icon."
                                  : "the entries that stay show them as their icons.");
    text += " " + std::string(program_stays);
    return {!left.empty(), text};
}

InstallOutcome remove_linux_made_files()
{
    struct Found {
        fs::path file;
        bool own = false;
    };
    const std::vector<MadeFiles> made = linux_made_files();
    // What stands at each place first: an entry that stays keeps the icon it shows, whichever kind it is.
    std::vector<std::vector<Found>> found(made.size());
    std::vector<fs::path> kept;
    for (std::size_t k = 0; k < made.size(); ++k) {
        for (const fs::path& file : made[k].files) {
            std::error_code ec;
            const fs::file_status status = fs::symlink_status(file, ec);
            if (!fs::exists(status))
                continue;
            // A link put in the place of a file the program made goes itself, never what it points at. Anything
            // else the program did not write, or that was changed since (an install's entries in the user's own
            // data folder, the user's own files), stays.
            const bool own = fs::is_symlink(status) ? noted_as_made(file)
                                                    : made_and_unchanged(file) || is_own_start_at_login_entry(file);
            found[k].push_back({file, own});
            if (!own)
                kept.push_back(file);
        }
    }
    std::vector<fs::path> shown;
    const std::optional<fs::path> icon_folder = user_icon_folder();
    for (const fs::path& file : kept) {
        const std::vector<fs::path> icons = icons_named_by(file, icon_folder);
        shown.insert(shown.end(), icons.begin(), icons.end());
    }

    std::vector<MadeFiles> removed;
    std::vector<fs::path> left;
    std::vector<fs::path> in_use;
    std::vector<fs::path> all_gone;
    for (std::size_t k = 0; k < made.size(); ++k) {
        std::vector<fs::path> gone;
        for (const Found& entry : found[k]) {
            if (!entry.own)
                continue;
            // The program's own icon, still named by an entry that stays (an install's, written over the program's
            // own entry), stays with it and in the record.
            if (std::find(shown.begin(), shown.end(), entry.file.lexically_normal()) != shown.end()) {
                in_use.push_back(entry.file);
                continue;
            }
            std::error_code ec;
            if (fs::remove(entry.file, ec))
                gone.push_back(entry.file);
            else
                left.push_back(entry.file);
        }
        all_gone.insert(all_gone.end(), gone.begin(), gone.end());
        MadeFiles kind = made[k];
        kind.files = std::move(gone);
        removed.push_back(std::move(kind));
    }
    forget_made_files(all_gone);
    return linux_removal_outcome(removed, left, kept, in_use);
}

} // namespace core
