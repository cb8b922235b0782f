#include "core/install/uninstall.h"

#include "core/checks/firewall.h"
#include "core/common/platform.h"
#include "core/install/desktop_shortcuts.h"
#include "core/install/install_places.h"
#include "core/install/linux_uninstall.h"
#include "core/system/deps.h"
#include "core/system/elevation.h"
#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/system/program_launch.h"
#include "core/system/system_queries.h"

#include <algorithm>
#include <chrono>

namespace core
{

namespace
{

namespace fs = std::filesystem;

constexpr std::chrono::seconds uninstall_registry_limit{10};
constexpr int elevated_failed = 4;

struct ShortcutPlaces {
    std::string_view desktop;
    std::string_view start_menu;
};

ShortcutPlaces shortcut_places(bool everyone)
{
    if (everyone)
        return {"[Environment]::GetFolderPath('CommonDesktopDirectory')",
            "(Join-Path ([Environment]::GetFolderPath('CommonPrograms')) 'Zorvik Network Manager')"};
    return {"[Environment]::GetFolderPath('Desktop')",
        "(Join-Path ([Environment]::GetFolderPath('Programs')) 'Zorvik Network Manager')"};
}

void delete_uninstall_key(bool everyone)
{
    ProcessRequest request = silent_request("reg.exe", {"delete", uninstall_key(everyone), "/f"});
    request.limit = uninstall_registry_limit;
    (void)run_process(request);
}

bool remove_firewall_rule()
{
    const auto outcome = run_powershell_elevated(firewall_rule_removal_script(), {});
    return outcome.exit_code == 0;
}

bool has_kind(const std::vector<bool>& kinds, bool kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// What stays behind after a removal, one sentence each.
struct Leftovers {
    std::vector<std::string> sentences;

    void folder(const fs::path& path)
    {
        sentences.push_back("The folder " + install_path_text(path) + " could not be removed; delete it yourself.");
    }
    void firewall_rule()
    {
        sentences.push_back("The firewall rule \"" + std::string(windows_rule_name)
            + "\" is still there; remove it in the Windows firewall settings.");
    }
};

std::string removed_sentence(bool for_me, bool for_everyone)
{
    const std::string who = for_me && for_everyone ? "for you and for everyone" : for_me ? "for you" : "for everyone";
    return std::string(display_name) + " was removed " + who
        + ". Your own settings and saved sign-ins were kept, so a later install finds them again.";
}

} // namespace

std::string shortcut_removal_script(bool everyone)
{
    const ShortcutPlaces places = shortcut_places(everyone);
    return "$d = " + std::string(places.desktop)
        + "; foreach ($n in 'Zorvik Network Manager.lnk','Zorvik Shares.lnk') { Remove-Item -LiteralPath (Join-Path "
          "$d $n) -Force -ErrorAction SilentlyContinue }; $s = "
        + std::string(places.start_menu)
        + "; if (Test-Path -LiteralPath $s) { Remove-Item -LiteralPath $s -Recurse -Force -ErrorAction "
          "SilentlyContinue }";
}

std::string folder_removal_script(const fs::path& folder)
{
    return "$d = " + powershell_quote(install_path_text(folder))
        + "\n$deadline = (Get-Date).AddMinutes(5)\n"
          "while ((Get-Date) -lt $deadline -and (Get-Process -ErrorAction SilentlyContinue | Where-Object { $_.Path "
          "-and $_.Path.StartsWith($d, 'OrdinalIgnoreCase') })) { Start-Sleep -Milliseconds 500 }\n"
          "for ($i = 0; $i -lt 20 -and (Test-Path -LiteralPath $d); $i++) {\n"
          "  Remove-Item -LiteralPath $d -Recurse -Force -ErrorAction SilentlyContinue -ErrorVariable e\n"
          "  if (Test-Path -LiteralPath $d) { Start-Sleep -Seconds 1 }\n"
          "}\n"
          "if (Test-Path -LiteralPath $d) { \"$(Get-Date) could not delete $d : $e\" | Out-File -Append -FilePath "
          "(Join-Path $env:TEMP 'zorvik-remove.log') }";
}

std::string folder_removal_launcher(const fs::path& folder)
{
    return "$r = Invoke-CimMethod -ClassName Win32_Process -MethodName Create -Arguments @{ CommandLine = "
           "'powershell.exe -NoProfile -NonInteractive -WindowStyle Hidden -ExecutionPolicy Bypass -EncodedCommand "
        + encode_powershell_command(folder_removal_script(folder))
        + "' }; if ($r.ReturnValue -ne 0) { exit 1 }; exit 0";
}

std::string firewall_rule_removal_script()
{
    return "Remove-NetFirewallRule -DisplayName '" + std::string(windows_rule_name)
        + "' -ErrorAction SilentlyContinue; exit 0";
}

bool remove_folder_later(const fs::path& folder)
{
    if (run_powershell(folder_removal_launcher(folder)))
        return true;
    std::vector<std::string> arguments = powershell_arguments(folder_removal_script(folder));
    return !launch_program_silently("powershell.exe", arguments).has_value();
}

InstallOutcome uninstall_all()
{
    // Without PowerShell (Linux) nothing was installed the Windows way; what the program made is the desktop's.
    if (!on_windows && !program_installed("powershell.exe"))
        return remove_linux_made_files();
    const auto program = running_program_path();
    if (!program)
        return {true, "this program's own path could not be found"};
    const std::vector<bool> present = kinds_with_program_file();
    (void)run_powershell(stop_other_copies_script(own_process_id()));

    Leftovers left;
    bool removed_for_me = false;
    StartAtLoginCache start_at_login;
    if (const auto mine = program_files_folder(false)) {
        (void)run_powershell(shortcut_removal_script(false));
        if (has_kind(present, false) || running_from_folder(*mine, *program)) {
            (void)registry_set_run_value(false, start_at_login);
            delete_uninstall_key(false);
            if (!remove_firewall_rule())
                left.firewall_rule();
            if (!remove_folder_later(*mine))
                left.folder(*mine);
            removed_for_me = true;
        } else {
            delete_uninstall_key(false);
        }
    }

    const auto everyone_folder = program_files_folder(true);
    const bool for_everyone =
        has_kind(present, true) || (everyone_folder && running_from_folder(*everyone_folder, *program));
    if (for_everyone) {
        (void)registry_set_run_value(false, start_at_login);
        const ElevatedRun run = run_self_elevated("--elevated --uninstall-everyone", {});
        if (!run.ran || run.code != 0) {
            std::string text = removed_for_me ? std::string(display_name) + " was removed for you. " : std::string();
            text += everyone_still_installed;
            for (const std::string& sentence : left.sentences)
                text += " " + sentence;
            return {true, text};
        }
    }

    if (!removed_for_me && !for_everyone)
        return {false,
            std::string(display_name)
                + " was not installed for you or for everyone, so there was nothing to remove. Left-over shortcuts "
                  "and entries were cleared."};
    std::string text = removed_sentence(removed_for_me, for_everyone);
    for (const std::string& sentence : left.sentences)
        text += " " + sentence;
    return {!left.sentences.empty(), text};
}

int uninstall_elevated_for_everyone()
{
    const auto folder = program_files_folder(true);
    if (!folder)
        return elevated_failed;
    (void)run_powershell(shortcut_removal_script(true));
    delete_uninstall_key(true);
    (void)remove_firewall_rule();
    return remove_folder_later(*folder) ? 0 : elevated_failed;
}

} // namespace core
