#include "lib/app/start_timers.h"

#include "lib/app/device_wiring.h"
#include "lib/app/link_wiring.h"
#include "lib/app/state_parts.h"
#include "lib/checks/firewall_jobs.h"
#include "lib/devices/scan_handlers.h"
#include "lib/main_window/main_window.h"
#include "lib/start/window_timer.h"
#include "lib/view/star_rows.h"
#include "lib/window/page.h"
#include "lib/window/window_signal_relay.h"

#include <QMetaProperty>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <initializer_list>

namespace lib
{

using std::chrono::milliseconds;
using std::chrono::seconds;

namespace
{

// Runs `timer` only while `has_work` holds, asked again each time the root changes one of the named properties.
void run_only_while(MainWindow& window,
    QTimer& timer,
    std::initializer_list<const char*> properties,
    bool (*has_work)(const MainWindow&))
{
    const auto follow = [&timer, target = QPointer<MainWindow>(&window), has_work](const QVariantList& /*values*/) {
        if (!target)
            return;
        if (!has_work(*target))
            timer.stop();
        else if (!timer.isActive())
            timer.start();
    };
    if (QObject* root = window.window()) {
        const QMetaObject* meta = root->metaObject();
        for (const char* name : properties) {
            const int index = meta->indexOfProperty(name);
            // The relays belong to the timer, so they never outlive it.
            if (index >= 0)
                new WindowSignalRelay(root, meta->property(index).notifySignal(), follow, &timer);
        }
    }
    follow({});
}

bool link_page_shown(const MainWindow& window)
{
    return window.main_page() == page_number(Page::Link);
}

} // namespace

void start_animation_timer(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    app->devices.star_field = core::make_star_field();
    refill_rows_model(window, app->devices.star_field, app->settings.stars_anim);
    QTimer& timer =
        start_window_timer(window, app, "animation_timer", milliseconds(33), false, [](MainWindow& w, AppState& a) {
            star_field_step(w, a.devices.star_field);
        });
    // The tick has work only while the map shows the moving stars; the rest of the time it does not wake the program.
    run_only_while(window, timer, {"main_page", "map_background", "stars_anim"}, &stars_move_now);
}

void start_view_refresh_timer(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    start_window_timer(window, app, "view_refresh_timer", seconds(30), false, [](MainWindow& w, AppState& a) {
        access_plan_tick(w, network_updates(a));
    });
}

void start_join_timers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    start_window_timer(window, app, "join_status_timer", seconds(20), false, [](MainWindow& w, AppState& a) {
        poll_join_status(w, a);
    });
    QTimer& join_list =
        start_window_timer(window, app, "join_list_timer", seconds(15), false, [](MainWindow& w, AppState& a) {
            if (link_page_shown(w))
                refresh_joinable_links(w, a);
        });
    // The list is refreshed only while the Link page shows it.
    run_only_while(window, join_list, {"main_page"}, &link_page_shown);
}

void start_firewall_timer(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    if (!app->start.real_network)
        return;
    start_window_timer(window, app, "firewall_timer", seconds(15), false, [](MainWindow& w, AppState& a) {
        start_firewall_check(w, a.checks, a.start, false, true);
    });
}

void start_scan_and_link_timers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    if (app->start.real_network) {
        const auto scan = [](MainWindow& w, AppState& a) {
            start_scan(w, a);
        };
        start_window_timer(window, app, "first_scan_timer", seconds(1), true, scan);
        start_window_timer(window, app, "scan_timer", seconds(300), false, scan);
    }
    if (app->start.link_enabled) {
        start_window_timer(window, app, "link_search_timer", seconds(120), false, [](MainWindow& w, AppState& a) {
            start_link_search(w, a, true);
        });
        start_window_timer(window, app, "first_link_search_timer", seconds(3), true, [](MainWindow& w, AppState&) {
            w.invoke_link_search_requested();
        });
    }
}

} // namespace lib
