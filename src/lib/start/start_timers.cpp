#include "lib/start/start_timers.h"

#include "lib/checks/firewall_jobs.h"
#include "lib/devices/scan_handlers.h"
#include "lib/link/link_timers.h"
#include "lib/main_window/main_window.h"
#include "lib/start/window_timer.h"
#include "lib/view/star_rows.h"
#include "lib/view/view_refresh.h"
#include "lib/window/page.h"

namespace lib
{

using std::chrono::milliseconds;
using std::chrono::seconds;

void start_animation_timer(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    app->devices.star_field = core::make_star_field();
    refill_rows_model(window, app->devices.star_field, app->settings.stars_anim);
    start_window_timer(window, app, "animation_timer", milliseconds(33), false, [](MainWindow& w, AppState& a) {
        star_field_step(w, a.devices.star_field);
    });
}

void start_view_refresh_timer(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    start_window_timer(window, app, "view_refresh_timer", seconds(30), false, [](MainWindow& w, AppState& a) {
        access_plan_tick(w, a);
    });
}

void start_join_timers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    start_window_timer(window, app, "join_status_timer", seconds(20), false, [](MainWindow& w, AppState& a) {
        poll_join_status(w, a);
    });
    start_window_timer(window, app, "join_list_timer", seconds(15), false, [](MainWindow& w, AppState& a) {
        if (w.main_page() == page_number(Page::Link))
            refresh_joinable_links(w, a);
    });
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
