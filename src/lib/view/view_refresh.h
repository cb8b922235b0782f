#pragma once

#include "core/store/config_save.h"
#include "lib/state/admin_session.h"
#include "lib/state/check_state.h"
#include "lib/state/device_view.h"
#include "lib/state/link_service.h"
#include "lib/state/start_facts.h"
#include "lib/state/window_settings.h"

#include <string>

namespace lib
{

class MainWindow;

/// What the network view is built from: nearly every part of the application state.
struct ViewParts {
    const StartFacts& start;
    const WindowSettings& settings;
    DeviceView& devices;
    const LinkService& link;
    const CheckState& checks;
    /// The admin sign-in, whose state the password fields show.
    const AdminSession& admin;
    /// The process's one network configuration; this computer's report in it is kept up to date.
    core::SharedConfig& shared_config;
};

/// Rebuilds everything the window shows from the application state and puts it on the window. Handlers call it
/// after a change to the records, the history or the Link state.
void refresh_network_view(MainWindow& window, const ViewParts& parts);

/// The device key of the row the device list shows at `row`; empty when the row does not exist.
[[nodiscard]] std::string device_key_at(const DeviceView& devices, int row);

/// The row the device list shows for `key`; -1 when it is not shown.
[[nodiscard]] int device_row_of(const DeviceView& devices, const std::string& key);

} // namespace lib
