// The Zorvik Shares window wired from the application state: the parts it takes, and the "--shares" start, which
// makes a state of its own.

#include "lib/app/shares_window_wiring.h"

#include "core/store/settings_file.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_entry.h"
#include "lib/main_window/main_window.h"
#include "lib/shares_window/shares_search.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_looks.h"
#include "lib/shares_window/shares_window_open.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/shares_window/shares_window_setup.h"
#include "lib/sharing/transfer_jobs.h"
#include "lib/start/quit_signals.h"
#include "lib/window/job_runner.h"

#include <QGuiApplication>

namespace lib
{

namespace
{

constexpr int exit_success = 0;
constexpr int exit_failure = 1;

SharesWindowParts shares_window_parts(AppState& app)
{
    return SharesWindowParts{app.shares, app.start, app.devices};
}

} // namespace

int shares_window_standalone(const StartOptions& options, std::string* error)
{
    auto app = std::make_shared<AppState>();
    app->start.real_network = options.real_network;
    app->start.data_folder = options.data_folder;
    // The search names and pictures the devices as the Devices page does, from the stored records.
    app->start.config_path = options.config_path;
    install_job_runner(*app->jobs);

    QString create_error;
    std::unique_ptr<SharesWindow> window = SharesWindow::create(&create_error);
    if (!window) {
        if (error)
            *error = create_error.toStdString();
        return exit_failure;
    }
    apply_stored_look_theme(*window, app->start.data_folder);
    {
        const auto session = set_up_shares_window(*window, app, core::BrowsePlace{}, options.real_network);
        session->reads_devices_itself = true;
        // The settings' probing switch also stands for this window's waking of the devices.
        session->wakes_devices = options.real_network
            && (app->start.data_folder ? core::settings_load(core::settings_path(*app->start.data_folder))
                                       : core::default_look_settings())
                   .probe;
        follow_settings_file(session);
        start_shares_search(session);
    }
    window->show();
    // A logout or `kill` ends the window's run as closing it does, so what follows the loop still runs.
    quit_on_end_signals();
    const int code = QGuiApplication::exec();
    window->hide();
    // A transfer still going is cancelled, and what transfers left on other computers goes while they answer.
    (void)end_transfers_at_exit();
    // Every job ends before the window and the state they report to go.
    app->jobs->shut_down();
    window.reset();
    return code == 0 ? exit_success : exit_failure;
}

std::shared_ptr<SharesWindowSession> set_up_shares_window(SharesWindow& window,
    const std::shared_ptr<AppState>& app,
    const core::BrowsePlace& place,
    bool live)
{
    return set_up_shares_window(window, app, shares_window_parts(*app), place, live);
}

void attach_app_state(SharesWindowSession& session, const std::shared_ptr<AppState>& app)
{
    session.state = app;
    session.app.emplace(shares_window_parts(*app));
}

void open_folder_window(MainWindow& main_window, const std::shared_ptr<AppState>& app, core::BrowsePlace place)
{
    open_folder_window(main_window, app, shares_window_parts(*app), std::move(place));
}

} // namespace lib
