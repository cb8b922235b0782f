#include "core/sharing/this_computer/sharing_facts.h"

#include "core/common/platform.h"
#include "core/sharing/this_computer/samba_server.h"
#include "core/sharing/this_computer/usershares.h"
#include "core/sharing/this_computer/windows_shares.h"
#include "core/system/deps.h"

#include <algorithm>
#include <optional>
#include <string>

namespace core
{

FileServerState file_server_state(bool installed, const std::vector<std::string_view>& unit_states)
{
    const bool active = std::any_of(unit_states.begin(), unit_states.end(), [](std::string_view state) {
        return state == "active";
    });
    if (active)
        return FileServerState::Running;
    return installed ? FileServerState::Stopped : FileServerState::Missing;
}

std::size_t visible_share_count(const std::vector<LocalShare>& shares)
{
    return static_cast<std::size_t>(std::count_if(shares.begin(), shares.end(), [](const LocalShare& share) {
        return !share.name.empty() && !share.name.ends_with('$');
    }));
}

bool sharing_allowed(const SharingFacts& facts, bool on_windows_system)
{
    if (on_windows_system)
        return facts.sharing_rules_on && !facts.network_public;
    return facts.usershares_readable;
}

bool sharing_ready(const SharingFacts& facts, bool on_windows_system)
{
    return facts.server == FileServerState::Running && sharing_allowed(facts, on_windows_system);
}

SharingFacts linux_sharing_facts()
{
    SharingFacts facts;
    facts.answered = true;
    // Only systemd's units can be started by the set-up; without systemd nobody answers for them, so smbd is asked
    // itself whether it runs.
    facts.server_startable = service_manager_runs();
    const std::vector<std::string> answers = samba_unit_states();
    const std::vector<std::string_view> states(answers.begin(), answers.end());
    facts.server = file_server_state(program_installed("smbd"), states);
    if (facts.server != FileServerState::Running && !facts.server_startable && smbd_runs())
        facts.server = FileServerState::Running;
    // `net usershare info` fails while Samba does not allow user shares.
    facts.usershares_readable = usershares_readable();
    facts.shared_folders = list_usershares();
    facts.browsing_tool = program_installed("smbclient");
    facts.firewall = firewall_check(std::nullopt);
    return facts;
}

SharingFacts windows_sharing_facts()
{
    SharingFacts facts = windows_sharing_state();
    facts.server_startable = true;
    facts.shared_folders = windows_shared_folders();
    facts.browsing_tool = true;
    facts.firewall = firewall_check(std::nullopt);
    return facts;
}

SharingFacts read_sharing_facts()
{
    return on_windows ? windows_sharing_facts() : linux_sharing_facts();
}

} // namespace core
