#pragma once

#include "core/checks/firewall.h"
#include "core/sharing/share_records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace core
{

/// Whether the file server is there and runs.
enum class FileServerState : std::uint8_t { Missing, Stopped, Running };

/// What the sharing check reads of this computer's own file sharing.
struct SharingFacts {
    FileServerState server = FileServerState::Missing;
    /// "Set up sharing" can start the file server: always on Windows; on Linux only where systemd runs.
    bool server_startable = true;
    /// The system lets this program share: the firewall's sharing rules on a private network (Windows), user
    /// shares allowed (Linux).
    bool switched_on = false;
    /// Disk shares other computers can see; none when the list could not be read.
    std::optional<std::size_t> shared_folders;
    /// The program that lists other computers' folders is there.
    bool browsing_tool = true;
    FirewallCheck firewall;
};

/// The file server's state from whether its program is installed and the service manager's answers for its units
/// ("active", "inactive", ...). Pure.
[[nodiscard]] FileServerState file_server_state(bool installed, const std::vector<std::string_view>& unit_states);

/// The shares other computers see: names not ending in "$". Pure.
[[nodiscard]] std::size_t visible_share_count(const std::vector<LocalShare>& shares);

/// The Linux facts: Samba's program and units (systemctl; without systemd, smbd itself), user shares (`net usershare
/// info`), smbclient and the firewall (firewalld or ufw). Blocking.
[[nodiscard]] SharingFacts linux_sharing_facts();

} // namespace core
