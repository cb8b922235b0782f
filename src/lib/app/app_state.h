#pragma once

#include "core/store/config_save.h"
#include "lib/state/admin_session.h"
#include "lib/state/check_state.h"
#include "lib/state/device_view.h"
#include "lib/state/link_service.h"
#include "lib/state/shares_cells.h"
#include "lib/state/sharing_state.h"
#include "lib/state/start_facts.h"
#include "lib/state/start_options.h"
#include "lib/state/system_switches.h"
#include "lib/state/window_settings.h"
#include "lib/window/job_runner.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lib
{

/// The one application state of the UI thread, made of its feature parts; only the UI thread touches it. Handlers
/// take the parts they need.
struct AppState {
    StartFacts start;
    WindowSettings settings;
    AdminSession admin;
    DeviceView devices;
    LinkService link;
    CheckState checks;
    SharingState sharing;
    /// The shares pages' and shares windows' shared state.
    SharesCells shares;
    /// The alert sounds and the start-at-login answer.
    SystemSwitches switches;
    /// The process's one network configuration, shared with the Link threads.
    std::shared_ptr<core::SharedConfig> shared_config = std::make_shared<core::SharedConfig>();
    /// Every timer started for the window; they stop when the state is dropped.
    std::vector<std::unique_ptr<QTimer>> timers;
    /// The application's jobs. Last, so they have ended before the rest of the state goes.
    std::unique_ptr<JobRunner> jobs = std::make_unique<JobRunner>();
};

} // namespace lib
