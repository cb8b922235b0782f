#pragma once

#include "lib/admin/admin_session.h"
#include "lib/devices/device_view.h"
#include "lib/shares_window/shares_cells.h"
#include "lib/sharing/sharing_state.h"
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
};

} // namespace lib
