#include "core/sharing/this_computer/local_shares.h"

#include "core/common/platform.h"
#include "core/sharing/this_computer/linux_admin.h"
#include "core/sharing/this_computer/samba_server.h"
#include "core/sharing/this_computer/sharing_facts.h"
#include "core/sharing/this_computer/usershares.h"
#include "core/sharing/this_computer/windows_shares.h"
#include "core/sharing/windows/powershell_json.h"
#include "core/system/deps.h"
#include "core/system/process_run.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace core
{

namespace
{

bool printable(char32_t c)
{
    return c >= 32 && !(c >= 127 && c <= 159);
}

bool all_printable(std::string_view text)
{
    for (const char32_t c : decode_utf8(text)) {
        if (!printable(c))
            return false;
    }
    return true;
}

bool is_folder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::u8path(path), ec);
}

std::string without_trailing(std::string text, char c)
{
    while (!text.empty() && text.back() == c)
        text.pop_back();
    return text;
}

constexpr std::string_view shared_account = "zorvikshare";

constexpr std::string_view linux_system_folder_text =
    "That folder holds the system, programs or everyone's personal files, so it will not be shared. Choose one of "
    "your own folders.";

bool is_inside(std::string_view form, std::string_view folder)
{
    return form.size() > folder.size() + 1 && form.starts_with(folder) && form[folder.size()] == '/';
}

// `form` is an absolute location without "." or ".." parts and without a trailing "/"; `homes` are the home folder's
// forms. The system's state under /var includes Samba's own password database and the logs; the homes of other
// people and the shared temporary folders are not this user's to share either.
bool is_linux_system_place(const std::string& form, const std::vector<std::string>& homes)
{
    static const std::array<std::string_view, 18> refused = {"/bin",
        "/boot",
        "/dev",
        "/etc",
        "/home",
        "/lib",
        "/lib64",
        "/opt",
        "/proc",
        "/root",
        "/run",
        "/sbin",
        "/srv",
        "/sys",
        "/tmp",
        "/usr",
        "/var",
        "/var/tmp"};
    static const std::array<std::string_view, 8> refused_inside =
        {"/bin", "/boot", "/dev", "/etc", "/proc", "/run", "/sys", "/usr"};
    // Inside these only the user's own home (and what it holds) may be shared.
    static const std::array<std::string_view, 2> homes_inside = {"/home", "/root"};
    if (form.empty())
        return true;
    for (const std::string& home : homes) {
        if (!home.empty() && form == home)
            return true;
    }
    for (const std::string_view place : refused) {
        if (form == place)
            return true;
    }
    for (const std::string_view place : refused_inside) {
        if (is_inside(form, place))
            return true;
    }
    // The user's own home is theirs wherever the system keeps homes, /var/home included; beside it, only other
    // people's and the system's places are left.
    const bool in_own_home = std::any_of(homes.begin(), homes.end(), [&form](const std::string& home) {
        return home.size() > 1 && is_inside(form, home);
    });
    if (in_own_home)
        return false;
    // What a user makes inside the temporary folder is theirs; the rest of /var is the system's.
    if (is_inside(form, "/var") && !is_inside(form, "/var/tmp"))
        return true;
    for (const std::string_view place : homes_inside) {
        if (is_inside(form, place))
            return true;
    }
    return false;
}

} // namespace

bool is_valid_share_name(std::string_view name)
{
    const std::u32string chars = decode_utf8(trim_unicode(name));
    if (chars.empty() || chars.size() > 60 || chars.front() == U'.')
        return false;
    for (const char32_t c : chars) {
        if (!(is_letter_or_number(c) || c == U' ' || c == U'-' || c == U'.' || c == U'_'))
            return false;
    }
    return true;
}

std::optional<std::string> new_share_name_refusal(std::string_view name)
{
    if (!is_valid_share_name(name))
        return "Give the share a short name using letters, digits, spaces, dashes or dots.";
    if (trim_unicode(name).starts_with('-'))
        return "A share name cannot begin with \"-\". Choose another name.";
    return std::nullopt;
}

std::optional<std::string> check_share_folder_path(std::string_view folder_text)
{
    const std::string folder = trim_unicode(folder_text);
    const bool drive_form = folder.size() > 2
        && ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z')) && folder[1] == ':'
        && folder[2] == '\\';
    if (!drive_form)
        return "Choose the whole folder location, starting with the drive, for example C:\\Users\\you\\Documents.";
    if (!all_printable(folder))
        return "The folder location has a character that cannot be used.";
    const std::string form = unicode_lower(without_trailing(folder, '\\'));
    const char* root = std::getenv("SystemRoot");
    const std::string windows = unicode_lower(without_trailing(root ? root : "C:\\Windows", '\\'));
    static const std::array<std::string_view, 7> refused = {"c:\\users",
        "c:\\windows",
        "c:\\programdata",
        "c:\\$recycle.bin",
        "c:\\program files",
        "c:\\program files (x86)",
        "c:\\system volume information"};
    static const std::array<std::string_view, 4> refused_inside = {"c:\\windows\\",
        "c:\\program files\\",
        "c:\\program files (x86)\\",
        "c:\\programdata\\"};
    bool system_folder = form.size() <= 2 || form == windows || form.starts_with(windows + "\\");
    for (const std::string_view place : refused)
        system_folder = system_folder || form == place;
    for (const std::string_view place : refused_inside)
        system_folder = system_folder || form.starts_with(place);
    if (system_folder)
        return "That folder holds Windows, programs or everyone's personal files, so it will not be shared. Choose "
               "one of your own folders.";
    if (!is_folder(folder))
        return "That folder was not found on this computer.";
    return std::nullopt;
}

Result<std::string> checked_linux_share_folder(std::string_view folder_text, std::string_view home)
{
    const std::string folder = trim_unicode(folder_text);
    if (folder.size() < 2 || folder[0] != '/')
        return {std::nullopt,
            "Choose the whole folder location, starting with \"/\", for example /home/you/Documents."};
    if (!all_printable(folder))
        return {std::nullopt, "The folder location has a character that cannot be used."};
    // Compared in its plain form, so "/etc/../etc" or a doubled slash cannot slip past; then as the system sees it,
    // every link followed, so a link to a system folder (or to the home folder) cannot either.
    const auto plain = [](const std::filesystem::path& path) {
        return without_trailing(path.lexically_normal().generic_string(), '/');
    };
    const std::filesystem::path home_path = std::filesystem::u8path(std::string(home));
    std::vector<std::string> homes{plain(home_path)};
    std::error_code ec;
    if (const auto resolved_home = std::filesystem::canonical(home_path, ec); !home.empty() && !ec)
        homes.push_back(plain(resolved_home));
    if (is_linux_system_place(plain(std::filesystem::u8path(folder)), homes))
        return {std::nullopt, std::string(linux_system_folder_text)};
    const std::filesystem::path resolved = std::filesystem::canonical(std::filesystem::u8path(folder), ec);
    if (ec || !std::filesystem::is_directory(resolved, ec))
        return {std::nullopt, "That folder was not found on this computer."};
    if (is_linux_system_place(plain(resolved), homes))
        return {std::nullopt, std::string(linux_system_folder_text)};
    return {resolved.generic_string(), {}};
}

std::vector<std::string> share_notes(bool listed, bool everyone, const std::string& account, bool on_windows_system)
{
    // The notes follow the message that names the share as shared, so none of them says "Shared" again.
    std::vector<std::string> notes;
    if (!listed)
        notes.push_back(on_windows_system
                ? "Windows is not offering the folder yet. Press \"Set up sharing\" at the top of this page, then try "
                  "again."
                : "Samba is not offering the folder yet. Press \"Set up sharing\" at the top of this page, then try "
                  "again.");
    if (on_windows_system)
        notes.push_back(everyone
                ? "Anyone on the network may open it, but Windows still asks other computers for a user name and "
                  "password unless its Guest sign-in is switched on, which this program does not change."
                : "People sign in as \"" + account
                    + "\" with this computer's Windows password. A Windows account with no password cannot be used "
                      "over the network.");
    else
        notes.push_back(everyone
                ? "Anyone on the network can open it without a user name and password."
                : "People sign in with a Samba account of this computer, such as the sharing account \""
                    + std::string(shared_account) + "\".");
    return notes;
}

std::optional<std::string> elevated_outcome_text(std::optional<int> exit_code, std::string_view failure)
{
    if (exit_code == 0)
        return std::nullopt;
    if (exit_code == 126)
        return std::string(permission_refused_text);
    return std::string(failure);
}

std::vector<LocalShare> list_shared_folders()
{
    return on_windows ? windows_shared_folders() : list_usershares();
}

Result<std::vector<std::string>> share_folder_checked(const std::string& name_text,
    const std::string& folder_text,
    bool can_change,
    bool everyone,
    const std::string& user_name)
{
    const std::string name = trim_unicode(name_text);
    if (auto refused = new_share_name_refusal(name))
        return {std::nullopt, std::move(*refused)};
    const std::string folder = trim_unicode(folder_text);
    const char* home = std::getenv("HOME");
    std::string checked_folder = folder;
    if (on_windows) {
        if (auto refused = check_share_folder_path(folder))
            return {std::nullopt, std::move(*refused)};
    } else {
        // The folder as checked is the folder shared: the link that led to it plays no further part.
        Result<std::string> resolved = checked_linux_share_folder(folder, home ? home : "");
        if (!resolved.ok())
            return failed_like<std::vector<std::string>>(resolved);
        checked_folder = std::move(*resolved.value);
    }
    const std::string user = trim_unicode(user_name);
    if (user.empty() || !all_printable(user))
        return {std::nullopt, "This computer's user name could not be read."};
    if (on_windows)
        return windows_share_folder(name, checked_folder, can_change, everyone, user);
    return linux_share_folder(name, checked_folder, can_change, everyone);
}

Result<std::vector<std::string>>
linux_share_folder(const std::string& name, const std::string& folder, bool can_change, bool everyone)
{
    const auto same_name = [&name](const LocalShare& share) {
        return equals_ignore_ascii_case(share.name, name);
    };
    const Result<std::vector<LocalShare>> before = read_usershares();
    if (!before.ok())
        return failed_like<std::vector<std::string>>(before);
    if (std::any_of(before.value->begin(), before.value->end(), same_name))
        return {std::nullopt, "A share with that name already exists. Choose another name."};
    if (add_usershare(name, folder, can_change, everyone))
        return {std::nullopt,
            "The share could not be made. Check that sharing is set up (press \"Set up sharing\" on this page), "
            "then try again."};
    const std::vector<LocalShare> after = list_usershares();
    const bool listed = std::any_of(after.begin(), after.end(), same_name);
    return {share_notes(listed, everyone, {}, false), {}};
}

std::optional<std::string> stop_sharing_folder(const std::string& name_text)
{
    if (!is_valid_share_name(name_text))
        return "That is not a share name.";
    const std::string name = trim_unicode(name_text);
    if (on_windows)
        return windows_stop_sharing_folder(name);
    return linux_stop_sharing_folder(name);
}

std::optional<std::string> linux_stop_sharing_folder(const std::string& name)
{
    const Result<std::vector<LocalShare>> shares = read_usershares();
    if (!shares.ok())
        return shares.error;
    for (const LocalShare& share : *shares.value) {
        if (share.name == name && !share.can_stop)
            return "That share is set in smb.conf, so it is not stopped from here.";
    }
    if (delete_usershare(name))
        return "Sharing could not be stopped for that folder.";
    return std::nullopt;
}

std::optional<std::string> ensure_file_server_running()
{
    if (on_windows)
        return windows_ensure_file_server_running();
    const bool install = !program_installed("net") || !program_installed("smbd");
    const auto script = usershare_setup_script(os_release_id(), install);
    if (!script)
        return "Samba is not on this computer, and this kind of Linux is not known here. Install Samba with your "
               "system's software tool, then try again.";
    constexpr std::string_view failure =
        "Sharing could not be switched on. Check that this computer's network is set up, then try again.";
    const LinuxAdminRun run = run_linux_admin_script(*script, std::nullopt);
    if (!run.started || run.exit_code == 126 || run.exit_code == 127)
        return linux_admin_outcome_text(run, failure);
    // Judged by the facts afterwards, not by the script's exit status: its service manager lines are allowed to
    // fail, and without systemd nothing in it starts smbd.
    const SharingFacts after = linux_sharing_facts();
    if (sharing_ready(after, false))
        return std::nullopt;
    if (!after.server_startable && after.server == FileServerState::Stopped)
        return std::string(smbd_stopped_text) + std::string(start_smbd_yourself_text);
    return std::string(failure);
}

Result<std::string> choose_folder_dialog()
{
    if (on_windows)
        return windows_choose_folder_dialog();
    // The desktop's own folder chooser: GNOME's, else KDE's. Cancelling ends it with code 1 and no folder.
    const char* home = std::getenv("HOME");
    const std::vector<std::pair<std::string, std::vector<std::string>>> choosers = {
        {"zenity", {"--file-selection", "--directory", "--title=Choose a folder to share"}},
        {"kdialog", {"--getexistingdirectory", home ? home : "/", "--title", "Choose a folder to share"}},
    };
    for (const auto& [program, arguments] : choosers) {
        ProcessRequest request = output_request(program, arguments);
        request.limit = long_process_limit;
        const ProcessResult run = run_process(request);
        if (!run.started)
            continue;
        if (run.output_cut)
            return {std::nullopt, output_cut_text(program)};
        if (run.exit_code == 0)
            return {trim_unicode(utf8_lossy(run.out)), {}};
        return {std::string(), {}};
    }
    return {std::nullopt, "The folder window could not be opened."};
}

std::string percent_decode(std::string_view text)
{
    std::string bytes;
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return utf8_lossy(bytes);
}

std::optional<std::string> smb_url_to_unc(std::string_view text)
{
    if (!text.starts_with("smb://") || text.size() == 6)
        return std::nullopt;
    const std::string_view rest = text.substr(6);
    std::string_view parts = rest;
    while (true) {
        const auto slash = parts.find('/');
        const std::string_view part = parts.substr(0, slash);
        if (part == "." || part == "..")
            return std::nullopt;
        if (slash == std::string_view::npos)
            break;
        parts.remove_prefix(slash + 1);
    }
    std::string decoded = percent_decode(rest);
    for (const char32_t c : decode_utf8(decoded)) {
        if (c < 32 || (c >= 127 && c <= 159) || std::u32string_view(U"\"\\*:<>?|").find(c) != std::u32string_view::npos)
            return std::nullopt;
    }
    std::replace(decoded.begin(), decoded.end(), '/', '\\');
    return "\\\\" + decoded;
}

} // namespace core
