#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The service manager's word ("active", "inactive", ...) for each of Samba's units, "smbd" and "smb" as
/// distributions name it; empty where systemctl gave none. Blocking.
[[nodiscard]] std::vector<std::string> samba_unit_states();

/// The process id written in a pid file's text: its first line, digits only, above 0. Pure.
[[nodiscard]] std::optional<long> pid_file_process(std::string_view text);

/// Whether a pid file names a process that runs now and is smbd; a pid file outlives a crash, and its number may
/// since have gone to another program. Reads the file and /proc.
[[nodiscard]] bool pid_file_names_smbd(const std::filesystem::path& pid_file);

/// Whether smbd itself runs: its pid file, in the pid directory its configuration names (testparm reads it; Samba's
/// own default otherwise), names a process that is smbd. Reading the pid file needs no administrator rights, where
/// asking smbd over its messages does. Blocking.
[[nodiscard]] bool smbd_runs();

/// How to start smbd where this program cannot: on a system that systemd does not run.
inline constexpr std::string_view start_smbd_yourself_text =
    "This computer does not use systemd, so this program cannot start Samba's file server (smbd). Start it with your "
    "system's own service tool as the administrator, for example \"service smbd start\" or \"rc-service samba "
    "start\".";

/// The set-up has prepared sharing, but smbd does not run and this program cannot start it (followed by
/// start_smbd_yourself_text).
inline constexpr std::string_view smbd_stopped_text = "Sharing is prepared, but Samba's file server is not running. ";

/// Whether systemd runs this system, so Samba's units can be asked for and started. Reads the file system.
[[nodiscard]] bool service_manager_runs();

} // namespace core
