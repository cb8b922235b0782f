#include "core/install/linux_desktop.h"

#include "core/store/made_files.h"
#include "core/system/process_run.h"
#include "core/system/system_queries.h"
#include "core/text/text_lines.h"
#include "core/text/text_utils.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace core
{

namespace
{

namespace fs = std::filesystem;

constexpr std::string_view shares_icon_path = "/usr/share/icons/hicolor/256x256/apps/zorvik-network-share.png";
constexpr std::string_view no_home_text = "HOME is not set, so there is no desktop to put the icons on.";

std::string entry_file(std::string_view name)
{
    return std::string(name) + ".desktop";
}

bool is_file(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> read_text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    text.resize(desktop_entry_read_limit);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool write_text(const fs::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

// A file the program makes for its user, noted as its own. A link standing in its place is replaced, never written
// through, so the file it points at stays as it was.
bool write_made_file(const fs::path& path, std::string_view text)
{
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec)) && !fs::remove(path, ec))
        return false;
    if (!write_text(path, text))
        return false;
    (void)note_made_file(path, text);
    return true;
}

std::string with_icon(std::string_view text, std::string_view icon)
{
    std::string joined;
    for (const std::string_view line : text_lines(text, CarriageReturns::keep))
        joined += (line.starts_with("Icon=") ? "Icon=" + std::string(icon) : std::string(line)) + "\n";
    return joined;
}

std::string icon_file(std::string_view name)
{
    return std::string(name) + ".png";
}

std::optional<fs::path> installed_icon(std::string_view name)
{
    std::vector<fs::path> folders{"/usr/share/icons/hicolor/256x256/apps",
        "/usr/local/share/icons/hicolor/256x256/apps"};
    if (auto own = user_icon_folder())
        folders.push_back(std::move(*own));
    for (const fs::path& folder : folders) {
        const fs::path icon = folder / icon_file(name);
        std::error_code ec;
        if (fs::exists(icon, ec))
            return icon;
    }
    return std::nullopt;
}

std::string trimmed(std::string_view text)
{
    const auto is_space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool run_quietly(const std::string& program, std::vector<std::string> arguments)
{
    return run_process(silent_request(program, std::move(arguments))).succeeded();
}

bool launcher_already_on_panel(const fs::path& panel)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(panel, ec)) {
        if (!entry.path().filename().string().starts_with("launcher-"))
            continue;
        std::error_code inner_error;
        for (const auto& file : fs::directory_iterator(entry.path(), inner_error)) {
            const auto text = read_text(file.path());
            if (text
                && (text->find("zorvik-network-manager --shares") != std::string::npos
                    || text->find("Icon=zorvik-network-share") != std::string::npos
                    || text->find("/zorvik-network-share.") != std::string::npos))
                return true;
        }
    }
    return false;
}

std::uint32_t largest_plugin_id(std::string_view listing)
{
    constexpr std::string_view prefix = "/plugins/plugin-";
    std::uint32_t largest = 0;
    for (const std::string_view line : text_lines(listing, CarriageReturns::keep)) {
        if (!line.starts_with(prefix))
            continue;
        std::string_view rest = line.substr(prefix.size());
        rest = rest.substr(0, rest.find('/'));
        if (const auto id = parse_decimal_u32(rest))
            largest = std::max(largest, *id);
    }
    return largest;
}

std::string shares_launcher_text()
{
    for (const char* folder : {"/usr/share/applications", "/usr/local/share/applications"})
        if (const auto text = read_text(fs::path(folder) / entry_file(shares_entry_name)))
            return with_icon(*text, shares_icon_path);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zorvik Shares\n"
           "Exec="
        + entry_exec_program()
        + " --shares\n"
          "Icon="
        + std::string(shares_icon_path)
        + "\n"
          "Terminal=false\n";
}

bool pin_to_xfce_panel(const fs::path& home)
{
    const fs::path panel = home / ".config" / "xfce4" / "panel";
    std::error_code ec;
    if (!fs::is_directory(panel, ec))
        return false;
    const std::vector<std::string> list{"-c", "xfce4-panel", "-l"};
    if (!run_capture("xfconf-query", list))
        return false;
    if (launcher_already_on_panel(panel))
        return true;
    const std::uint32_t largest = largest_plugin_id(run_capture("xfconf-query", list).value_or(""));
    std::optional<std::int32_t> task_list;
    for (std::uint32_t id = 1; id <= largest && id != 0; ++id) {
        const auto kind =
            run_capture("xfconf-query", {"-c", "xfce4-panel", "-p", "/plugins/plugin-" + std::to_string(id)});
        if (kind && trimmed(*kind) == "tasklist")
            task_list = static_cast<std::int32_t>(id);
    }
    const std::uint32_t new_id = largest + 1;
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string launcher_name = std::to_string(now > 0 ? now : 1) + ".desktop";
    const fs::path launcher_folder = panel / ("launcher-" + std::to_string(new_id));
    fs::create_directories(launcher_folder, ec);
    if (ec || !write_text(launcher_folder / launcher_name, shares_launcher_text()))
        return false;
    const std::string plugin = "/plugins/plugin-" + std::to_string(new_id);
    if (!run_quietly("xfconf-query", {"-c", "xfce4-panel", "-n", "-p", plugin, "-t", "string", "-s", "launcher"}))
        return false;
    if (!run_quietly("xfconf-query",
            {"-c", "xfce4-panel", "-n", "-a", "-p", plugin + "/items", "-t", "string", "-s", launcher_name}))
        return false;
    const auto ids_text = run_capture("xfconf-query", {"-c", "xfce4-panel", "-p", "/panels/panel-1/plugin-ids"});
    if (!ids_text)
        return false;
    const auto ids = place_launcher_id(read_panel_ids(*ids_text),
        static_cast<std::int32_t>(new_id),
        task_list.has_value(),
        task_list.value_or(0));
    std::vector<std::string> set{"-c", "xfce4-panel", "-p", "/panels/panel-1/plugin-ids", "-a"};
    for (const std::int32_t id : ids) {
        set.insert(set.end(), {"-t", "int", "-s", std::to_string(id)});
    }
    if (!run_quietly("xfconf-query", set))
        return false;
    ProcessRequest restart = silent_request("xfce4-panel", {"-r"});
    restart.mode = ProcessMode::Detached;
    (void)run_process(restart);
    return true;
}

bool pin_to_favourites(const std::string& schema)
{
    const auto printed = run_capture("gsettings", {"get", schema, "favorite-apps"});
    if (!printed)
        return false;
    const std::string entry = entry_file(shares_entry_name);
    const auto list = add_favourite_entry(*printed, entry);
    if (!list)
        return printed->find(entry) != std::string::npos;
    return run_quietly("gsettings", {"set", schema, "favorite-apps", *list});
}

// The first executable file of that name in a folder of PATH, as a launcher started by the session finds it.
std::optional<fs::path> program_in_path(std::string_view name)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (folder.empty() || folder.front() != '/')
            continue;
        const fs::path candidate = fs::path(folder) / name;
        std::error_code ec;
        const auto status = fs::status(candidate, ec);
        if (!ec && fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_exec) != fs::perms::none)
            return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> home_folder()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return std::nullopt;
    return fs::path(home);
}

// XDG_DATA_HOME and the desktop folder as the XDG base and user-dirs rules give them.
std::optional<fs::path> xdg_user_dir(const fs::path& home, std::string_view key)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path config_home =
        config && *config && fs::path(config).is_absolute() ? fs::path(config) : home / ".config";
    const auto text = read_text(config_home / "user-dirs.dirs");
    if (!text)
        return std::nullopt;
    const std::string prefix = std::string(key) + "=\"";
    for (const std::string_view line : text_lines(*text, CarriageReturns::keep)) {
        if (!line.starts_with(prefix) || !line.ends_with("\""))
            continue;
        std::string value(line.substr(prefix.size(), line.size() - prefix.size() - 1));
        if (value.starts_with("$HOME/"))
            return home / value.substr(6);
        if (value.starts_with("/"))
            return fs::path(value);
    }
    return std::nullopt;
}

} // namespace

std::string desktop_entry_text(std::string_view name)
{
    return desktop_entry_text(name, program_entry_name);
}

std::string desktop_entry_text(std::string_view name, std::string_view exec_program)
{
    if (name == shares_entry_name)
        return "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Zorvik Shares\n"
               "GenericName=Shared folders on your network\n"
               "Comment=Browse the folders shared by the computers on your network\n"
               "Exec="
            + std::string(exec_program)
            + " --shares\n"
              "Icon=zorvik-network-share\n"
              "Categories=Utility;\n"
              "Terminal=false\n";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zorvik Network Manager\n"
           "Comment=See and look after your home network\n"
           "Exec="
        + std::string(exec_program)
        + "\n"
          "Icon=zorvik-network-manager\n"
          "Categories=Utility;\n"
          "Terminal=false\n";
}

std::string entry_exec_program_for(const std::optional<fs::path>& running, const std::optional<fs::path>& found_in_path)
{
    std::error_code ec;
    if (!running || (found_in_path && fs::equivalent(*running, *found_in_path, ec) && !ec))
        return std::string(program_entry_name);
    return desktop_exec_argument(utf8_lossy(running->string()));
}

std::string entry_exec_program()
{
    return entry_exec_program_for(running_program_path(), program_in_path(program_entry_name));
}

std::vector<fs::path> system_application_folders()
{
    return {"/usr/share/applications", "/usr/local/share/applications"};
}

int write_menu_entries(const fs::path& target,
    const std::vector<fs::path>& system_folders,
    std::string_view exec_program)
{
    int count = 0;
    for (const std::string_view name : {program_entry_name, shares_entry_name}) {
        const std::string file = entry_file(name);
        const bool installed = std::any_of(system_folders.begin(), system_folders.end(), [&](const fs::path& folder) {
            return is_file(folder / file);
        });
        if (installed) {
            // Only the program's own copy goes; a file it did not write stays.
            std::error_code ec;
            if (made_and_unchanged(target / file) && fs::remove(target / file, ec)) {
                forget_made_files({target / file});
                ++count;
            }
            continue;
        }
        // An entry the program did not write is an install's in the user's own data folder (a one-user install), or
        // the user's: it stays as it is.
        if (!free_for_the_program(target / file))
            continue;
        std::error_code ec;
        fs::create_directories(target, ec);
        if (write_made_file(target / file, desktop_entry_text(name, exec_program)))
            ++count;
    }
    return count;
}

std::vector<fs::path> copy_desktop_entries(const fs::path& target, const std::vector<fs::path>& sources, bool overwrite)
{
    std::vector<fs::path> written;
    for (const std::string_view name : {program_entry_name, shares_entry_name}) {
        const std::string file = entry_file(name);
        const fs::path destination = target / file;
        std::error_code ec;
        if (sources.empty() || (fs::exists(destination, ec) && !overwrite))
            continue;
        const auto source = std::find_if(sources.begin(), sources.end(), [&](const fs::path& folder) {
            return is_file(folder / file);
        });
        if (source == sources.end())
            continue;
        const auto text = read_text(*source / file);
        if (!text)
            continue;
        const auto icon = installed_icon(name);
        if (write_made_file(destination, icon ? with_icon(*text, icon->string()) : *text))
            written.push_back(destination);
    }
    return written;
}

bool pin_shares_to_panel()
{
    const auto home = home_folder();
    if (!home)
        return false;
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    const std::string desktop = lower(value ? value : "");
    if (desktop.find("xfce") != std::string::npos)
        return pin_to_xfce_panel(*home);
    if (desktop.find("cinnamon") != std::string::npos)
        return pin_to_favourites("org.cinnamon");
    if (desktop.find("gnome") != std::string::npos || desktop.find("unity") != std::string::npos
        || desktop.find("ubuntu") != std::string::npos)
        return pin_to_favourites("org.gnome.shell");
    return false;
}

std::optional<std::string> add_favourite_entry(std::string_view printed, std::string_view entry)
{
    std::string text = trimmed(printed);
    if (text.empty())
        return std::nullopt;
    if (text.starts_with("@as "))
        text = text.substr(4);
    if (text.empty())
        return std::nullopt;
    if (text.size() > 1 && text.front() == '[' && text.back() == ']') {
        const std::string part = trimmed(std::string_view(text).substr(1, text.size() - 2));
        if (part.find("'" + std::string(entry) + "'") != std::string::npos)
            return std::nullopt;
        if (part.empty())
            return "['" + std::string(entry) + "']";
        return "[" + part + ", '" + std::string(entry) + "']";
    }
    return std::nullopt;
}

std::vector<std::int32_t> read_panel_ids(std::string_view text)
{
    std::vector<std::int32_t> ids;
    for (const std::string_view line : text_lines(text)) {
        const std::string value = trimmed(line);
        if (value.empty())
            continue;
        std::size_t i = (value.front() == '-' || value.front() == '+') ? 1 : 0;
        if (i == value.size())
            continue;
        std::int64_t number = 0;
        bool digits = true;
        for (; i < value.size() && digits; ++i) {
            digits = value[i] >= '0' && value[i] <= '9';
            number = number * 10 + (value[i] - '0');
            digits = digits && number <= 2147483648LL;
        }
        if (!digits)
            continue;
        if (value.front() == '-')
            number = -number;
        if (number < INT32_MIN || number > INT32_MAX)
            continue;
        ids.push_back(static_cast<std::int32_t>(number));
    }
    return ids;
}

std::vector<std::int32_t>
place_launcher_id(std::vector<std::int32_t> ids, std::int32_t new_id, bool task_list_found, std::int32_t task_list_id)
{
    ids.erase(std::remove(ids.begin(), ids.end(), new_id), ids.end());
    const auto task_list = std::find(ids.begin(), ids.end(), task_list_id);
    if (task_list_found && task_list != ids.end())
        ids.insert(task_list, new_id);
    else
        ids.push_back(new_id);
    return ids;
}

std::optional<std::string> run_capture(const std::string& program, const std::vector<std::string>& arguments)
{
    return run_process(output_request(program, arguments)).output_on_success();
}

namespace
{

// XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::optional<fs::path> user_data_folder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data && fs::path(data).is_absolute())
        return fs::path(data);
    const auto home = home_folder();
    if (!home)
        return std::nullopt;
    return *home / ".local" / "share";
}

} // namespace

std::optional<fs::path> user_applications_folder()
{
    const auto data = user_data_folder();
    if (!data)
        return std::nullopt;
    return *data / "applications";
}

std::optional<fs::path> user_icon_folder()
{
    const auto data = user_data_folder();
    if (!data)
        return std::nullopt;
    return *data / "icons" / "hicolor" / "256x256" / "apps";
}

std::vector<fs::path> write_entry_icons(const fs::path& icon_folder, const fs::path& target, const EntryIcons& icons)
{
    std::vector<fs::path> written;
    for (const std::string_view name : {program_entry_name, shares_entry_name}) {
        const std::string& png = name == program_entry_name ? icons.program_png : icons.shares_png;
        if (png.empty() || !is_file(target / entry_file(name)))
            continue;
        // An install's icon in the user's own icon folder stays.
        const fs::path icon = icon_folder / icon_file(name);
        if (!free_for_the_program(icon))
            continue;
        std::error_code ec;
        fs::create_directories(icon_folder, ec);
        if (write_made_file(icon, png))
            written.push_back(icon);
    }
    return written;
}

std::optional<fs::path> user_desktop_folder()
{
    const auto home = home_folder();
    if (!home)
        return std::nullopt;
    return xdg_user_dir(*home, "XDG_DESKTOP_DIR").value_or(*home / "Desktop");
}

LinuxIconsOutcome add_linux_desktop_icons(bool overwrite, const EntryIcons& icons)
{
    const auto applications = user_applications_folder();
    const auto desktop = user_desktop_folder();
    if (!applications || !desktop)
        return {std::nullopt, 0, std::string(no_home_text)};
    LinuxIconsOutcome outcome;
    const std::vector<fs::path> system_folders = system_application_folders();
    outcome.menu_entries = write_menu_entries(*applications, system_folders, entry_exec_program());
    // The user's own entries name their icons by name, so the icons go where the icon theme looks for them.
    if (const auto icon_folder = user_icon_folder())
        (void)write_entry_icons(*icon_folder, *applications, icons);
    // The desktop copies come from the installed entries, else from the menu entries just written.
    std::vector<fs::path> sources = system_folders;
    sources.push_back(*applications);
    std::error_code ec;
    fs::create_directories(*desktop, ec);
    const auto copies = copy_desktop_entries(*desktop, sources, overwrite);
    for (const fs::path& copy : copies) {
        // File managers start only launchers marked as programs.
        fs::permissions(copy, fs::perms::owner_exec, fs::perm_options::add, ec);
    }
    outcome.desktop_copies = static_cast<int>(copies.size());
    return outcome;
}

LinuxIconsPlan plan_linux_desktop_icons(bool overwrite)
{
    const auto applications = user_applications_folder();
    const auto desktop = user_desktop_folder();
    const auto icon_folder = user_icon_folder();
    if (!applications || !desktop || !icon_folder)
        return {{}, {}, {}, std::string(no_home_text)};
    LinuxIconsPlan plan;
    const std::vector<fs::path> system_folders = system_application_folders();
    for (const std::string_view name : {program_entry_name, shares_entry_name}) {
        const std::string file = entry_file(name);
        const bool installed = std::any_of(system_folders.begin(), system_folders.end(), [&](const fs::path& folder) {
            return is_file(folder / file);
        });
        if (!installed) {
            plan.menu_entries.push_back(*applications / file);
            plan.icons.push_back(*icon_folder / icon_file(name));
        }
        std::error_code ec;
        if (overwrite || !fs::exists(*desktop / file, ec))
            plan.desktop_copies.push_back(*desktop / file);
    }
    return plan;
}

} // namespace core
