#pragma once

#include "lib/start/tray.h"
#include "lib/state/system_switches.h"

#include <QTimer>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lib
{

class MainWindow;

/// What one tick of the alert timer announces.
struct AlertAnnouncement {
    enum class Sound { None, Chime, Alarm };
    Sound sound = Sound::None;
    /// The notification texts, in row order.
    std::vector<std::string> notifications;

    bool operator==(const AlertAnnouncement&) const = default;
};

/// The text a notification shows for an alert: what follows its first "] ", or the whole text. Pure.
[[nodiscard]] std::string alert_notification_text(std::string_view alert);

/// The announcement for the current alert texts against those of the tick before: none at the first tick (no
/// previous set); else the tagged alerts that are new sound (the alarm wins over the chime) and, only when the
/// window is out of sight, each is notified. Pure.
[[nodiscard]] AlertAnnouncement announce_new_alerts(const std::optional<std::set<std::string>>& previous,
    const std::vector<std::string>& current,
    bool window_out_of_sight);

/// What the 5-second timer remembers between its ticks.
struct AlertWatch {
    std::optional<std::set<std::string>> previous_alerts;
    std::optional<TrayMenuState> last_tray_state;
    /// Whether a start-at-login read is under way; one at a time.
    std::shared_ptr<bool> login_reading = std::make_shared<bool>(false);
};

/// One tick of the 5-second timer: the window's two switches follow the real state (start at login once its job
/// has read it), the tray its alert state,
/// and this computer's new alerts (not those of other computers) sound and, while the window is hidden or
/// minimised, notify. `tray` may be null.
void alert_tick(MainWindow& window, TrayState* tray, AlertWatch& watch, const SystemSwitches& switches);

/// Replaces the tray's alert state and redraws it.
void tray_set_alert_state(TrayState& tray, const TrayMenuState& alert_state);

/// Installs the handlers of the window's alert-sounds and start-at-login switches; with the sample network the
/// start-at-login switch moves in memory only.
void wire_alert_switches(MainWindow& window, const SystemSwitches& switches, bool real_network);

/// Starts the 5-second alert timer for the window and the tray; the timer goes into `timers`, which must be dropped
/// before the tray.
void start_alert_timer(MainWindow& window,
    TrayState& tray,
    std::vector<std::unique_ptr<QTimer>>& timers,
    const SystemSwitches& switches);

} // namespace lib
