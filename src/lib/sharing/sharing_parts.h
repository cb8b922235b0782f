#pragma once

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
};

} // namespace lib
