#include "lib/shares_window/shares_window_setup.h"

#include "core/common/program_version.h"
#include "core/sharing/browsing/shares_view_file.h"
#include "lib/shares_window/shares_folder_watch.h"
#include "lib/shares_window/shares_item_handlers.h"
#include "lib/shares_window/shares_navigation_handlers.h"
#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_side_window_handlers.h"
#include "lib/shares_window/shares_sidebar.h"
#include "lib/shares_window/shares_sign_in_handlers.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/qt_text.h"

#include <QQuickWindow>

#include <chrono>
#include <functional>

namespace lib
{

namespace
{

using std::chrono::milliseconds;

constexpr milliseconds refresh_on_this_computer{2000};
constexpr milliseconds refresh_elsewhere{10000};
constexpr milliseconds paste_check_interval{4000};
constexpr milliseconds tab_titles_interval{600};

bool window_visible(const SharesWindowSession& session)
{
    return session.window && session.window->window() && session.window->window()->isVisible();
}

} // namespace

void auto_refresh_tick(const std::shared_ptr<SharesWindowSession>& session)
{
    // A closed folder window is only hidden, and may stay so until the program ends: it keeps no watch (nor the
    // notices the kernel would queue for it meanwhile), and lists its folder at its first tick once shown again.
    if (!window_visible(*session)) {
        session->folder_watch.reset();
        return;
    }
    const core::SharesUiState& ui = session->app->shares.browser;
    if (const auto computer = place_computer_and_share(session->browse.current, ui)) {
        const auto known = ui.remembered_sign_ins.find(computer->address);
        const QString user = known != ui.remembered_sign_ins.end() ? to_qstring(known->second.user) : QString();
        if (session->window->signed_in_user() != user)
            session->window->set_signed_in_user(user);
        start_saved_sign_in_lookup(session);
    }
    // A folder of this computer is read again only once its file system told a change in it; one a transfer left
    // waiting is listed as before.
    if (!session->relisting_held && shown_folder_unchanged(*session))
        return;
    refresh_shares_listing(session);
}

namespace
{

void start_session_timer(const std::shared_ptr<SharesWindowSession>& session,
    milliseconds interval,
    std::function<void(const std::shared_ptr<SharesWindowSession>&)> tick)
{
    session->timers.push_back(make_session_timer(session, interval, std::move(tick)));
}

} // namespace

std::unique_ptr<QTimer> make_session_timer(const std::shared_ptr<SharesWindowSession>& session,
    std::chrono::milliseconds interval,
    std::function<void(const std::shared_ptr<SharesWindowSession>&)> tick)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(interval);
    std::weak_ptr<SharesWindowSession> weak = session;
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [weak, tick = std::move(tick)] {
        if (const auto alive = weak.lock(); alive && alive->window)
            tick(alive);
    });
    timer->start();
    return timer;
}

std::shared_ptr<SharesWindowSession> set_up_shares_window(SharesWindow& window,
    const std::shared_ptr<const void>& state,
    const SharesWindowParts& parts,
    const core::BrowsePlace& place,
    bool live)
{
    // The sample network leaves the stored view alone, as it leaves every stored file.
    core::SharesViewChoice view;
    if (live && parts.start.data_folder)
        view = core::read_shares_view(*parts.start.data_folder);
    window.set_view_mode(view.view_mode);
    window.set_sidebar_visible(view.sidebar_shown);

    auto session = std::make_shared<SharesWindowSession>();
    session->state = state;
    session->app.emplace(parts);
    session->window = &window;
    session->live = live;
    session->browse.current = place;
    window.set_place_title(to_qstring(core::place_title(session->browse, parts.shares.browser)));
    window.set_browsing_this_computer(place.on_this_computer && place.level == 2);
    show_shares_place(session);

    start_session_timer(session,
        place.on_this_computer ? refresh_on_this_computer : refresh_elsewhere,
        auto_refresh_tick);
    // Checked at once, not after the first 4 s, so Paste is right from the window's first frame.
    check_can_paste(window, session);
    start_session_timer(session, paste_check_interval, [](const std::shared_ptr<SharesWindowSession>& alive) {
        if (window_visible(*alive))
            check_can_paste(*alive->window, alive);
    });
    start_session_timer(session, tab_titles_interval, [](const std::shared_ptr<SharesWindowSession>& alive) {
        refresh_shares_tab_titles(alive);
    });

    window.set_version_text(to_qstring(core::program_version));
    window.set_can_remember_sign_in(true);
    install_shares_navigation_handlers(window, session);
    install_shares_item_handlers(window, session);
    install_shares_side_window_handlers(window, session);
    refresh_shares_tab_titles(session);
    rebuild_shares_sidebar(session);
    return session;
}

} // namespace lib
