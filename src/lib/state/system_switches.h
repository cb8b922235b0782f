#pragma once

#include "core/system/alert_sounds.h"
#include "core/system/system_queries.h"

#include <memory>

namespace lib
{

/// The application's switches kept outside the settings file: the alert sounds (with where notifications go) and
/// the remembered start-at-login answer. Copies share them, so the tray, the timers and the switch handlers each
/// keep them alive as long as they run.
struct SystemSwitches {
    std::shared_ptr<core::AlertSounds> alert_sounds = std::make_shared<core::AlertSounds>();
    std::shared_ptr<core::StartAtLoginCache> start_at_login = std::make_shared<core::StartAtLoginCache>();
};

} // namespace lib
