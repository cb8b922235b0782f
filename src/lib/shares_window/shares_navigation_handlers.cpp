#include "lib/shares_window/shares_navigation_handlers.h"

#include "core/sharing/browsing/shares_view_file.h"
#include "core/sharing/browsing/typed_location.h"
#include "core/sharing/name_checks.h"
#include "lib/shares_window/shares_item_handlers.h"
#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_search.h"
#include "lib/shares_window/shares_sidebar.h"
#include "lib/shares_window/shares_sign_in_handlers.h"
#include "lib/shares_window/shares_tab_handlers.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/start/handoff.h"
#include "lib/window/job_post.h"
#include "lib/window/job_runner.h"
#include "lib/window/qt_text.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <utility>

namespace lib
{

namespace
{

constexpr std::string_view network_title = "Shares on your network";
constexpr std::string_view place_not_found = "That place was not found. Try the computer, then the shared folder, "
                                             "then the folders inside, for example smb://192.168.1.20/Movies.";

const core::ComputerEntry* computer_by_key(const core::SharesUiState& ui, const std::string& key)
{
    const auto it = std::find_if(ui.computer_list.begin(), ui.computer_list.end(), [&](const auto& computer) {
        return computer.key == key;
    });
    return it == ui.computer_list.end() ? nullptr : &*it;
}

void go_back_or_forward(const std::shared_ptr<SharesWindowSession>& session, bool back)
{
    core::SharesBrowseState& state = session->browse;
    auto& from = back ? state.back : state.forward;
    auto& to = back ? state.forward : state.back;
    if (from.empty())
        return;
    core::BrowsePlace taken = std::move(from.back());
    from.pop_back();
    to.push_back(core::clone_place(state));
    core::restore_place(state, taken);
    show_current_place(session);
}

void go_up(const std::shared_ptr<SharesWindowSession>& session)
{
    SharesWindow& window = *session->window;
    core::SharesBrowseState& state = session->browse;
    core::BrowsePlace& place = state.current;
    const core::BrowsePlace previous = core::clone_place(state);
    if (place.level == 1 || (place.level == 2 && place.folders.empty() && place.up_to_computer)) {
        QString title = to_qstring(network_title);
        if (place.level == 1) {
            place.level = 0;
        } else {
            place.level = 1;
            const core::ComputerEntry* computer = computer_by_key(session->app->shares.browser, place.computer_key);
            title = computer ? to_qstring(computer->name) : QString();
        }
        core::push_place_history(state, previous);
        window.set_place_title(title);
        window.set_browsing_this_computer(false);
        window.set_status_text(QString());
        show_shares_place(session);
        return;
    }
    if (!place.folders.empty())
        place.folders.pop_back();
    core::push_place_history(state, previous);
    show_shares_place(session);
}

/// A listed name that would leave its folder or break a command is not opened.
bool can_open_folder_name(const std::string& name, bool on_this_computer)
{
    return on_this_computer ? core::is_usable_name(name) : core::is_smbclient_safe_name(name);
}

void open_item(const std::shared_ptr<SharesWindowSession>& session, int row)
{
    SharesWindow& window = *session->window;
    if (row < 0 || window.busy())
        return;
    const auto index = static_cast<std::size_t>(row);
    core::SharesUiState& ui = session->app->shares.browser;
    core::SharesBrowseState& state = session->browse;
    core::BrowsePlace& place = state.current;
    const core::BrowsePlace previous = core::clone_place(state);
    if (place.level == 0) {
        if (index >= ui.computer_list.size())
            return;
        const core::ComputerEntry& computer = ui.computer_list[index];
        place.level = 1;
        place.computer_key = computer.key;
        place.on_this_computer = false;
        window.set_place_title(to_qstring(computer.name));
    } else if (place.level == 1) {
        const core::ComputerEntry* computer = computer_by_key(ui, place.computer_key);
        if (!computer || index >= computer->shares.size())
            return;
        const core::ShareEntry& share = computer->shares[index];
        place.level = 2;
        place.up_to_computer = true;
        place.on_this_computer = computer->is_this_computer;
        place.computer_label = computer->name;
        place.address = computer->address;
        place.share = share.name;
        place.share_path = share.path;
        place.folders.clear();
        place.sign_in.reset();
        if (const auto it = ui.remembered_sign_ins.find(computer->address);
            !computer->address.empty() && it != ui.remembered_sign_ins.end())
            place.sign_in = it->second;
        window.set_place_title(to_qstring(share.name + " on " + computer->name));
    } else {
        const RowModel<ShareItemRow>* items = window.items();
        if (!items || index >= items->rows().size())
            return;
        const ShareItemRow& item = items->rows()[index];
        if (!item.opens_inward) {
            if (session->live)
                open_shares_file(window, session, row);
            return;
        }
        const std::string name = to_std(item.name_text);
        if (!can_open_folder_name(name, place.on_this_computer))
            return;
        place.folders.push_back(name);
    }
    core::push_place_history(state, previous);
    window.set_browsing_this_computer(place.on_this_computer && place.level == 2);
    window.set_status_text(QString());
    show_shares_place(session);
}

void select_item(SharesWindow& window, int row, bool toggle)
{
    RowModel<ShareItemRow>* model = window.items();
    if (!model)
        return;
    std::vector<ShareItemRow> rows = model->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (toggle) {
            if (static_cast<int>(i) == row)
                rows[i].flag_three = !rows[i].flag_three;
        } else {
            rows[i].flag_three = static_cast<int>(i) == row;
        }
    }
    const auto count = std::count_if(rows.begin(), rows.end(), [](const ShareItemRow& r) {
        return r.flag_three;
    });
    model->update_rows(std::move(rows));
    window.set_selected_count(static_cast<int>(count));
}

void select_all(SharesWindow& window)
{
    RowModel<ShareItemRow>* model = window.items();
    if (!model) {
        window.set_selected_count(0);
        return;
    }
    std::vector<ShareItemRow> rows = model->rows();
    for (ShareItemRow& row : rows)
        row.flag_three = true;
    const int count = static_cast<int>(rows.size());
    model->update_rows(std::move(rows));
    window.set_selected_count(count);
}

void go_to_address(const std::shared_ptr<SharesWindowSession>& session, const QString& text)
{
    SharesWindow& window = *session->window;
    if (window.busy())
        return;
    const auto key = core::open_typed_location(to_std(text), session->app->shares.browser.computer_list);
    if (key)
        open_shares_place(session, *key);
    if (!key || place_key(session->browse.current) != *key)
        window.set_list_message(to_qstring(place_not_found));
}

void refresh(const std::shared_ptr<SharesWindowSession>& session)
{
    const bool keep_place = std::exchange(session->app->shares.refresh_keeps_place, false);
    if (keep_place || session->browse.current.level == 2) {
        show_shares_place(session);
        return;
    }
    start_shares_search(session);
}

void save_view(const SharesWindowSession& session, int view_mode, bool sidebar_visible)
{
    if (!session.live || !session.app->start.data_folder)
        return;
    core::write_shares_view(*session.app->start.data_folder, {view_mode, sidebar_visible});
}

/// The running main program takes the request when it can; otherwise a new copy starts on the Share a Folder page.
void share_a_folder(SharesWindow& window)
{
    QPointer<SharesWindow> target(&window);
    (void)start_job([target] {
        const bool taken = handoff_to_running_copy("share");
        post_to_ui_thread(target, [taken](SharesWindow&) {
            if (!taken)
                (void)QProcess::startDetached(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--share-folder")});
        });
    });
}

} // namespace

void install_shares_navigation_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session)
{
    window.on_go_back([session] {
        go_back_or_forward(session, true);
    });
    window.on_go_forward([session] {
        go_back_or_forward(session, false);
    });
    window.on_go_up([session] {
        go_up(session);
    });
    window.on_fill_address([session] {
        session->window->set_address_text(
            to_qstring(core::place_path_text(session->browse, session->app->shares.browser)));
    });
    window.on_go_to_address([session](const QString& text) {
        go_to_address(session, text);
    });
    auto open_location = [session](const QString& location) {
        if (!session->window->busy())
            open_shares_place(session, to_std(location));
    };
    window.on_open_path_part(open_location);
    window.on_open_sidebar_place(open_location);
    window.on_open_item([session](int row) {
        open_item(session, row);
    });
    window.on_select_item([session](int row, bool toggle) {
        select_item(*session->window, row, toggle);
    });
    window.on_select_all([session] {
        select_all(*session->window);
    });
    window.on_refresh([session] {
        refresh(session);
    });
    window.on_save_view([session](int view_mode, bool sidebar_visible) {
        save_view(*session, view_mode, sidebar_visible);
    });
    window.on_refresh_sidebar([session] {
        rebuild_shares_sidebar(session);
    });
    window.on_toggle_sidebar_entry([session](const QString& location) {
        auto& expanded = session->app->shares.browser.expanded_sidebar_places;
        const std::string key = to_std(location);
        if (expanded.erase(key) == 0)
            expanded.insert(key);
        rebuild_shares_sidebar(session);
    });
    window.on_share_a_folder([session] {
        share_a_folder(*session->window);
    });
    install_shares_tab_handlers(window, session);
    install_shares_sign_in_handlers(window, session);
}

} // namespace lib
