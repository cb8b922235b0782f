#include "core/install/install_places.h"

#include "core/install/desktop_shortcuts.h"
#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/text/unicode_text.h"

#include <chrono>
#include <cstdlib>
#include <system_error>

namespace core
{

namespace
{

namespace fs = std::filesystem;

constexpr std::chrono::seconds registry_limit{10};

ProcessResult run_registry(std::vector<std::string> arguments)
{
    ProcessRequest request = silent_request("reg.exe", std::move(arguments));
    request.limit = registry_limit;
    return run_process(request);
}

bool exists_if_known(const std::optional<fs::path>& path)
{
    std::error_code ec;
    return path && fs::exists(fs::symlink_status(*path, ec)) && !ec;
}

std::string spared_condition(const std::vector<std::int64_t>& spared)
{
    std::string condition;
    for (const std::int64_t id : spared)
        condition += " -and $_.Id -ne " + std::to_string(id);
    return condition;
}

} // namespace

std::optional<fs::path> program_files_folder(bool everyone)
{
    if (everyone)
        return everyone_install_folder();
    const char* value = std::getenv("LOCALAPPDATA");
    if (!value || !*value)
        return std::nullopt;
    return fs::path(value) / "Programs" / std::string(display_name);
}

std::optional<fs::path> installed_exe_path(bool everyone)
{
    auto folder = program_files_folder(everyone);
    if (!folder)
        return std::nullopt;
    return *folder / std::string(program_file_name);
}

std::string uninstall_key(bool everyone)
{
    return std::string(everyone ? "HKLM" : "HKCU")
        + "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZorvikNetworkManager";
}

std::string install_path_text(const fs::path& path)
{
    return utf8_lossy(path.string());
}

std::vector<UninstallValue>
uninstall_entry_values(const fs::path& program, const fs::path& folder, std::string_view version)
{
    const std::string program_text = install_path_text(program);
    return {
        {"DisplayName", "REG_SZ", std::string(display_name)},
        {"DisplayVersion", "REG_SZ", std::string(version)},
        {"Publisher", "REG_SZ", std::string(maker_name)},
        {"DisplayIcon", "REG_SZ", program_text},
        {"InstallLocation", "REG_SZ", install_path_text(folder)},
        {"UninstallString", "REG_SZ", "\"" + program_text + "\" --uninstall"},
        {"URLInfoAbout", "REG_SZ", std::string(maker_web_site)},
        {"NoModify", "REG_DWORD", "1"},
        {"NoRepair", "REG_DWORD", "1"},
    };
}

bool uninstall_entry_exists(bool everyone)
{
    return run_registry({"query", uninstall_key(everyone), "/v", "DisplayName"}).succeeded();
}

std::vector<bool> kinds_with_program_file()
{
    std::vector<bool> kinds;
    for (const bool everyone : {false, true})
        if (exists_if_known(installed_exe_path(everyone)))
            kinds.push_back(everyone);
    return kinds;
}

std::vector<bool> installed_kinds()
{
    std::vector<bool> kinds;
    for (const bool everyone : kinds_with_program_file())
        if (uninstall_entry_exists(everyone))
            kinds.push_back(everyone);
    return kinds;
}

std::optional<std::string>
write_uninstall_entry(bool everyone, const fs::path& program, const fs::path& folder, std::string_view version)
{
    bool all_written = true;
    for (const UninstallValue& value : uninstall_entry_values(program, folder, version)) {
        const ProcessResult run =
            run_registry({"add", uninstall_key(everyone), "/v", value.name, "/t", value.type, "/d", value.data, "/f"});
        all_written = all_written && run.succeeded();
    }
    if (all_written)
        return std::nullopt;
    return std::string(uninstall_entry_refused);
}

std::string stop_copies_in_folder_script(const fs::path& folder, const std::vector<std::int64_t>& spared)
{
    return "$d = " + powershell_quote(install_path_text(folder))
        + "; Get-Process -Name 'zorvik-network-manager' -ErrorAction SilentlyContinue | Where-Object { $_.Path -and "
          "$_.Path.StartsWith($d, 'OrdinalIgnoreCase')"
        + spared_condition(spared)
        + " } | Stop-Process -Force -ErrorAction SilentlyContinue; Start-Sleep -Milliseconds 800";
}

std::string stop_other_copies_script(std::int64_t own_id)
{
    return "Get-Process -Name 'zorvik-network-manager' -ErrorAction SilentlyContinue | Where-Object { $_.Id -ne "
        + std::to_string(own_id) + " } | Stop-Process -Force -ErrorAction SilentlyContinue";
}

} // namespace core
