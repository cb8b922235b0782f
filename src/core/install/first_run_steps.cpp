#include "core/install/first_run_steps.h"

#include "core/common/platform.h"
#include "core/install/desktop_shortcuts.h"
#include "core/install/linux_desktop.h"
#include "core/system/deps.h"
#include "core/system/powershell.h"
#include "core/system/system_queries.h"

#include <fstream>
#include <system_error>

namespace core
{

namespace
{

namespace fs = std::filesystem;

// A marker whose presence cannot be told counts as missing, so the step runs again rather than never.
bool marker_exists(const fs::path& folder, std::string_view marker)
{
    std::error_code ec;
    return fs::exists(folder / marker, ec) && !ec;
}

void make_folder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
}

void write_marker(const fs::path& folder, std::string_view marker)
{
    std::ofstream out(folder / marker, std::ios::binary | std::ios::trunc);
    out << "done\n";
}

} // namespace

std::string_view remove_user_shortcuts_script()
{
    return "$sh=New-Object -ComObject WScript.Shell; "
           "$start=Join-Path ([Environment]::GetFolderPath('Programs')) 'Zorvik Network Manager'; "
           "foreach ($d in @([Environment]::GetFolderPath('Desktop'), $start)) { "
           "foreach ($n in 'Zorvik Network Manager.lnk','Zorvik Shares.lnk') { $p=Join-Path $d $n; "
           "if (Test-Path -LiteralPath $p) { $t=$sh.CreateShortcut($p).TargetPath; "
           "if ($t -like '*\\zorvik-network-manager.exe') { "
           "Remove-Item -LiteralPath $p -Force -ErrorAction SilentlyContinue } } } }; "
           "if ((Test-Path -LiteralPath $start) -and -not (Get-ChildItem -LiteralPath $start -Force)) { "
           "Remove-Item -LiteralPath $start -Force -ErrorAction SilentlyContinue }";
}

void desktop_icons_offer_once(const fs::path& data_folder, const EntryIcons& icons)
{
    if (marker_exists(data_folder, desktop_icons_marker))
        return;
    make_folder(data_folder);
    (void)add_desktop_icons(false, icons);
    write_marker(data_folder, desktop_icons_marker);
}

void tidy_shared_icons_once(const fs::path& data_folder)
{
    const auto program = running_program_path();
    if (!program || marker_exists(data_folder, shared_icons_marker))
        return;
    const auto everyone = everyone_install_folder();
    // Not running from the install for everyone: no marker, so the step looks again at the next start.
    if (!everyone || !running_from_folder(*everyone, *program))
        return;
    make_folder(data_folder);
    (void)run_powershell(std::string(remove_user_shortcuts_script()));
    write_marker(data_folder, shared_icons_marker);
}

void panel_and_tray_offer_once(const fs::path& data_folder, StartAtLoginCache& start_at_login)
{
    if (marker_exists(data_folder, panel_and_tray_marker))
        return;
    make_folder(data_folder);
    if (!registry_query_run_value(start_at_login))
        (void)registry_set_run_value(true, start_at_login);
    // On a Linux desktop the shares browser's launcher is offered once, with start at login.
    if (!on_windows && !program_installed("powershell.exe"))
        (void)pin_shares_to_panel();
    write_marker(data_folder, panel_and_tray_marker);
}

void run_first_run_steps(const fs::path& data_folder,
    bool background,
    StartAtLoginCache& start_at_login,
    const EntryIcons& icons)
{
    if (!background)
        desktop_icons_offer_once(data_folder, icons);
    tidy_shared_icons_once(data_folder);
    panel_and_tray_offer_once(data_folder, start_at_login);
}

} // namespace core
