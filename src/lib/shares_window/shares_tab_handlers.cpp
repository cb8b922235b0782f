#include "lib/shares_window/shares_tab_handlers.h"

#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_sidebar.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/qt_text.h"

#include <utility>

namespace lib
{

namespace
{

void switch_tab(const std::shared_ptr<SharesWindowSession>& session, int tab)
{
    auto& tabs = session->tabs;
    if (tab < 0 || tab == session->current_tab || tab >= static_cast<int>(tabs.size()))
        return;
    auto& slot = tabs[static_cast<std::size_t>(tab)];
    if (!slot)
        return;
    core::SharesBrowseState taken = std::move(*slot);
    slot.reset();
    tabs[static_cast<std::size_t>(session->current_tab)] = std::exchange(session->browse, std::move(taken));
    session->current_tab = tab;
    session->window->set_place_title(to_qstring(core::place_title(session->browse, session->app->shares.browser)));
    show_current_place(session);
    refresh_shares_tab_titles(session);
}

void new_tab(const std::shared_ptr<SharesWindowSession>& session)
{
    if (static_cast<int>(session->tabs.size()) >= max_shares_tabs)
        return;
    session->tabs.emplace_back(core::snapshot_place(session->browse));
    switch_tab(session, static_cast<int>(session->tabs.size()) - 1);
    refresh_shares_tab_titles(session);
}

void close_tab(const std::shared_ptr<SharesWindowSession>& session, int tab)
{
    const int count = static_cast<int>(session->tabs.size());
    if (tab < 0 || tab >= count || count <= 1)
        return;
    if (tab == session->current_tab)
        switch_tab(session, tab == 0 ? 1 : tab - 1);
    session->tabs.erase(session->tabs.begin() + tab);
    if (session->current_tab > tab)
        --session->current_tab;
    refresh_shares_tab_titles(session);
}

} // namespace

void install_shares_tab_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session)
{
    window.on_new_tab([session] {
        new_tab(session);
    });
    window.on_switch_tab([session](int tab) {
        switch_tab(session, tab);
    });
    window.on_close_tab([session](int tab) {
        close_tab(session, tab);
    });
}

} // namespace lib
