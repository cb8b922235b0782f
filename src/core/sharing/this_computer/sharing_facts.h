#pragma once

#include "core/checks/firewall.h"
#include "core/sharing/share_records.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace core
{

/// Whether the file server is there and runs.
enum class FileServerState : std::uint8_t { Missing, Stopped, Running };

/// What the program reads of this computer's own file sharing, in one query (read_sharing_facts): the Share a Folder
/// card and the sharing check both judge from it.
struct SharingFacts {
    /// An answer was read: always on Linux; on Windows, not when the sharing-state script gave nothing.
    bool answered = false;
    /// The file server: Samba's smbd (its units, or without systemd smbd itself), or Windows' Server service.
    FileServerState server = FileServerState::Missing;
    /// "Set up sharing" can start the file server: always on Windows; on Linux only where systemd runs.
    bool server_startable = true;
    /// Linux: `net usershare info` answers, so Samba lets this user share folders. The set-up that allows user shares
    /// also lets Samba through the firewall, so this says that the set-up has run. Not read on Windows.
    bool usershares_readable = false;
    /// Windows: the firewall's file and printer sharing rules let private or domain networks in. Not read on Linux.
    bool sharing_rules_on = false;
    /// Windows: a connected network is Public, where Windows blocks sharing. Linux has no network category.
    bool network_public = false;
    /// The folders this computer shares (on Linux the user shares and those of smb.conf); empty when none could be
    /// read.
    std::vector<LocalShare> shared_folders;
    /// The program that lists other computers' folders is there.
    bool browsing_tool = true;
    FirewallCheck firewall;
};

/// The file server's state from whether its program is installed and the service manager's answers for its units
/// ("active", "inactive", ...). Pure.
[[nodiscard]] FileServerState file_server_state(bool installed, const std::vector<std::string_view>& unit_states);

/// The shares other computers see: names not ending in "$". Pure.
[[nodiscard]] std::size_t visible_share_count(const std::vector<LocalShare>& shares);

/// Whether the system lets this program share: user shares allowed (Linux); the firewall's sharing rules on and no
/// Public network (Windows). Pure.
[[nodiscard]] bool sharing_allowed(const SharingFacts& facts, bool on_windows_system);

/// Whether folder sharing works: the file server runs and the system lets this program share. Pure.
[[nodiscard]] bool sharing_ready(const SharingFacts& facts, bool on_windows_system);

/// The Linux facts: Samba's program and units (systemctl; without systemd, smbd itself), user shares (`net usershare
/// info`), the shared folders, smbclient and the firewall (firewalld or ufw). Blocking.
[[nodiscard]] SharingFacts linux_sharing_facts();

/// The Windows facts: the sharing-state script (the Server service, the firewall's sharing rules, the network
/// category), the shared-folder list and the firewall. Blocking.
[[nodiscard]] SharingFacts windows_sharing_facts();

/// This computer's own file sharing: Samba on Linux, the sharing scripts on Windows. Blocking.
[[nodiscard]] SharingFacts read_sharing_facts();

} // namespace core
