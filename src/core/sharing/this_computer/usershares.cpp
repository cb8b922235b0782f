#include "core/sharing/this_computer/usershares.h"

#include "core/system/process_run.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

constexpr std::string_view account_name = "zorvikshare";
constexpr std::size_t config_read_limit = 1024 * 1024;
constexpr std::string_view usershare_group = "sambashare";
constexpr std::chrono::seconds net_usershare_limit{30};

bool config_true(std::string_view value)
{
    const std::string lower = ascii_lower(value);
    return lower == "1" || lower == "y" || lower == "yes" || lower == "true";
}

std::optional<std::string> section_name(std::string_view line)
{
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    return std::string(line.substr(1, line.size() - 2));
}

std::string samba_install_command(PackageFamily family)
{
    switch (family) {
    case PackageFamily::Apt:
        return "DEBIAN_FRONTEND=noninteractive apt-get install -y samba smbclient";
    case PackageFamily::Pacman:
        return "pacman -S --needed --noconfirm samba smbclient";
    case PackageFamily::Dnf:
        return "dnf install -y samba samba-client";
    case PackageFamily::Zypper:
        return "zypper --non-interactive install samba samba-client";
    case PackageFamily::Unknown:
        break;
    }
    return {};
}

// Samba's own tools read SMB_CONF_PATH too, so the listing and the file agree.
std::string config_file_path()
{
    if (const char* path = std::getenv("SMB_CONF_PATH"); path && *path)
        return path;
    return std::string(samba_config_path);
}

std::string read_text_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string text(config_read_limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// One word for `sh -c`: single-quoted, inner single quotes closed, escaped and reopened.
std::string shell_word(std::string_view text)
{
    std::string word = "'";
    for (const char c : text) {
        if (c == '\'')
            word += "'\\''";
        else
            word += c;
    }
    return word + "'";
}

std::string net_words(const ProcessResult& run)
{
    if (!run.started)
        return "Samba's net tool is not on this computer.";
    if (run.output_cut)
        return output_cut_text("net");
    std::string words = one_line_text(utf8_lossy(run.err.empty() ? run.out : run.err), 300);
    return words.empty() ? std::string("Samba's net tool did not say why.") : words;
}

} // namespace

std::string
usershare_line(std::string_view key, std::string_view value, UsershareLineMode mode, std::string_view config)
{
    const std::string file(config);
    const std::string k(key);
    const std::string v(value);
    std::string present = "true";
    if (mode == UsershareLineMode::Always)
        present = "sed -i -E 's/^([[:space:]]*" + k + "[[:space:]]*=).*/\\1 " + v + "/I' " + file;
    else if (mode == UsershareLineMode::IfZero)
        present =
            "sed -i -E 's/^([[:space:]]*" + k + "[[:space:]]*=)[[:space:]]*0[[:space:]]*$/\\1 " + v + "/I' " + file;
    // "[global]" is found in any letter case, so the new line follows whichever form the file uses.
    const std::string absent = "sed -i '/^\\[global\\]/Ia\\   " + k + " = " + v + "' " + file;
    return "if grep -qiE '^[[:space:]]*" + k + "[[:space:]]*=' " + file + "; then " + present + "; else " + absent
        + "; fi";
}

std::optional<std::string> usershare_setup_script(PackageFamily family, bool install_packages, std::string_view config)
{
    std::vector<std::string> commands;
    if (install_packages) {
        std::string install = samba_install_command(family);
        if (install.empty())
            return std::nullopt;
        commands.push_back(std::move(install));
    }
    const std::string folder(usershare_folder);
    const std::string file(config);
    commands.push_back("(getent group sambashare >/dev/null 2>&1 || groupadd -r sambashare)");
    commands.push_back("mkdir -p " + folder);
    commands.push_back("chown root:sambashare " + folder);
    commands.push_back("chmod 1770 " + folder);
    commands.push_back("{ u=$(id -nu \"${PKEXEC_UID:-}\" 2>/dev/null || true); [ -n \"$u\" ] || u=\"${SUDO_USER:-}\"; "
                       "if [ -n \"$u\" ] && [ \"$u\" != root ]; then usermod -aG sambashare \"$u\" 2>/dev/null || "
                       "gpasswd -a \"$u\" sambashare >/dev/null; fi; }");
    const auto slash = file.rfind('/');
    commands.push_back(
        "mkdir -p " + (slash == std::string::npos || slash == 0 ? std::string("/") : file.substr(0, slash)));
    commands.push_back("touch " + file);
    commands.push_back("grep -qi '^\\[global\\]' " + file + " || printf '[global]\\n' >> " + file);
    commands.push_back(usershare_line("usershare path", folder, UsershareLineMode::Never, config));
    commands.push_back(usershare_line("usershare max shares", "100", UsershareLineMode::IfZero, config));
    commands.push_back(usershare_line("usershare allow guests", "yes", UsershareLineMode::Always, config));
    commands.push_back(usershare_line("usershare owner only", "yes", UsershareLineMode::Never, config));
    commands.push_back("if command -v ufw >/dev/null 2>&1 && ufw status | grep -q 'Status: active'; then for r in "
                       "192.168.0.0/16 10.0.0.0/8 172.16.0.0/12; do ufw allow from $r to any port 445 proto tcp "
                       "comment 'Zorvik Network Manager sharing'; done; fi");
    commands.push_back("if command -v firewall-cmd >/dev/null 2>&1 && firewall-cmd --state >/dev/null 2>&1; then "
                       "firewall-cmd --permanent --add-service=samba && firewall-cmd --reload; fi");
    commands.push_back("(systemctl enable --now smbd nmb 2>/dev/null || systemctl enable --now smb nmb 2>/dev/null || "
                       "true)");
    commands.push_back("(systemctl restart smbd nmb 2>/dev/null || systemctl restart smb nmb 2>/dev/null || true)");
    std::string script;
    for (const std::string& command : commands)
        script += (script.empty() ? "" : " && ") + command;
    return script;
}

std::string linux_sharing_account_script()
{
    const std::string n(account_name);
    return "IFS= read -r pw || exit 2; if ! id " + n
        + " >/dev/null 2>&1; then sh=$(command -v nologin || echo /usr/sbin/nologin); useradd --system "
          "--no-create-home --shell \"$sh\" --comment 'Zorvik Network Manager sharing account' "
        + n + " >/dev/null 2>&1 || adduser --system --no-create-home --shell \"$sh\" " + n
        + " >/dev/null 2>&1 || exit 3; fi; printf '%s\\n%s\\n' \"$pw\" \"$pw\" | smbpasswd -a -s " + n
        + " >/dev/null 2>&1 || exit 4; smbpasswd -e " + n + " >/dev/null 2>&1; exit 0";
}

std::vector<LocalShare> read_smb_conf_shares(std::string_view text)
{
    std::vector<LocalShare> shares;
    bool in_record = false;
    for (const std::string_view raw : text_lines(text)) {
        const std::string_view line = trim_ascii(raw);
        if (auto name = section_name(line)) {
            const std::string lower = ascii_lower(*name);
            in_record = lower != "global" && lower != "printers" && lower != "print$";
            if (in_record)
                shares.push_back({*name, {}, false, false, false});
            continue;
        }
        const auto equals = line.find('=');
        if (!in_record || equals == std::string_view::npos)
            continue;
        const std::string key = ascii_lower(trim_ascii(line.substr(0, equals)));
        const std::string_view value = trim_ascii(line.substr(equals + 1));
        LocalShare& share = shares.back();
        if (key == "path")
            share.path = std::string(value);
        else if (key == "public" || key == "guest ok")
            share.guest_ok = config_true(value);
        else if (key == "writable" || key == "writeable" || key == "write ok")
            share.writable = config_true(value);
        else if (key == "read only")
            share.writable = !config_true(value);
    }
    std::erase_if(shares, [](const LocalShare& share) {
        return share.path.empty();
    });
    return shares;
}

std::vector<LocalShare> read_usershare_info(std::string_view text)
{
    std::vector<LocalShare> shares;
    for (const std::string_view raw : text_lines(text)) {
        const std::string_view line = trim_ascii(raw);
        if (auto name = section_name(line)) {
            shares.push_back({*name, {}, false, false, true});
            continue;
        }
        const auto equals = line.find('=');
        if (shares.empty() || equals == std::string_view::npos)
            continue;
        const std::string_view key = trim_ascii(line.substr(0, equals));
        const std::string_view value = trim_ascii(line.substr(equals + 1));
        LocalShare& share = shares.back();
        if (key == "path") {
            share.path = std::string(value);
        } else if (key == "guest_ok") {
            share.guest_ok = value == "y" || value == "Y";
        } else if (key == "usershare_acl") {
            share.writable = false;
            std::string_view rest = value;
            while (!rest.empty()) {
                const auto comma = rest.find(',');
                if (trim_ascii(rest.substr(0, comma)).ends_with(":F"))
                    share.writable = true;
                if (comma == std::string_view::npos)
                    break;
                rest.remove_prefix(comma + 1);
            }
        }
    }
    std::erase_if(shares, [](const LocalShare& share) {
        return share.path.empty();
    });
    return shares;
}

std::vector<std::string>
usershare_add_arguments(const std::string& name, const std::string& folder, bool can_change, bool guests)
{
    // "--" ends net's options, so a name beginning with "-" cannot be read as one.
    return {"usershare",
        "add",
        "--",
        name,
        folder,
        std::string(made_share_comment),
        can_change ? "S-1-1-0:F" : "S-1-1-0:R",
        guests ? "guest_ok=y" : "guest_ok=n"};
}

Result<std::vector<LocalShare>> read_usershares()
{
    std::vector<LocalShare> shares = read_smb_conf_shares(read_text_file(config_file_path()));
    const ProcessResult run = run_net_usershare({"usershare", "info"});
    if (run.output_cut)
        return {std::nullopt, output_cut_text("net")};
    if (run.succeeded()) {
        std::vector<LocalShare> mine = read_usershare_info(utf8_lossy(run.out));
        shares.insert(shares.end(), mine.begin(), mine.end());
    }
    return {std::move(shares), {}};
}

std::vector<LocalShare> list_usershares()
{
    Result<std::vector<LocalShare>> shares = read_usershares();
    if (shares.ok())
        return std::move(*shares.value);
    return read_smb_conf_shares(read_text_file(config_file_path()));
}

std::optional<std::string>
add_usershare(const std::string& name, const std::string& folder, bool can_change, bool guests)
{
    const ProcessResult run = run_net_usershare(usershare_add_arguments(name, folder, can_change, guests));
    if (run.succeeded())
        return std::nullopt;
    return net_words(run);
}

std::optional<std::string> delete_usershare(const std::string& name)
{
    const ProcessResult run = run_net_usershare({"usershare", "delete", "--", name});
    if (run.succeeded())
        return std::nullopt;
    return net_words(run);
}

bool usershares_readable()
{
    return run_net_usershare({"usershare", "info"}).succeeded();
}

bool in_group_since_login(std::string_view group_name)
{
#ifdef _WIN32
    (void)group_name;
    return false;
#else
    // The _r forms, since worker threads ask.
    std::vector<char> buffer(64 * 1024);
    passwd user{};
    passwd* user_found = nullptr;
    if (::getpwuid_r(::geteuid(), &user, buffer.data(), buffer.size(), &user_found) != 0 || !user_found)
        return false;
    const std::string user_name = user.pw_name;
    ::group entry{};
    ::group* found = nullptr;
    if (::getgrnam_r(std::string(group_name).c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    bool listed = false;
    for (char** member = entry.gr_mem; member && *member; ++member)
        listed = listed || user_name == *member;
    if (!listed || ::getegid() == entry.gr_gid)
        return false;
    std::vector<gid_t> held(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(held.size()), held.data());
    held.resize(static_cast<std::size_t>(std::max(count, 0)));
    return std::find(held.begin(), held.end(), entry.gr_gid) == held.end();
#endif
}

ProcessResult run_net_usershare(const std::vector<std::string>& arguments)
{
    ProcessResult run = run_process(tool_request("net", arguments, net_usershare_limit));
    if (run.succeeded() || !run.started)
        return run;
    // The set-up adds the user to the user shares' group, which only sessions started after it have; sg gives it
    // to this one command. Every word is single-quoted, so nothing in a name or folder reads as shell syntax.
    const std::string words = ascii_lower(run.err + run.out);
    if (words.find("permission denied") == std::string::npos || !in_group_since_login(usershare_group))
        return run;
    std::string command = "net";
    for (const std::string& argument : arguments)
        command += " " + shell_word(argument);
    ProcessResult again =
        run_process(tool_request("sg", {std::string(usershare_group), "-c", command}, net_usershare_limit));
    return again.succeeded() ? again : run;
}

} // namespace core
