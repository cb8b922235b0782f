#include "core/sharing/this_computer/windows_shares.h"

#include "core/sharing/this_computer/local_shares.h"
#include "core/sharing/windows/powershell_json.h"
#include "core/system/elevation.h"
#include "core/system/powershell.h"
#include "core/system/system_queries.h"
#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

namespace
{

constexpr std::string_view windows_share_account = "zorvikshare";

} // namespace

const std::string& windows_sharing_state_script()
{
    static const std::string script =
        "$s=[bool](Get-Service LanmanServer -ErrorAction SilentlyContinue | Where-Object { $_.Status -eq 'Running' "
        "}); $f=[bool](Get-NetFirewallRule -Group '@FirewallAPI.dll,-28502' -Direction Inbound -ErrorAction "
        "SilentlyContinue | Where-Object { $_.Enabled -eq 'True' -and $_.Action -eq 'Allow' -and ($_.Profile -match "
        "'Private' -or $_.Profile -match 'Domain' -or $_.Profile -match 'Any') }); $p=[bool](Get-NetConnectionProfile "
        "-ErrorAction SilentlyContinue | Where-Object { $_.NetworkCategory -eq 'Public' -and $_.IPv4Connectivity -ne "
        "'Disconnected' }); ConvertTo-Json -Compress @{server=$s;firewall=$f;public=$p}";
    return script;
}

const std::string& windows_share_list_script()
{
    static const std::string script =
        "$r=@(); Get-CimInstance Win32_Share | Where-Object { $_.Type -eq 0 -and -not $_.Name.EndsWith('$') } | "
        "ForEach-Object { $n=$_.Name; $a=@(Get-SmbShareAccess -Name $n -ErrorAction SilentlyContinue); "
        "$every=[bool]($a | Where-Object { $_.AccountName -match 'Everyone' -and $_.AccessControlType -eq 'Allow' }); "
        "$chg=[bool]($a | Where-Object { $_.AccessControlType -eq 'Allow' -and ($_.AccessRight -eq 'Full' -or "
        "$_.AccessRight -eq 'Change') }); $r += [pscustomobject]@{name=$n;path=$_.Path;comment=$_.Description;"
        "everyone=$every;write=$chg;known=($a.Count -gt 0)} }; ConvertTo-Json -InputObject @($r) -Compress";
    return script;
}

std::string windows_share_script(const std::string& name,
    const std::string& folder,
    bool can_change,
    bool everyone,
    const std::string& account)
{
    const std::string quoted_name = powershell_quote(name);
    const std::string quoted_folder = powershell_quote(folder);
    const std::string quoted_account = powershell_quote(windows_share_account);
    std::string script = "$ErrorActionPreference='Stop'; "
                         "$ev=(New-Object System.Security.Principal.SecurityIdentifier('S-1-1-0')).Translate("
                         "[System.Security.Principal.NTAccount]).Value; if (Get-SmbShare -Name "
        + quoted_name + " -ErrorAction SilentlyContinue) { exit 3 }; ";
    script += "New-SmbShare -Name " + quoted_name + " -Path " + quoted_folder
        + " -Description 'Shared with Zorvik Network Manager' " + (can_change ? "-ChangeAccess" : "-ReadAccess") + " "
        + (everyone ? std::string("$ev") : powershell_quote(account)) + " | Out-Null; ";
    if (everyone)
        script += "& icacls.exe " + quoted_folder + " /grant '*S-1-1-0:(OI)(CI)" + (can_change ? "M" : "RX")
            + "' | Out-Null; ";
    script += "if (Get-LocalUser -Name " + quoted_account + " -ErrorAction SilentlyContinue) { Grant-SmbShareAccess "
        + "-Name " + quoted_name + " -AccountName " + quoted_account + " -AccessRight "
        + (can_change ? "Change" : "Read") + " -Force | Out-Null; & icacls.exe " + quoted_folder + " /grant "
        + powershell_quote(std::string(windows_share_account) + ":(OI)(CI)" + (can_change ? "M" : "RX"))
        + " | Out-Null }; ";
    script += "exit 0";
    return script;
}

SharingFacts windows_sharing_state_of(std::string_view answer)
{
    const nlohmann::json value = parse_powershell_json_value(answer);
    SharingFacts facts;
    facts.answered = true;
    // The Server service's state is the only answer Windows gives: it runs, or sharing is not there.
    facts.server = json_flag(value, "server", false) ? FileServerState::Running : FileServerState::Missing;
    facts.sharing_rules_on = json_flag(value, "firewall", false);
    facts.network_public = json_flag(value, "public", false);
    return facts;
}

SharingFacts windows_sharing_state()
{
    const auto output = run_powershell(windows_sharing_state_script());
    if (!output)
        return {};
    return windows_sharing_state_of(*output);
}

std::vector<LocalShare> windows_shared_folders()
{
    const auto output = run_powershell(windows_share_list_script());
    if (!output)
        return {};
    return read_shared_folders(*output);
}

Result<std::vector<std::string>> windows_share_folder(const std::string& name,
    const std::string& folder,
    bool can_change,
    bool everyone,
    const std::string& user)
{
    const std::string account = trim_unicode(computer_name()) + "\\" + user;
    const ElevatedOutcome run =
        run_powershell_elevated(windows_share_script(name, folder, can_change, everyone, account), {});
    if (run.exit_code == 0) {
        bool listed = false;
        if (const auto output = run_powershell(windows_share_list_script())) {
            const std::vector<LocalShare> shares = read_shared_folders(*output);
            listed = std::any_of(shares.begin(), shares.end(), [&name](const LocalShare& share) {
                return equals_ignore_ascii_case(share.name, name);
            });
        }
        return {share_notes(listed, everyone, account, true), {}};
    }
    if (run.exit_code == 3)
        return {std::nullopt, "A share with that name already exists. Choose another name."};
    if (run.exit_code == 126)
        return {std::nullopt, std::string(permission_refused_text)};
    return {std::nullopt,
        "The share could not be made. Check that sharing is set up (press \"Set up sharing\" on this page), then "
        "try again."};
}

std::optional<std::string> windows_stop_sharing_folder(const std::string& name)
{
    const ElevatedOutcome run = run_powershell_elevated("$ErrorActionPreference='Stop'; Remove-SmbShare -Name "
            + powershell_quote(name) + " -Force; exit 0",
        {});
    return elevated_outcome_text(run.exit_code, "Sharing could not be stopped for that folder.");
}

std::optional<std::string> windows_ensure_file_server_running()
{
    const ElevatedOutcome run = run_powershell_elevated(
        "$ErrorActionPreference='Stop'; Set-Service -Name LanmanServer -StartupType Automatic; Start-Service -Name "
        "LanmanServer; Get-NetFirewallRule -Group '@FirewallAPI.dll,-28502' -Direction Inbound | Set-NetFirewallRule "
        "-Enabled True -Profile Private,Domain; Get-NetConnectionProfile | Where-Object { $_.NetworkCategory -eq "
        "'Public' -and $_.IPv4Connectivity -ne 'Disconnected' } | Set-NetConnectionProfile -NetworkCategory Private",
        {});
    return elevated_outcome_text(run.exit_code,
        "Sharing could not be switched on. Check that this computer's network is set up, then try again.");
}

Result<std::string> windows_choose_folder_dialog()
{
    const auto output = run_powershell(
        "Add-Type -AssemblyName System.Windows.Forms; $d=New-Object System.Windows.Forms.FolderBrowserDialog; "
        "$d.Description='Choose a folder to share'; $d.ShowNewFolderButton=$true; $t=New-Object "
        "System.Windows.Forms.Form; $t.TopMost=$true; if ($d.ShowDialog($t) -eq 'OK') { $d.SelectedPath }");
    if (!output)
        return {std::nullopt, "The folder window could not be opened."};
    return {trim_unicode(*output), {}};
}

} // namespace core
