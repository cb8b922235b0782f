#include "core/sharing/other_computers/windows_sign_in.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/other_computers/file_system_share_ops.h"
#include "core/sharing/windows/windows_share_answers.h"
#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <sstream>
#include <vector>

namespace core
{

namespace
{

constexpr std::chrono::seconds connect_limit{40};
constexpr std::chrono::seconds net_limit{10};

struct SignedIn {
    std::string address;
    SignIn sign_in;
};

struct ConnectedShare {
    std::string address;
    std::string share;
};

// Two lists behind two locks, never held together nor while a program runs.
std::mutex signed_in_lock;
std::vector<SignedIn> signed_in;
std::mutex connected_lock;
std::vector<ConnectedShare> connected;

std::string ipc_name(const std::string& address)
{
    return "\\\\" + address + "\\IPC$";
}

std::optional<std::uint32_t> run_connect(const std::string& target, const std::string& user, const std::string& pass)
{
    const auto output = run_powershell_with_env(windows_connect_script(),
        {{"QZX_TARGET", target}, {"QZX_USER", user}, {"QZX_PASS", pass}},
        connect_limit);
    if (!output)
        return std::nullopt;
    return read_result_code(output->text);
}

void net_use_delete(const std::string& name)
{
    (void)run_process(tool_request("net.exe", {"use", name, "/delete", "/y"}, net_limit));
}

bool is_credential_refusal(std::optional<std::uint32_t> code)
{
    return code && (*code == 1326 || *code == 86);
}

void remember_sign_in(const std::string& address, const SignIn& sign_in)
{
    const std::lock_guard guard(signed_in_lock);
    std::erase_if(signed_in, [&](const SignedIn& entry) {
        return entry.address == address;
    });
    signed_in.push_back({address, sign_in});
}

} // namespace

const std::string& windows_connect_script()
{
    static const std::string script =
        "$ErrorActionPreference='Stop'; Add-Type -TypeDefinition 'using System; using "
        "System.Runtime.InteropServices; public class QzxNet { [StructLayout(LayoutKind.Sequential, "
        "CharSet=CharSet.Unicode)] public class NR { public int Scope; public int Type; public int DisplayType; "
        "public int Usage; public string LocalName; public string RemoteName; public string Comment; public string "
        "Provider; } [DllImport(\"mpr.dll\", CharSet=CharSet.Unicode)] public static extern int "
        "WNetAddConnection2(NR nr, string pw, string user, int flags); }'; $r = New-Object QzxNet+NR; $r.RemoteName = "
        "$env:QZX_TARGET; $code = [QzxNet]::WNetAddConnection2($r, $env:QZX_PASS, $env:QZX_USER, 0); Write-Output "
        "('QZX_RESULT=' + $code)";
    return script;
}

std::optional<std::string> sign_in_to_computer(const std::string& address, const SignIn& sign_in)
{
    if (sign_in.user.find('"') != std::string::npos)
        return "The user name has a character that cannot be used here.";
    bool changed = false;
    {
        const std::lock_guard guard(signed_in_lock);
        for (const auto& entry : signed_in) {
            if (entry.address != address)
                continue;
            if (entry.sign_in == sign_in)
                return std::nullopt;
            changed = true;
        }
    }
    if (changed)
        sign_out_of_computer(address);
    net_use_delete(ipc_name(address));
    std::optional<std::uint32_t> code = run_connect(ipc_name(address), sign_in.user, sign_in.password);
    if (is_credential_refusal(code)) {
        const auto account = computer_account_name(address, sign_in.user);
        if (!account)
            return sign_in_error_text(1326);
        code = run_connect(ipc_name(address), *account, sign_in.password);
    }
    if (code && *code == 0) {
        remember_sign_in(address, sign_in);
        return std::nullopt;
    }
    return sign_in_error_text(code);
}

std::optional<std::string> connect_share(const std::string& address, const std::string& share, const SignIn& sign_in)
{
    if (auto refused = sign_in_to_computer(address, sign_in))
        return refused;
    {
        const std::lock_guard guard(connected_lock);
        const bool known = std::any_of(connected.begin(), connected.end(), [&](const ConnectedShare& entry) {
            return entry.address == address && equals_ignore_ascii_case(entry.share, share);
        });
        if (known)
            return std::nullopt;
    }
    const auto code = run_connect("\\\\" + address + "\\" + share, sign_in.user, sign_in.password);
    if (code && (*code == 0 || *code == 1219)) {
        const std::lock_guard guard(connected_lock);
        connected.push_back({address, share});
        return std::nullopt;
    }
    if (code && (*code == 5 || *code == 86 || *code == 1326))
        return "That user name is not allowed to look inside this folder.";
    return std::nullopt;
}

void sign_out_of_computer(const std::string& address)
{
    {
        const std::lock_guard guard(connected_lock);
        std::erase_if(connected, [&](const ConnectedShare& entry) {
            return entry.address == address;
        });
    }
    const ProcessResult listing = run_process(tool_request("net.exe", {"use"}, net_limit));
    const std::string prefix = "\\\\" + ascii_lower(address) + "\\";
    std::vector<std::string> names;
    std::istringstream words(listing.out + listing.err);
    for (std::string word; words >> word;) {
        const std::string lower = ascii_lower(word);
        if (lower.size() <= prefix.size() || !lower.starts_with(prefix))
            continue;
        const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& earlier) {
            return equals_ignore_ascii_case(earlier, word);
        });
        if (!seen)
            names.push_back(word);
    }
    for (const auto& name : names)
        net_use_delete(name);
    net_use_delete(ipc_name(address));
    const std::lock_guard guard(signed_in_lock);
    std::erase_if(signed_in, [&](const SignedIn& entry) {
        return entry.address == address;
    });
}

void forget_windows_connections()
{
    {
        const std::lock_guard guard(connected_lock);
        connected.clear();
    }
    const std::lock_guard guard(signed_in_lock);
    signed_in.clear();
}

} // namespace core
