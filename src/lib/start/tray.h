#pragma once

#include "lib/state/system_switches.h"

#include <QPointer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QMenu;
class QSystemTrayIcon;

namespace lib
{

class MainWindow;

/// What the tray can ask of the program; each may be called from the tray's handlers.
struct TrayActions {
    std::function<void()> show;
    std::function<void()> open_shares;
    std::function<void()> quit;
    /// What the start-at-login and alert-sounds items switch.
    SystemSwitches switches{};
};

/// What the tray menu and tooltip are built from.
struct TrayMenuState {
    std::string alert_text;
    std::int32_t devices_online = 0;
    std::int32_t alert_count = 0;
    std::int32_t linked_count = 0;
    bool connected = false;
    bool login_on = false;
    bool sounds_on = true;
};

/// The tray icon, its menu and what they show; stays on the UI thread.
struct TrayState {
    /// None when no icon could be made.
    std::unique_ptr<QSystemTrayIcon> icon;
    std::unique_ptr<QMenu> menu;
    std::shared_ptr<std::atomic<bool>> tray_made = std::make_shared<std::atomic<bool>>(false);
    TrayMenuState menu_state;
    std::shared_ptr<const TrayActions> actions;

    TrayState();
    ~TrayState();
    TrayState(TrayState&&) noexcept;
    TrayState& operator=(TrayState&&) noexcept;
};

inline constexpr std::string_view tray_tooltip_title = "Zorvik Network Manager";

/// The menu's status line: the devices online and the alerts, or "Not connected to a network". Pure.
[[nodiscard]] std::string devices_online_summary(const TrayMenuState& state);

/// A complete new context menu; items with an id carry it as their object name. Choosing one runs
/// on_tray_menu_event with the actions.
[[nodiscard]] std::unique_ptr<QMenu> build_tray_menu(const TrayMenuState& state,
    const std::shared_ptr<const TrayActions>& actions);

/// What choosing the menu item with that id does; start at login is switched by a job.
void on_tray_menu_event(const TrayActions& actions, std::string_view id);

/// Whether a tray host exists; the seam for tests, where the offscreen platform never has one.
using TrayAvailable = std::function<bool()>;
[[nodiscard]] bool system_tray_available();

/// Makes the tray icon with its menu. Without a tray host (or a picture) there is no icon and `show` runs at once,
/// so a background start still shows the window. The start-at-login mark starts off until the event loop's poll
/// has read the real value. The background flag is not used.
[[nodiscard]] TrayState
create_tray_icon(TrayActions actions, bool background, const TrayAvailable& tray_available = system_tray_available);

/// Rebuilds the menu, the tooltip and the picture from the menu state; nothing without an icon.
void refresh_tray(TrayState& tray);

/// The three actions of the event-loop run for a window: show it (posted), start the shares browser, quit.
[[nodiscard]] TrayActions main_window_tray_actions(MainWindow& window, const SystemSwitches& switches);

} // namespace lib
