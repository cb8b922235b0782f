#include "core/sharing/other_computers/saved_sign_ins.h"

#include "core/network/ip_address.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/other_computers/saved_sign_in_cache.h"
#include "core/sharing/windows/powershell_json.h"
#include "core/system/deps.h"
#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/text/text_lines.h"

#include <algorithm>
#include <vector>

namespace core
{

namespace
{

constexpr const char* not_saved_text = "The sign-in could not be saved.";
// The attribute that marks this program's items in the keyring.
constexpr const char* keyring_application = "zorvik-network-manager";
constexpr std::chrono::seconds keyring_limit{30};

void keep_if_usable(SavedSignIns& saved, const std::string& address, SignIn sign_in)
{
    if (!canonical_ip_text(address) || check_sign_in_text(sign_in.user, sign_in.password))
        return;
    saved.insert_or_assign(address, std::move(sign_in));
}

std::string keyring_label(const std::string& address)
{
    return "Zorvik Network Manager sign-in for " + address;
}

} // namespace

SavedSignIns read_keyring_sign_ins(std::string_view text)
{
    SavedSignIns saved;
    const std::vector<std::string_view> lines = text_lines(text);
    std::size_t at = 0;
    while (at < lines.size()) {
        if (!lines[at].starts_with('[')) {
            ++at;
            continue;
        }
        std::optional<std::string> address;
        std::optional<std::string> user;
        std::optional<std::string> password;
        for (++at; at < lines.size() && !lines[at].starts_with('['); ++at) {
            const std::string_view line = lines[at];
            if (line.empty())
                continue;
            if (line.starts_with("attribute.ip = ")) {
                address = std::string(line.substr(15));
            } else if (line.starts_with("secret = ")) {
                user = std::string(line.substr(9));
                if (at + 1 < lines.size() && lines[at + 1].find(" = ") == std::string_view::npos
                    && !lines[at + 1].starts_with('[')) {
                    password = std::string(lines[at + 1]);
                    ++at;
                }
            }
        }
        if (address && user && password)
            keep_if_usable(saved, *address, {*user, *password});
    }
    return saved;
}

std::string join_keyring_search_streams(std::string_view output, std::string_view errors)
{
    std::vector<std::string> addresses;
    for (std::string_view line : text_lines(errors)) {
        if (line.starts_with("attribute.ip = "))
            addresses.emplace_back(line.substr(15));
    }
    std::vector<std::string> items;
    for (std::string_view line : text_lines(output)) {
        if (line.starts_with('['))
            items.emplace_back();
        if (!items.empty())
            items.back().append(line).append("\n");
    }
    // With one address per item the streams pair up in order. Otherwise (an item without an address) the order
    // says nothing, and an item is taken only for an address listed once.
    const bool in_order = items.size() == addresses.size();
    const auto listed_once = [&addresses](const std::string& address) {
        return std::count(addresses.begin(), addresses.end(), address) == 1;
    };
    std::string joined;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // The label names the address too: an item whose label names another address, or none of ours, is
        // skipped, so a password is never matched with another computer's address.
        std::optional<std::string> address;
        if (in_order) {
            address = addresses[index];
        } else {
            for (const std::string& listed : addresses) {
                if (items[index].find("label = " + keyring_label(listed) + "\n") != std::string::npos)
                    address = listed;
            }
            if (address && !listed_once(*address))
                address.reset();
        }
        if (!address || items[index].find("label = " + keyring_label(*address) + "\n") == std::string::npos)
            continue;
        joined += items[index] + "attribute.ip = " + *address + "\n";
    }
    return joined;
}

SavedSignIns read_sign_ins_answer(std::string_view text)
{
    SavedSignIns saved;
    for (const nlohmann::json& element : parse_powershell_json_list(parse_powershell_json_value(text)))
        keep_if_usable(saved,
            json_text_field(element, "ip"),
            {json_text_field(element, "user"), json_text_field(element, "pass")});
    return saved;
}

std::optional<std::string> save_sign_in(const std::string& address, const SignIn& sign_in)
{
#ifdef _WIN32
    const std::string script =
        "$d=Join-Path $env:APPDATA 'Zorvik Network Manager'; New-Item -ItemType Directory -Force -Path $d | "
        "Out-Null; $f=Join-Path $d 'signins.json'; $a=@(); if (Test-Path $f) { $a=@(Get-Content $f -Raw | "
        "ConvertFrom-Json) }; $a=@($a | Where-Object { $_.ip -ne $env:QZX_IP }); $enc=ConvertTo-SecureString "
        "$env:QZX_PASS -AsPlainText -Force | ConvertFrom-SecureString; $a += "
        "[pscustomobject]@{ip=$env:QZX_IP;user=$env:QZX_USER;pw=$enc}; ConvertTo-Json -InputObject @($a) "
        "-Compress | Set-Content -Path $f -Encoding UTF8";
    const auto run = run_powershell_with_env(script,
        {{"QZX_IP", address}, {"QZX_USER", sign_in.user}, {"QZX_PASS", sign_in.password}},
        keyring_limit);
    if (!run || !run->succeeded) {
        SavedSignInCache::shared().unsure(address);
        return std::string(not_saved_text);
    }
    SavedSignInCache::shared().saved(address, sign_in);
    return std::nullopt;
#else
    // The secret goes on standard input, never on the command line.
    ProcessRequest request = tool_request("secret-tool",
        {"store", "--label=" + keyring_label(address), "application", keyring_application, "ip", address},
        keyring_limit);
    request.input = sign_in.user + "\n" + sign_in.password;
    if (!run_process(request).succeeded()) {
        SavedSignInCache::shared().unsure(address);
        return std::string(not_saved_text);
    }
    SavedSignInCache::shared().saved(address, sign_in);
    return std::nullopt;
#endif
}

std::optional<std::string> save_sign_in_checked(const std::string& address, const SignIn& sign_in)
{
    if (auto refusal = check_sign_in_text(sign_in.user, sign_in.password))
        return refusal;
    if (!canonical_ip_text(address))
        return std::string("That address is not valid.");
    return save_sign_in(address, sign_in);
}

SavedSignInsRead read_saved_sign_ins(const JobControl& control)
{
    SavedSignInsRead read;
    if (control.stop_requested()) {
        read.stopped = true;
        return read;
    }
#ifdef _WIN32
    const std::string script =
        "$f=Join-Path $env:APPDATA 'Zorvik Network Manager\\signins.json'; $o=@(); if (Test-Path $f) { foreach "
        "($e in @(Get-Content $f -Raw | ConvertFrom-Json)) { try { "
        "$b=[Runtime.InteropServices.Marshal]::SecureStringToBSTR((ConvertTo-SecureString $e.pw)); "
        "$pw=[Runtime.InteropServices.Marshal]::PtrToStringBSTR($b); "
        "[Runtime.InteropServices.Marshal]::ZeroFreeBSTR($b); $o += "
        "[pscustomobject]@{ip=$e.ip;user=$e.user;pass=$pw} } catch {} } }; ConvertTo-Json -InputObject @($o) "
        "-Compress";
    if (const auto answer = run_powershell(script)) {
        read.sign_ins = read_sign_ins_answer(*answer);
        read.listed_entries = parse_powershell_json_list(parse_powershell_json_value(*answer)).size();
    }
#else
    ProcessRequest request =
        tool_request("secret-tool", {"search", "--all", "--unlock", "application", keyring_application}, keyring_limit);
    // A keyring that waits to be unlocked holds no job past its stop.
    request.on_tick = [&control](std::int64_t) {
        return !control.stop_requested();
    };
    const ProcessResult run = run_process(request);
    read.stopped = run.stopped;
    if (!run.started || run.stopped)
        return read;
    for (std::string_view line : text_lines(run.out))
        read.listed_entries += line.starts_with('[') ? 1 : 0;
    read.sign_ins = read_keyring_sign_ins(join_keyring_search_streams(run.out, run.err));
#endif
    return read;
}

std::optional<SignIn> saved_sign_in_for(const std::string& address, const JobControl& control)
{
    return SavedSignInCache::shared().find(address, control);
}

void forget_saved_sign_in(const std::string& address)
{
#ifdef _WIN32
    const std::string script =
        "$f=Join-Path $env:APPDATA 'Zorvik Network Manager\\signins.json'; if (Test-Path $f) { $a=@(Get-Content "
        "$f -Raw | ConvertFrom-Json); $a=@($a | Where-Object { $_.ip -ne $env:QZX_IP }); ConvertTo-Json "
        "-InputObject @($a) -Compress | Set-Content -Path $f -Encoding UTF8 }";
    (void)run_powershell_with_env(script, {{"QZX_IP", address}}, keyring_limit);
#else
    (void)run_process(silent_request("secret-tool", {"clear", "application", keyring_application, "ip", address}));
#endif
    SavedSignInCache::shared().forgotten(address);
}

std::optional<std::string> install_keyring_tools()
{
    std::string command;
    switch (os_release_id()) {
    case PackageFamily::Apt:
        command = "DEBIAN_FRONTEND=noninteractive apt-get install -y libsecret-tools gnome-keyring "
                  "libpam-gnome-keyring";
        break;
    case PackageFamily::Pacman:
        command = "pacman -S --needed --noconfirm libsecret gnome-keyring";
        break;
    case PackageFamily::Dnf:
        command = "dnf install -y libsecret gnome-keyring gnome-keyring-pam";
        break;
    case PackageFamily::Zypper:
        command = "zypper --non-interactive install libsecret-tools gnome-keyring gnome-keyring-pam";
        break;
    case PackageFamily::Unknown:
        return std::string("This kind of Linux is not known to the program. Install \"secret-tool\" (often in a "
                           "package called libsecret-tools) with your system's software tool.");
    }
    ProcessRequest request = silent_request("pkexec", {"/bin/sh", "-c", command});
    request.limit = long_process_limit;
    const ProcessResult run = run_process(request);
    if (!run.started)
        return std::string("This computer has no password window (pkexec). Install \"secret-tool\" yourself with "
                           "your system's software tool.");
    if (run.exit_code == 126 || run.exit_code == 127)
        return std::string("The password was not accepted, or the window was closed. Nothing was changed.");
    if (run.exit_code != 0)
        return std::string("The install did not finish. Check that this computer is online, then try again.");
    return std::nullopt;
}

} // namespace core
