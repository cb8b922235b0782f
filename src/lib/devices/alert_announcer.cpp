#include "lib/devices/alert_announcer.h"

#include "core/system/alert_sounds.h"
#include "core/system/system_queries.h"
#include "lib/main_window/main_window.h"
#include "lib/window/job_post.h"

#include <QPointer>
#include <QQuickWindow>

namespace lib
{

namespace
{

constexpr std::string_view intruder_tag = "[Intruder]";
constexpr std::string_view new_device_tag = "[New device]";

bool is_announced(std::string_view alert)
{
    return alert.starts_with(intruder_tag) || alert.starts_with(new_device_tag);
}

bool window_out_of_sight(const MainWindow& window)
{
    const QQuickWindow* root = window.window();
    if (!root || !root->isVisible())
        return true;
    return root->windowStates().testFlag(Qt::WindowMinimized) || root->visibility() == QWindow::Minimized;
}

bool same_alert_state(const TrayMenuState& a, const TrayMenuState& b)
{
    return a.alert_text == b.alert_text && a.devices_online == b.devices_online && a.alert_count == b.alert_count
        && a.linked_count == b.linked_count && a.connected == b.connected;
}

/// The answer may need reg.exe, so a job reads it and the window's switch follows when it comes.
void read_start_at_login(MainWindow& window, AlertWatch& watch, std::shared_ptr<core::StartAtLoginCache> cache)
{
    if (*watch.login_reading)
        return;
    *watch.login_reading =
        start_job([target = QPointer<MainWindow>(&window), reading = watch.login_reading, cache = std::move(cache)] {
            const bool login = core::registry_query_run_value(*cache);
            post_to_ui_thread(target, [reading, login](MainWindow& w) {
                *reading = false;
                w.set_start_at_login(login);
            });
        });
}

} // namespace

std::string alert_notification_text(std::string_view alert)
{
    const auto cut = alert.find("] ");
    if (cut == std::string_view::npos)
        return std::string(alert);
    return std::string(alert.substr(cut + 2));
}

AlertAnnouncement announce_new_alerts(const std::optional<std::set<std::string>>& previous,
    const std::vector<std::string>& current,
    bool out_of_sight)
{
    AlertAnnouncement announcement;
    if (!previous)
        return announcement;
    for (const std::string& alert : current) {
        if (previous->contains(alert) || !is_announced(alert))
            continue;
        if (alert.starts_with(intruder_tag))
            announcement.sound = AlertAnnouncement::Sound::Alarm;
        else if (announcement.sound == AlertAnnouncement::Sound::None)
            announcement.sound = AlertAnnouncement::Sound::Chime;
        if (out_of_sight)
            announcement.notifications.push_back(alert_notification_text(alert));
    }
    return announcement;
}

void tray_set_alert_state(TrayState& tray, const TrayMenuState& alert_state)
{
    tray.menu_state.alert_text = alert_state.alert_text;
    tray.menu_state.devices_online = alert_state.devices_online;
    tray.menu_state.alert_count = alert_state.alert_count;
    tray.menu_state.linked_count = alert_state.linked_count;
    tray.menu_state.connected = alert_state.connected;
    refresh_tray(tray);
}

void alert_tick(MainWindow& window, TrayState* tray, AlertWatch& watch, const SystemSwitches& switches)
{
    core::AlertSounds& sounds = *switches.alert_sounds;
    window.set_alert_sounds(sounds.enabled());
    read_start_at_login(window, watch, switches.start_at_login);

    std::vector<std::string> alerts;
    // Another computer's alert reads "[its name] ...", and a computer may be named "Intruder": only this
    // computer's own alerts are announced.
    std::vector<std::string> own_alerts;
    for (const AlertRow& row : window.alert_rows()->rows()) {
        alerts.push_back(row.text.toStdString());
        if (row.alert_kind != QStringLiteral("computers"))
            own_alerts.push_back(alerts.back());
    }

    TrayMenuState state;
    state.alert_text = alerts.empty() ? std::string() : alerts.front();
    state.devices_online = window.online_count();
    state.alert_count = static_cast<std::int32_t>(alerts.size());
    state.linked_count = window.link_page_state().linked_computers()->rowCount();
    state.connected = window.connected();
    if (!watch.last_tray_state || !same_alert_state(*watch.last_tray_state, state)) {
        if (tray)
            tray_set_alert_state(*tray, state);
        watch.last_tray_state = state;
    }

    const AlertAnnouncement announcement =
        announce_new_alerts(watch.previous_alerts, own_alerts, window_out_of_sight(window));
    if (announcement.sound == AlertAnnouncement::Sound::Alarm)
        sounds.play_intruder_alarm();
    else if (announcement.sound == AlertAnnouncement::Sound::Chime)
        sounds.play_new_device_chime();
    for (const std::string& text : announcement.notifications)
        sounds.show_toast(text);
    watch.previous_alerts = std::set<std::string>(own_alerts.begin(), own_alerts.end());
}

void wire_alert_switches(MainWindow& window, const SystemSwitches& switches, bool real_network)
{
    window.on_alert_sounds_changed([target = QPointer<MainWindow>(&window), sounds = switches.alert_sounds](bool on) {
        sounds->set_enabled(on);
        if (target)
            target->set_alert_sounds(on);
        if (on)
            sounds->play_new_device_chime();
    });
    window.on_start_at_login_changed(
        [target = QPointer<MainWindow>(&window), login = switches.start_at_login, real_network](bool on) {
            // The sample network writes no autostart entry.
            if (!real_network) {
                if (target)
                    target->set_start_at_login(on);
                return;
            }
            // Saving and reading the switch may run reg.exe: a job does both, and the window hears the outcome.
            (void)start_job([target, login, on] {
                const bool saved = !core::registry_set_run_value(on, *login);
                const bool now_on = core::registry_query_run_value(*login);
                post_to_ui_thread(target, [saved, now_on](MainWindow& w) {
                    if (!saved)
                        w.set_notice_text(QStringLiteral("The start-at-login setting could not be saved."));
                    w.set_start_at_login(now_on);
                });
            });
        });
}

void start_alert_timer(MainWindow& window,
    TrayState& tray,
    std::vector<std::unique_ptr<QTimer>>& timers,
    const SystemSwitches& switches)
{
    auto timer = std::make_unique<QTimer>();
    timer->setObjectName(QStringLiteral("alert_timer"));
    timer->setInterval(5000);
    // The tray outlives the timer: both belong to the event-loop run, which drops its timers first.
    QObject::connect(timer.get(),
        &QTimer::timeout,
        timer.get(),
        [target = QPointer<MainWindow>(&window), tray = &tray, watch = std::make_shared<AlertWatch>(), switches] {
            if (target)
                alert_tick(*target, tray, *watch, switches);
        });
    timer->start();
    timers.push_back(std::move(timer));
}

} // namespace lib
