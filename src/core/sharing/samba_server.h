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

/// Whether smbd itself runs: its pid file, in the pid directory its configuration names (testparm reads it; Samba's
/// own default otherwise), names a process that is smbd. Reading the pid file needs no administrator rights, where
/// asking smbd over its messages does. Blocking.
[[nodiscard]] bool smbd_runs();

/// On a system that systemd does not run there is no unit to ask, so smbd is asked itself (smbd_runs); false where
/// systemd runs. Blocking.
[[nodiscard]] bool smbd_runs_without_service_manager();

/// Whether the Samba server runs: one of its units is active, or, without systemd, smbd says so itself. Blocking.
[[nodiscard]] bool samba_server_running();

} // namespace core
