#include "core/sharing/this_computer/linux_admin.h"
#include "core/sharing/this_computer/samba_server.h"
#include "core/sharing/this_computer/sharing_facts.h"
#include "core/sharing/this_computer/usershares.h"
#include "core/system/deps.h"

#include <algorithm>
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

SharingFacts linux_sharing_facts()
{
    SharingFacts facts;
    const std::vector<std::string> answers = samba_unit_states();
    const std::vector<std::string_view> states(answers.begin(), answers.end());
    facts.server = file_server_state(program_installed("smbd"), states);
    facts.server_startable = service_manager_runs();
    if (facts.server != FileServerState::Running && smbd_runs_without_service_manager())
        facts.server = FileServerState::Running;
    if (facts.server != FileServerState::Missing) {
        // `net usershare info` fails while Samba does not allow user shares.
        facts.switched_on = usershares_readable();
        facts.shared_folders = visible_share_count(list_usershares());
    }
    facts.browsing_tool = program_installed("smbclient");
    facts.firewall = firewall_check(std::nullopt);
    return facts;
}

} // namespace core
