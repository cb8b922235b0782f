#pragma once

#include "core/sharing/other_computers/computer_shares.h"
#include "core/store/config_save.h"
#include "lib/state/admin_session.h"
#include "lib/state/device_view.h"
#include "lib/state/shares_cells.h"
#include "lib/window/window_binding.h"

#include <memory>
#include <string>
#include <vector>

namespace lib
{

class MainWindow;

/// What the Shared Folders page's handlers use of the application state.
struct SharedFoldersParts {
    AdminSession& admin;
    const DeviceView& devices;
    SharesCells& shares;
    /// The start's mode: the file manager is never sent to the sample network's computers.
    const bool& real_network;
    /// The stored records, which name and picture the devices as the Devices page does.
    core::SharedConfig& config;
};

/// A sign-in the page checked, for the computer `name` at `address`.
struct SignInRequest {
    std::string name;
    std::string address;
    core::SignIn given;
    bool remember = false;
};

/// What the Shared Folders page does once its own checks have passed: ask the computers of the network, or the
/// sample network's. One is chosen at start-up; each shows its outcome on the page.
class SharedFoldersActions
{
public:
    virtual ~SharedFoldersActions() = default;

    /// Looks for the shared folders of `candidates`; the page is already marked busy and the device kinds noted.
    virtual void
    search(MainWindow& window, SharedFoldersParts& parts, std::vector<core::ComputerToCheck> candidates) = 0;
    virtual void sign_in(MainWindow& window, SharedFoldersParts& parts, const SignInRequest& request) = 0;
    /// Shows the computer again once its sign-in was forgotten.
    virtual void
    signed_out(MainWindow& window, SharedFoldersParts& parts, const std::string& name, const std::string& address) = 0;
    /// Installs the helper that keeps sign-ins in the keyring; the admin gate has passed.
    virtual void install_helper(MainWindow& window, SharedFoldersParts& parts) = 0;
};

/// The network's computers: each action runs as a job and shows its answer while `parts` still exist.
[[nodiscard]] std::shared_ptr<SharedFoldersActions> real_shared_folders(const StateParts<SharedFoldersParts>& parts);

/// The sample network's computers: answers come at once and nothing goes out.
[[nodiscard]] std::shared_ptr<SharedFoldersActions> sample_shared_folders();

/// Notes a sign-in that worked and closes the sign-in box.
void note_signed_in(MainWindow& window, SharesCells& cells, const std::string& address, const core::SignIn& sign_in);

} // namespace lib
