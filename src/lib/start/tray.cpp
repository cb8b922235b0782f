#include "lib/start/tray.h"

#include "core/system/alert_sounds.h"
#include "core/system/program_launch.h"
#include "core/system/system_queries.h"
#include "lib/main_window/main_window.h"
#include "lib/start/tray_icon_image.h"
#include "lib/window/job_runner.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMetaObject>
#include <QSystemTrayIcon>

namespace lib
{

TrayState::TrayState() = default;
TrayState::~TrayState() = default;
TrayState::TrayState(TrayState&&) noexcept = default;
TrayState& TrayState::operator=(TrayState&&) noexcept = default;

namespace
{

QAction* add_item(QMenu& menu, const QString& text, std::string_view id, bool enabled)
{
    QAction* action = menu.addAction(text);
    action->setEnabled(enabled);
    if (!id.empty())
        action->setObjectName(QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size())));
    return action;
}

QAction* add_check(QMenu& menu, const QString& text, std::string_view id, bool checked)
{
    QAction* action = add_item(menu, text, id, true);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

QString tooltip_text(const TrayMenuState& state)
{
    return QString::fromUtf8(tray_tooltip_title.data(), static_cast<qsizetype>(tray_tooltip_title.size()))
        + QLatin1Char('\n') + QString::fromStdString(devices_online_summary(state));
}

} // namespace

std::string devices_online_summary(const TrayMenuState& state)
{
    if (!state.connected)
        return "Not connected to a network";
    std::string line = std::to_string(state.devices_online) + " device";
    if (state.devices_online != 1)
        line += "s";
    line += " online";
    if (state.alert_count <= 0)
        line += ", nothing needs attention";
    else if (state.alert_count == 1)
        line += ", 1 alert";
    else
        line += ", " + std::to_string(state.alert_count) + " alerts";
    return line;
}

std::unique_ptr<QMenu> build_tray_menu(const TrayMenuState& state, const std::shared_ptr<const TrayActions>& actions)
{
    auto menu = std::make_unique<QMenu>();
    add_item(*menu, QString::fromStdString(devices_online_summary(state)), {}, false);
    if (state.alert_count > 0 && !state.alert_text.empty())
        add_item(*menu, QString::fromStdString(state.alert_text), "qzx-alert", true);
    if (state.linked_count > 0) {
        add_item(*menu,
            QStringLiteral("Linked with %1 other computer%2")
                .arg(state.linked_count)
                .arg(state.linked_count == 1 ? QString() : QStringLiteral("s")),
            {},
            false);
    }
    menu->addSeparator();
    add_item(*menu, QStringLiteral("Open Zorvik Network Manager"), "qzx-open", true);
    add_item(*menu, QStringLiteral("Open Zorvik Shares"), "qzx-shares", true);
    menu->addSeparator();
    add_check(*menu, QStringLiteral("Start at login"), "qzx-login", state.login_on);
    add_check(*menu, QStringLiteral("Alert sounds"), "qzx-sounds", state.sounds_on);
    add_item(*menu, QStringLiteral("Quit"), "qzx-quit", true);

    // Check items toggle themselves when chosen; the marks follow the real values on the next refresh instead.
    QObject::connect(menu.get(), &QMenu::triggered, menu.get(), [actions](QAction* chosen) {
        if (actions && chosen)
            on_tray_menu_event(*actions, chosen->objectName().toStdString());
    });
    return menu;
}

void on_tray_menu_event(const TrayActions& actions, std::string_view id)
{
    const auto call = [](const std::function<void()>& action) {
        if (action)
            action();
    };
    if (id == "qzx-open" || id == "qzx-alert") {
        call(actions.show);
    } else if (id == "qzx-shares") {
        call(actions.open_shares);
    } else if (id == "qzx-quit") {
        call(actions.quit);
    } else if (id == "qzx-login") {
        // Flipping the switch may run reg.exe, so a job does it; the tray's poll shows the new mark.
        (void)start_job([login = actions.switches.start_at_login] {
            (void)core::registry_set_run_value(!core::registry_query_run_value(*login), *login);
        });
    } else if (id == "qzx-sounds") {
        auto& sounds = *actions.switches.alert_sounds;
        const bool on = !sounds.enabled();
        sounds.set_enabled(on);
        if (on)
            sounds.play_new_device_chime();
    }
}

bool system_tray_available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

TrayState create_tray_icon(TrayActions actions, bool background, const TrayAvailable& tray_available)
{
    Q_UNUSED(background);
    TrayState tray;
    tray.actions = std::make_shared<const TrayActions>(std::move(actions));
    tray.menu_state.sounds_on = tray.actions->switches.alert_sounds->enabled();

    const std::optional<QIcon> picture = tray_icon_image(false);
    if (picture && tray_available && tray_available()) {
        tray.menu = build_tray_menu(tray.menu_state, tray.actions);
        tray.icon = std::make_unique<QSystemTrayIcon>(*picture);
        tray.icon->setToolTip(
            QString::fromUtf8(tray_tooltip_title.data(), static_cast<qsizetype>(tray_tooltip_title.size())));
        tray.icon->setContextMenu(tray.menu.get());
        // The menu opens with the right button; a left click (Trigger) shows the window.
        QObject::connect(tray.icon.get(),
            &QSystemTrayIcon::activated,
            tray.icon.get(),
            [actions = tray.actions](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger && actions->show)
                    actions->show();
            });
        tray.icon->show();
        tray.tray_made->store(true);
    } else if (tray.actions->show) {
        tray.actions->show();
    }
    return tray;
}

void refresh_tray(TrayState& tray)
{
    if (!tray.icon)
        return;
    std::unique_ptr<QMenu> menu = build_tray_menu(tray.menu_state, tray.actions);
    tray.icon->setContextMenu(menu.get());
    tray.menu = std::move(menu);
    tray.icon->setToolTip(tooltip_text(tray.menu_state));
    if (const std::optional<QIcon> picture = tray_icon_image(tray.menu_state.alert_count > 0))
        tray.icon->setIcon(*picture);
}

TrayActions main_window_tray_actions(MainWindow& window, const SystemSwitches& switches)
{
    TrayActions actions;
    actions.switches = switches;
    actions.show = [target = QPointer<MainWindow>(&window)] {
        QMetaObject::invokeMethod(
            qApp,
            [target] {
                if (target)
                    target->show();
            },
            Qt::QueuedConnection);
    };
    actions.open_shares = [] {
        const QString program = QCoreApplication::applicationFilePath();
        if (!program.isEmpty())
            (void)core::launch_program(program.toStdString(), {"--shares"});
    };
    actions.quit = [] {
        QMetaObject::invokeMethod(
            qApp,
            [] {
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    };
    return actions;
}

} // namespace lib
