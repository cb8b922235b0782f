#include "lib/app/application.h"

#include "core/admin/admin_store.h"
#include "core/checks/firewall_answers.h"
#include "core/common/unix_time.h"
#include "core/devices/device_list.h"
#include "core/install/desktop_shortcuts.h"
#include "core/install/first_run_steps.h"
#include "core/link/link_group_ops.h"
#include "core/link/link_password.h"
#include "core/sharing/share_work_folders.h"
#include "core/store/atomic_file.h"
#include "core/store/data_folder.h"
#include "core/store/settings_file.h"
#include "core/system/alert_sounds.h"
#include "core/system/system_queries.h"
#include "core/system/this_computer.h"
#include "core/system/this_pc_kind.h"
#include "lib/admin/admin_dialog.h"
#include "lib/app/admin_wiring.h"
#include "lib/app/check_wiring.h"
#include "lib/app/demo_state.h"
#include "lib/app/device_wiring.h"
#include "lib/app/link_wiring.h"
#include "lib/app/look_wiring.h"
#include "lib/app/settings_wiring.h"
#include "lib/app/shared_folders_wiring.h"
#include "lib/app/sharing_wiring.h"
#include "lib/app/start_timers.h"
#include "lib/app/state_parts.h"
#include "lib/app/window_requests.h"
#include "lib/app/window_wiring.h"
#include "lib/checks/firewall_jobs.h"
#include "lib/devices/alert_announcer.h"
#include "lib/install/install_modes.h"
#include "lib/link/link_start.h"
#include "lib/looks/look_choices.h"
#include "lib/looks/look_settings.h"
#include "lib/main_window/main_window.h"
#include "lib/start/handoff.h"
#include "lib/start/quit_signals.h"
#include "lib/start/start_values.h"
#include "lib/window/job_post.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace lib
{

namespace
{

std::string link_name_of_this_computer()
{
    std::string name = core::this_computer_name();
    if (const auto guid = core::machine_guid())
        name += " (" + *guid + ")";
    return name;
}

void wire_start_callbacks(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    window.on_map_show_chosen(bound_handler<int>(window, app, [](MainWindow& w, AppState& a, int filter) {
        a.devices.connection_filter = std::clamp(filter, 0, 2);
        w.map_page_state().set_map_expanded_group(QString());
        refresh_network_view(w, a);
    }));
    window.on_link_search_requested(bound_handler<>(window, app, [](MainWindow& w, AppState& a) {
        start_link_search(w, a, false);
    }));
    window.on_joinable_links_requested(bound_handler<>(window, app, [](MainWindow& w, AppState& a) {
        refresh_joinable_links(w, a);
    }));
}

/// Closing the window hides it; without a tray icon it also ends the program.
class CloseRule : public QObject
{
public:
    explicit CloseRule(bool tray_made)
        : m_tray_made(tray_made)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && close_ends_program(m_tray_made))
            QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_tray_made;
};

/// Sees the application asked to quit (Quit from the tray, a close that ends the program); with an end signal, that
/// is the program asked to end.
class QuitWatch : public QObject
{
public:
    [[nodiscard]] bool end_asked() const
    {
        return m_quit_asked || end_signal_received();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Quit)
            m_quit_asked = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_quit_asked = false;
};

/// The steps of a first start (desktop icons, start at login) and the start-at-login answer may run Windows tools,
/// so they run as a job; the switch shows the answer when it comes.
void start_first_run_job(MainWindow& window,
    std::shared_ptr<core::StartAtLoginCache> cache,
    bool real_network,
    bool background)
{
    (void)start_job([target = QPointer<MainWindow>(&window), cache = std::move(cache), real_network, background] {
        if (real_network)
            if (const auto folder = core::data_folder())
                core::run_first_run_steps(*folder, background, *cache, entry_icon_pictures());
        const bool login = core::registry_query_run_value(*cache);
        post_to_ui_thread(target, [login](MainWindow& w) {
            w.set_start_at_login(login);
        });
    });
}

/// The main window's own handlers: device edits, groups and access, Refresh and scans, the settings switches.
void wire_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    wire_device_handlers(window, app);
    wire_add_device_handlers(window, app);
    wire_scan_handlers(window, app);
    wire_settings_handlers(window, app);
    wire_sharing_fix(window, app);
    wire_link_handlers(window, app);

    wire_folder_sharing_handlers(window, app);
    wire_printer_handlers(window, app);
    wire_shared_folders_handlers(window, app);
}

} // namespace

void wire_restore_shortcuts(MainWindow& window, bool real_network)
{
    // The shortcut script runs as a job; the window keeps answering while it runs.
    window.on_desktop_icons_requested([target = QPointer<MainWindow>(&window), real_network] {
        (void)start_job([target, real_network] {
            // The sample network writes nothing outside the program's memory.
            const QString sentence =
                QString::fromStdString(real_network ? core::restore_shortcuts(entry_icon_pictures())
                                                    : core::restore_shortcuts_plan_sentence());
            post_to_ui_thread(target, [sentence](MainWindow& w) {
                w.set_notice_text(sentence);
            });
        });
    });
}

core::Result<std::shared_ptr<AppState>> start_application(MainWindow& window, StartOptions options)
{
    window.set_main_page(3);
    window.set_task_open(false);

    const std::optional<std::filesystem::path> folder = options.data_folder;
    const std::string link_name = link_name_of_this_computer();

    auto stores = core::open_link_stores(folder);
    if (!stores.ok())
        return {std::nullopt, "cannot create a key"};
    core::LinkStores link_stores = std::move(stores.value());
    auto link = core::new_link_state(link_stores.identity, link_name, link_stores.book, link_stores.peers_path);
    // Through its own loader, so a damaged file is moved aside before anything can be saved over it.
    if (folder)
        core::load_group_state(*link, *folder / "group.json");
    const std::uint64_t now = core::unix_now_secs();
    if (!options.real_network && !folder)
        add_demo_link_peers(*link, now);

    const core::Settings settings =
        folder ? core::settings_load(core::settings_path(*folder)) : core::default_look_settings();
    const core::DeviceList list = options.real_network ? core::build_device_list() : core::build_demo_network();
    core::AdminStore admin =
        core::admin_file_load(folder ? std::optional(core::admin_file_path(*folder)) : std::nullopt);

    auto app = std::make_shared<AppState>();
    install_job_runner(*app->jobs);
    app->start.config_path = std::move(options.config_path);
    app->start.data_folder = folder;
    app->start.speed_url = std::move(options.speed_url);
    app->start.real_network = options.real_network;
    app->start.link_enabled = options.link_enabled;
    if (!app->start.real_network)
        app->checks.public_address = "203.0.113.25";
    // The process keeps one network configuration: the Link service reads and merges the one the UI thread saves.
    link->records = app->shared_config;
    app->link.link_state = link;
    app->link.link_name = link->name();
    app->devices.entries = list.devices;
    app->devices.live_entry_count = list.devices.size();
    app->devices.network_label = list.network_label;
    app->devices.connected = list.connected;
    app->admin.store = std::move(admin);
    take_settings(app->settings, settings);

    if (folder) {
        app->link.link_password_path = core::link_file_path(*folder);
        core::set_link_password(*link, core::link_password_load(*app->link.link_password_path));
    }

    window.set_theme_choices(theme_choice_rows());
    window.set_folder_style_choices(folder_colour_choice_rows());
    apply_window_looks(window, app->settings);
    window.set_probe(app->settings.probe);
    window.set_external_ip(app->settings.external_ip);
    window.set_show_offline(app->settings.show_offline);

    wire_look_handlers(window, app);
    window.set_map_background(QString::fromStdString(app->settings.map_bg));
    window.set_stars_anim(app->settings.stars_anim);
    start_animation_timer(window, app);

    const std::string network_key = core::network_key_of_entries(app->devices.entries);
    if (!app->start.real_network)
        fill_demo_records(*app->shared_config, network_key, now);
    save_network_config(*app, network_key);
    if (!app->start.real_network)
        fill_demo_history(*app, network_key, now);

    if (link_stores.notice)
        window.set_notice_text(QString::fromStdString(*link_stores.notice));
    // The sample network keeps its own history and never touches the stored one.
    if (folder && app->start.real_network) {
        app->devices.history_path = *folder / "history.json";
        app->devices.history_store = core::load_history(*app->devices.history_path);
    }
    update_device_history(*app);
    refresh_network_view(window, *app);
    if (admin_offer_due(app->start, app->admin, app->settings))
        confirm_dialog(window, app->admin, QStringLiteral("setup-first"), QString(), QString());

    // The device handlers, wired below, put in what takes a change; it is looked up when a change arrives.
    app->link.link_notifier =
        make_window_link_notifier(window, bound_handler<>(window, app, [](MainWindow&, AppState& a) {
            if (a.link.config_changed)
                a.link.config_changed();
        }));
    start_link_at_start(app->start, app->link);

    wire_start_callbacks(window, app);
    wire_handlers(window, app);
    wire_admin_handlers(window, app);
    start_view_refresh_timer(window, app);

    // The name comes first: the sample shares' groups are titled with it.
    show_share_page_start_values(window, core::this_computer_name_text());
    show_sample_shares_and_printers(window, *app);
    window.set_router_checklist(router_tip_rows());

    start_join_timers(window, app);

    if (folder)
        app->checks.firewall_answers = core::firewall_answers_load(core::firewall_answers_path(*folder));
    if (app->start.real_network && app->start.link_enabled)
        start_firewall_check(window, app->checks, app->start, core::has_link_group(*app->link.link_state), false);
    wire_check_handlers(window, app);
    start_firewall_timer(window, app);
    start_scan_and_link_timers(window, app);
    return {app, {}};
}

bool show_window_at_start(bool tray_made, bool background)
{
    return !tray_made || !background;
}

bool close_ends_program(bool tray_made)
{
    return !tray_made;
}

std::optional<QString> run_event_loop(MainWindow& window,
    const SystemSwitches& switches,
    bool real_network,
    bool background,
    const TrayAvailable& tray_available)
{
    // The loop must outlive a hidden window; it ends only on an explicit quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QQuickWindow* root = window.window();
    if (!root)
        return QStringLiteral("the main window is gone");

    core::AlertSounds& sounds = *switches.alert_sounds;
    sounds.load_marker(real_network ? core::data_folder() : std::nullopt);
    if (!real_network)
        sounds.keep_sounds_in_memory();
    window.set_alert_sounds(sounds.enabled());
    // Work folders of earlier runs that were stopped half-way (a move killed while copying) would stay for ever. The
    // sample network touches no files, so it leaves them for the next real start.
    if (real_network) {
        (void)start_job([] {
            (void)core::remove_abandoned_share_work_folders();
            // The same for the temporary files of saves (network.json.<process id>.tmp) that a kill cut short.
            if (const auto folder = core::data_folder())
                (void)core::remove_stale_save_temporaries(*folder);
        });
    }
    wire_alert_switches(window, switches, real_network);
    wire_restore_shortcuts(window, real_network);

    HandoffListener listener;
    TrayState tray;
    std::vector<std::unique_ptr<QTimer>> tray_timers;
    if (real_network) {
        listener.start();
        wire_handoff_requests(listener, window);
        tray = create_tray_icon(main_window_tray_actions(window, switches), background, tray_available);
    }
    const bool tray_made = tray.tray_made->load();

    // Toasts arrive on worker threads; the tray shows them on the UI thread.
    QSystemTrayIcon* icon = tray.icon.get();
    sounds.set_notification_sink(
        [target = QPointer<QSystemTrayIcon>(icon)](const std::string& title, const std::string& text) {
            QMetaObject::invokeMethod(
                qApp,
                [target, title = QString::fromStdString(title), text = QString::fromStdString(text)] {
                    if (target)
                        target->showMessage(title, text);
                },
                Qt::QueuedConnection);
        });

    CloseRule close_rule(tray_made);
    root->installEventFilter(&close_rule);
    QuitWatch quit_watch;
    QCoreApplication::instance()->installEventFilter(&quit_watch);

    // What the start only sets going (learning this computer's kind, the first-run steps and the start-at-login
    // answer) starts once the window shows, when its first frame is drawn, so its threads and the programs they run
    // do not compete with that frame. A window not shown draws no frame, so then it starts at once; a shown window
    // that is not drawn within two seconds (never exposed, say) does not hold it back longer. A program asked to end
    // before then (an end signal during the start, Quit from the tray) starts no first-run step: a loop that ends
    // first only learns this computer's kind on its way out.
    bool background_work_started = false;
    QTimer frame_wait;
    const auto start_background_work = [&] {
        frame_wait.stop();
        if (std::exchange(background_work_started, true))
            return;
        core::start_detached_helper_thread();
        if (!quit_watch.end_asked())
            start_first_run_job(window, switches.start_at_login, real_network, background);
    };
    QMetaObject::Connection first_frame;
    if (show_window_at_start(tray_made, background)) {
        first_frame =
            QObject::connect(root, &QQuickWindow::frameSwapped, root, start_background_work, Qt::SingleShotConnection);
        frame_wait.setSingleShot(true);
        QObject::connect(&frame_wait, &QTimer::timeout, &frame_wait, start_background_work);
        frame_wait.start(2000);
        window.show();
    } else {
        start_background_work();
    }

    if (real_network) {
        auto sync = std::make_unique<QTimer>();
        sync->setInterval(1000);
        // The start-at-login answer may need reg.exe, so it is read by a job; one read at a time, the first at once.
        auto reading = std::make_shared<bool>(false);
        const auto read_switches = [&tray, switches, reading, timer = QPointer(sync.get())] {
            if (*reading)
                return;
            *reading = start_job([timer, reading, switches, tray_at = &tray] {
                const bool login = core::registry_query_run_value(*switches.start_at_login);
                post_to_ui_thread(timer, [reading, switches, tray_at, login](QTimer&) {
                    // The timer lives no longer than the tray, so the tray is still there.
                    *reading = false;
                    TrayState& tray_state = *tray_at;
                    const bool sounds_on = switches.alert_sounds->enabled();
                    if (login != tray_state.menu_state.login_on || sounds_on != tray_state.menu_state.sounds_on) {
                        tray_state.menu_state.login_on = login;
                        tray_state.menu_state.sounds_on = sounds_on;
                        refresh_tray(tray_state);
                    }
                });
            });
        };
        QObject::connect(sync.get(), &QTimer::timeout, sync.get(), read_switches);
        read_switches();
        sync->start();
        tray_timers.push_back(std::move(sync));
        start_alert_timer(window, tray, tray_timers, switches);
    }

    // A logout or `kill` ends the loop as Quit does, so the program's exit (its transfers' end) still runs; the
    // program's entry caught the signals already, so one during the start is not lost.
    quit_on_end_signals();
    QCoreApplication::exec();
    QObject::disconnect(first_frame);
    frame_wait.stop();
    QCoreApplication::instance()->removeEventFilter(&quit_watch);
    // Whatever ended the loop, the program is on its way out.
    if (!std::exchange(background_work_started, true))
        core::start_detached_helper_thread();
    tray_timers.clear();
    sounds.set_notification_sink({});
    core::join_alert_threads();
    window.hide();
    return std::nullopt;
}

} // namespace lib
