#pragma once

#include "core/store/config_save.h"
#include "lib/state/admin_session.h"
#include "lib/state/device_view.h"
#include "lib/state/shares_cells.h"
#include "lib/state/sharing_state.h"
#include "lib/window/window_binding.h"

namespace lib
{

/// What the Share a Folder page's handlers use of the application state.
struct FolderSharingParts {
    AdminSession& admin;
    const DeviceView& devices;
    SharingState& sharing;
    SharesCells& shares;
};

/// What the Share a Printer page's handlers use of the application state.
struct PrinterParts {
    AdminSession& admin;
    const DeviceView& devices;
    SharingState& sharing;
    /// The stored records, which name and picture the devices the search looks at as the Devices page does.
    core::SharedConfig& config;
};

} // namespace lib
