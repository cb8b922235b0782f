#pragma once

#include "core/store/config_save.h"
#include "lib/state/admin_session.h"
#include "lib/state/check_state.h"
#include "lib/state/device_view.h"
#include "lib/state/link_service.h"
#include "lib/state/network_updates.h"
#include "lib/state/shares_cells.h"
#include "lib/state/start_facts.h"
#include "lib/state/window_settings.h"
#include "lib/window/window_binding.h"

namespace lib
{

/// What the device, access and group edits use of the application state. An edit changes the shown network's
/// records in the process's one network configuration and saves it, signed with this computer's Link name.
struct DeviceParts {
    AdminSession& admin;
    const StartFacts& start;
    WindowSettings& settings;
    DeviceView& devices;
    /// This computer's Link name.
    const LinkService& link;
    /// The Internet and firewall problems the view shows.
    CheckState& checks;
    core::SharedConfig& shared_config;
    /// The view, which each edit brings up to date.
    NetworkUpdates network;
};

/// What the scan and the toolbar's Refresh use of the application state.
struct ScanParts {
    const StartFacts& start;
    /// The probe and public address switches.
    const WindowSettings& settings;
    DeviceView& devices;
    /// The public address the scan found.
    CheckState& checks;
    /// The shared-folder search that waits for the first scan.
    SharesCells& shares;
    /// The device entries and the view, rebuilt after a scan.
    NetworkUpdates network;
};

/// What the Add a Device page's handlers use of the application state.
struct AddDeviceParts {
    /// The devices known when the page started looking.
    DeviceView& devices;
    NetworkUpdates network;
};

} // namespace lib
