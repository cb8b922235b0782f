#include "lib/main_window/main_window.h"
#include "lib/shared_folders/shared_folders_actions.h"
#include "lib/shared_folders/shared_folders_handlers.h"
#include "lib/sharing/shared_folders_lists.h"

#include <algorithm>

namespace lib
{

namespace
{

class SampleSharedFolders final : public SharedFoldersActions
{
public:
    void search(MainWindow& window, SharedFoldersParts& parts, std::vector<core::ComputerToCheck>) override
    {
        SharesCells& cells = parts.shares;
        for (const auto& [address, kind] : sample_share_kinds())
            cells.device_kinds_by_address[address] = kind;
        show_network_shares_result(window,
            cells,
            core::Result<std::vector<core::ComputerShares>>{sample_share_computers(cells.browser.remembered_sign_ins),
                {}});
    }

    void sign_in(MainWindow& window, SharedFoldersParts& parts, const SignInRequest& request) override
    {
        note_signed_in(window, parts.shares, request.address, request.given);
        replace_share_computer(window, parts.shares, {request.name, request.address, sample_signed_in_shares(), {}});
    }

    void signed_out(MainWindow& window,
        SharedFoldersParts& parts,
        const std::string& name,
        const std::string& address) override
    {
        const auto sample = sample_share_computers(parts.shares.browser.remembered_sign_ins);
        const auto same = std::find_if(sample.begin(), sample.end(), [&address](const core::ComputerShares& c) {
            return c.address == address;
        });
        replace_share_computer(window,
            parts.shares,
            same != sample.end() ? *same : core::ComputerShares{name, address, {}, {}});
    }

    void install_helper(MainWindow& window, SharedFoldersParts&) override
    {
        window.set_keyring_ready(true);
    }
};

} // namespace

std::map<std::string, std::string> sample_share_kinds()
{
    return {{"192.168.1.62", "nas"}, {"192.168.1.23", "laptop"}};
}

std::vector<core::ShareEntry> sample_signed_in_shares()
{
    return {{"Documents", "", ""}, {"Pictures", "", ""}, {"Users", "", ""}, {"Backups", "", ""}};
}

std::vector<core::ComputerShares> sample_share_computers(const std::map<std::string, core::SignIn>& sign_ins)
{
    std::vector<core::ComputerShares> computers{
        {"Old Media Box", "192.168.1.62", {{"Music", "Family music", ""}, {"Videos", "Films and home movies", ""}}, {}},
        {"Lounge Laptop", "192.168.1.23", {}, "Needs a password to list its shares"},
    };
    for (core::ComputerShares& computer : computers) {
        if (sign_ins.contains(computer.address)) {
            computer.shares = sample_signed_in_shares();
            computer.message.clear();
        }
    }
    return computers;
}

std::shared_ptr<SharedFoldersActions> sample_shared_folders()
{
    return std::make_shared<SampleSharedFolders>();
}

} // namespace lib
