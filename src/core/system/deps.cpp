#include "core/system/deps.h"

#include "core/system/folder_entries.h"
#include "core/system/process_run.h"
#include "core/text/check_text.h"
#include "core/text/text_lines.h"

#include <algorithm>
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

bool path_exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

bool library_present(const DependencyEntry& entry, const std::vector<fs::path>& folders)
{
    for (const auto& file : entry.files) {
        for (const auto& folder : folders) {
            if (path_exists(folder / file))
                return true;
        }
    }
    return false;
}

std::vector<std::string> words_of(std::string_view value)
{
    value = trim_spaces(value);
    const auto strip = [&](char quote) {
        while (!value.empty() && value.front() == quote)
            value.remove_prefix(1);
        while (!value.empty() && value.back() == quote)
            value.remove_suffix(1);
    };
    strip('"');
    strip('\'');
    std::vector<std::string> words;
    std::istringstream in{std::string(value)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::vector<fs::path> existing(const std::vector<fs::path>& candidates)
{
    std::vector<fs::path> kept;
    for (const auto& folder : candidates) {
        std::error_code ec;
        if (fs::is_directory(folder, ec))
            kept.push_back(folder);
    }
    return kept;
}

} // namespace

const std::vector<DependencyEntry>& dependency_libraries()
{
    static const std::vector<DependencyEntry> table{
        {"Font lookup",
            {"libfontconfig.so.1"},
            {"libfontconfig1", "fontconfig", "fontconfig", "libfontconfig1"},
            false},
        {"Font drawing", {"libfreetype.so.6"}, {"libfreetype6", "freetype2", "freetype", "libfreetype6"}, false},
        {"Keyboard handling",
            {"libxkbcommon.so.0"},
            {"libxkbcommon0", "libxkbcommon", "libxkbcommon", "libxkbcommon0"},
            false},
        {"Wayland desktop support",
            {"libwayland-client.so.0"},
            {"libwayland-client0", "wayland", "libwayland-client", "libwayland-client0"},
            true},
        {"X11 desktop support", {"libX11.so.6"}, {"libx11-6", "libx11", "libX11", "libX11-6"}, true},
        {"X11 connection", {"libxcb.so.1"}, {"libxcb1", "libxcb", "libxcb", "libxcb1"}, true},
        {"Mouse cursors", {"libXcursor.so.1"}, {"libxcursor1", "libxcursor", "libXcursor", "libXcursor1"}, true},
        {"Input devices (X11)", {"libXi.so.6"}, {"libxi6", "libxi", "libXi", "libXi6"}, true},
        {"Screen sizes (X11)", {"libXrandr.so.2"}, {"libxrandr2", "libxrandr", "libXrandr", "libXrandr2"}, true},
        // Loaded when the first connection check or speed test runs, not at start.
        {"Connection checks and the speed test (libcurl)",
            {"libcurl.so.4"},
            {"libcurl4", "curl", "libcurl", "libcurl4"},
            false},
    };
    return table;
}

const std::vector<DependencyEntry>& dependency_programs()
{
    static const std::vector<DependencyEntry> table{
        {"Saving sign-ins in the password store (secret-tool)",
            {"secret-tool"},
            {"libsecret-tools", "libsecret", "libsecret", "libsecret-tools"}},
        {"Unlocking the password store when you log in",
            {"/usr/lib/security/pam_gnome_keyring.so",
                "/usr/lib64/security/pam_gnome_keyring.so",
                "/usr/lib/x86_64-linux-gnu/security/pam_gnome_keyring.so",
                "/usr/lib/aarch64-linux-gnu/security/pam_gnome_keyring.so",
                "/lib/security/pam_gnome_keyring.so",
                "/lib64/security/pam_gnome_keyring.so",
                "/lib/x86_64-linux-gnu/security/pam_gnome_keyring.so"},
            {"libpam-gnome-keyring", "gnome-keyring", "gnome-keyring-pam", "gnome-keyring-pam"}},
        {"Looking inside other computers' shared folders (smbclient)",
            {"smbclient"},
            {"smbclient", "smbclient", "samba-client", "samba-client"}},
        // The file server the user shares run in; "Set up sharing" also installs it.
        {"Sharing folders from this computer (Samba)", {"smbd"}, {"samba", "samba", "samba", "samba"}},
        {"Making and listing this computer's shared folders (net usershare)",
            {"net"},
            {"samba-common-bin", "smbclient", "samba-common-tools", "samba-client"}},
        {"Opening files from shared folders (gio)", {"gio"}, {"libglib2.0-bin", "glib2", "glib2", "glib2-tools"}},
        {"Asking for your password when a change needs it (pkexec)",
            {"pkexec"},
            {"policykit-1", "polkit", "polkit", "polkit"}},
        {"Opening files in your own programs (xdg-open)",
            {"xdg-open"},
            {"xdg-utils", "xdg-utils", "xdg-utils", "xdg-utils"}},
        {"Printer sharing (CUPS tools)", {"lpstat"}, {"cups-client", "cups", "cups-client", "cups-client"}},
        {"Adding and sharing printers (lpadmin)", {"lpadmin"}, {"cups-client", "cups", "cups-client", "cups-client"}},
        {"The Wi-Fi pages (nmcli)",
            {"nmcli"},
            {"network-manager", "networkmanager", "NetworkManager", "NetworkManager"}},
        {"The network view and the route table (ip)", {"ip"}, {"iproute2", "iproute2", "iproute", "iproute2"}},
        {"The ping tool (ping)", {"ping"}, {"iputils-ping", "iputils", "iputils", "iputils"}},
        {"The route tool (traceroute)", {"traceroute"}, {"traceroute", "traceroute", "traceroute", "traceroute"}},
        {"The name lookup tool (nslookup)", {"nslookup"}, {"bind9-dnsutils", "bind", "bind-utils", "bind-utils"}},
        // Either firewall will do; the package offered is the family's usual one.
        {"The firewall check and fix (ufw or firewalld)",
            {"ufw", "firewall-cmd"},
            {"ufw", "ufw", "firewalld", "firewalld"}},
        {"Choosing a folder to share (zenity or kdialog)",
            {"zenity", "kdialog"},
            {"zenity", "zenity", "zenity", "zenity"}},
        {"Alert sounds (paplay, pw-play or aplay)",
            {"paplay", "pw-play", "aplay", "play", "ffplay"},
            {"pulseaudio-utils", "libpulse", "pulseaudio-utils", "pulseaudio-utils"}},
    };
    return table;
}

const std::vector<fs::path>& library_folder_candidates()
{
    static const std::vector<fs::path> folders{"/usr/lib",
        "/usr/lib64",
        "/lib",
        "/lib64",
        "/usr/lib/x86_64-linux-gnu",
        "/lib/x86_64-linux-gnu",
        "/usr/lib/aarch64-linux-gnu",
        "/lib/aarch64-linux-gnu",
        "/usr/lib/arm-linux-gnueabihf",
        "/usr/local/lib"};
    return folders;
}

const std::vector<fs::path>& program_folder_candidates()
{
    static const std::vector<fs::path> folders{"/usr/bin",
        "/bin",
        "/usr/sbin",
        "/sbin",
        "/usr/local/bin",
        "/usr/local/sbin"};
    return folders;
}

bool program_installed(std::string_view name)
{
    std::vector<fs::path> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (true) {
            const auto colon = rest.find(':');
            if (const std::string_view folder = rest.substr(0, colon); !folder.empty())
                folders.emplace_back(folder);
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    }
    const auto& usual = program_folder_candidates();
    folders.insert(folders.end(), usual.begin(), usual.end());
    for (const auto& folder : folders) {
        std::error_code ec;
        const auto status = fs::status(folder / name, ec);
        if (!ec && fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_exec) != fs::perms::none)
            return true;
    }
    return false;
}

PackageFamily family_from_os_release(const std::optional<std::string>& text)
{
    if (!text)
        return PackageFamily::Unknown;
    std::vector<std::string> words;
    for (const auto line : text_lines(*text)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const auto key = line.substr(0, equals);
        if (key != "ID" && key != "ID_LIKE")
            continue;
        for (auto& word : words_of(line.substr(equals + 1)))
            words.push_back(std::move(word));
    }
    const auto any = [&](std::initializer_list<std::string_view> names) {
        return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
            return std::find(names.begin(), names.end(), word) != names.end();
        });
    };
    if (any({"debian", "ubuntu", "linuxmint", "raspbian"}))
        return PackageFamily::Apt;
    if (any({"arch", "archlinux", "manjaro", "endeavouros", "garuda", "cachyos"}))
        return PackageFamily::Pacman;
    if (any({"fedora", "rhel", "centos", "rocky", "almalinux", "nobara"}))
        return PackageFamily::Dnf;
    if (std::any_of(words.begin(), words.end(), [](const std::string& word) {
            return word.starts_with("opensuse") || word == "suse" || word == "sles";
        }))
        return PackageFamily::Zypper;
    return PackageFamily::Unknown;
}

PackageFamily os_release_id()
{
    std::ifstream in("/etc/os-release", std::ios::binary);
    if (!in)
        return PackageFamily::Unknown;
    // The file is a few hundred bytes; a larger one is not an os-release file.
    std::string text;
    text.resize(65536);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return PackageFamily::Unknown;
    return family_from_os_release(text);
}

bool dependency_missing(const DependencyEntry& entry,
    const std::vector<fs::path>& program_folders,
    const fs::path& root)
{
    std::vector<std::string> files;
    files.reserve(entry.files.size());
    for (const auto& file : entry.files) {
        const fs::path path(file);
        files.push_back(path.is_absolute() ? (root / path.relative_path()).string() : file);
    }
    return program_missing(files, program_folders);
}

std::vector<const DependencyEntry*> missing_libraries(const std::vector<fs::path>& library_folders)
{
    std::vector<const DependencyEntry*> missing;
    std::vector<const DependencyEntry*> wayland_missing;
    std::vector<const DependencyEntry*> x11_missing;
    for (const auto& entry : dependency_libraries()) {
        const bool present = library_present(entry, library_folders);
        if (!entry.display) {
            if (!present)
                missing.push_back(&entry);
            continue;
        }
        const bool wayland = std::any_of(entry.files.begin(), entry.files.end(), [](const std::string& file) {
            return file.find("wayland") != std::string::npos;
        });
        if (!present)
            (wayland ? wayland_missing : x11_missing).push_back(&entry);
    }
    if (wayland_missing.empty() || x11_missing.empty())
        return missing;
    const auto& group = wayland_missing.size() < x11_missing.size() ? wayland_missing : x11_missing;
    missing.insert(missing.end(), group.begin(), group.end());
    return missing;
}

DependencyPlaces dependency_places()
{
    return {os_release_id(), existing(library_folder_candidates()), existing(program_folder_candidates())};
}

std::vector<const DependencyEntry*> missing_dependencies(const DependencyPlaces& places)
{
    auto missing = missing_libraries(places.library_folders);
    for (const auto& entry : dependency_programs()) {
        if (dependency_missing(entry, places.program_folders, places.root))
            missing.push_back(&entry);
    }
    return missing;
}

std::string dependency_report(PackageFamily family, const std::vector<const DependencyEntry*>& missing)
{
    if (missing.empty())
        return "Everything this program needs is already installed.\n";
    std::string report = "These parts are missing:\n";
    bool keyring = false;
    for (const auto* entry : missing) {
        report += "  - " + entry->description;
        if (family != PackageFamily::Unknown)
            report += " (package: " + entry->packages[static_cast<std::size_t>(family)] + ")";
        report += "\n";
        keyring = keyring || std::any_of(entry->files.begin(), entry->files.end(), [](const std::string& file) {
            return file.ends_with("pam_gnome_keyring.so");
        });
    }
    if (keyring)
        report += "After the password-store part is installed, delete any old keyring in \"Passwords and Keys\", log "
                  "out and in, and sign in to your servers once more. Then saved sign-ins are ready after every "
                  "login.\n";
    if (family == PackageFamily::Unknown)
        report += "This kind of Linux was not recognised, so please install them with your package manager.\n";
    else
        report += "Run with --install-deps to install them (you will be asked for your password).\n";
    return report;
}

std::string check_dependencies()
{
    const auto places = dependency_places();
    return dependency_report(places.family, missing_dependencies(places));
}

std::vector<std::string> install_package_names(PackageFamily family, const std::vector<const DependencyEntry*>& missing)
{
    std::vector<std::string> names;
    if (family == PackageFamily::Unknown)
        return names;
    for (const auto* entry : missing)
        names.push_back(entry->packages[static_cast<std::size_t>(family)]);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::optional<std::vector<std::string>> build_install_command(PackageFamily family,
    const std::vector<std::string>& names)
{
    if (names.empty())
        return std::nullopt;
    std::vector<std::string> command{"pkexec"};
    switch (family) {
    case PackageFamily::Apt:
        command.insert(command.end(), {"apt-get", "install", "-y"});
        break;
    case PackageFamily::Pacman:
        command.insert(command.end(), {"pacman", "-S", "--needed", "--noconfirm"});
        break;
    case PackageFamily::Dnf:
        command.insert(command.end(), {"dnf", "install", "-y"});
        break;
    case PackageFamily::Zypper:
        command.insert(command.end(), {"zypper", "--non-interactive", "install"});
        break;
    case PackageFamily::Unknown:
        return std::nullopt;
    }
    command.insert(command.end(), names.begin(), names.end());
    return command;
}

Result<std::string> install_dependencies()
{
    return install_dependencies(dependency_places);
}

Result<std::string> install_dependencies(const std::function<DependencyPlaces()>& find_places)
{
    const auto places = find_places();
    const auto missing = missing_dependencies(places);
    if (missing.empty())
        return {"Nothing to install.", {}};
    const auto command = build_install_command(places.family, install_package_names(places.family, missing));
    if (!command)
        return {std::nullopt, "This kind of Linux was not recognised. Please install the missing parts yourself."};
    const std::vector<std::string> arguments(command->begin() + 1, command->end());
    const auto run = run_process(attached_request(command->front(), arguments, true));
    if (!run.started)
        return {std::nullopt, "Could not start the installer (" + run.start_error + "). Is pkexec available?"};
    // pkexec's own codes for a refused password or a closed window: the installer never ran.
    if (run.exit_code == 126 || run.exit_code == 127)
        return {std::nullopt, "The password was not accepted, or the window was closed. Nothing was changed."};
    if (run.exit_code != 0)
        return {std::nullopt, "The installation did not finish. Nothing else was changed."};
    if (missing_dependencies(find_places()).empty())
        return {"Installed. You can start the program now.", {}};
    return {std::nullopt, "Installed, but some parts are still missing."};
}

} // namespace core
