#include "core/install/linux_uninstall.h"

#include "core/install/install_places.h"
#include "core/install/linux_desktop.h"
#include "core/system/system_queries.h"
#include "core/text/unicode_text.h"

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

InstallOutcome linux_removal_outcome(const std::vector<MadeFiles>& removed, const std::vector<fs::path>& left)
{
    std::vector<std::string> parts;
    for (const MadeFiles& kind : removed)
        if (!kind.files.empty())
            parts.push_back(counted(kind));
    std::string text = parts.empty()
        ? std::string(display_name)
            + " had made no menu entries, icons, desktop icons or start-at-login entry for you, so there was nothing "
              "to remove."
        : "Removed what " + std::string(display_name) + " made for you: " + joined_parts(parts) + ".";
    for (const fs::path& file : left)
        text += " " + utf8_lossy(file.string()) + " could not be removed; delete it yourself.";
    text += " " + std::string(program_stays);
    return {!left.empty(), text};
}

InstallOutcome remove_linux_made_files()
{
    std::vector<MadeFiles> removed;
    std::vector<fs::path> left;
    for (MadeFiles kind : linux_made_files()) {
        std::vector<fs::path> gone;
        for (const fs::path& file : kind.files) {
            std::error_code ec;
            // A link in the program's place is removed itself, never what it points at.
            if (!fs::is_symlink(file, ec) && !fs::is_regular_file(file, ec))
                continue;
            if (fs::remove(file, ec))
                gone.push_back(file);
            else
                left.push_back(file);
        }
        kind.files = std::move(gone);
        removed.push_back(std::move(kind));
    }
    return linux_removal_outcome(removed, left);
}

} // namespace core
