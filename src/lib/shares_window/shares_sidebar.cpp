#include "lib/shares_window/shares_sidebar.h"

#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/qt_text.h"

#include <algorithm>

namespace lib
{

namespace
{

constexpr int network_kind = 0;
constexpr int computer_kind = 1;
constexpr int folder_kind = 2;

/// The keys made of the first 1, 2, ... parts of `key`, all but the whole.
std::vector<std::string> ancestors_of(const std::string& key)
{
    std::vector<std::string> ancestors;
    for (std::size_t at = key.find(core::place_separator); at != std::string::npos;
         at = key.find(core::place_separator, at + 1))
        ancestors.push_back(key.substr(0, at));
    return ancestors;
}

bool same_sidebar_row(const SidebarRow& a, const SidebarRow& b)
{
    return a.location == b.location && a.label == b.label && a.depth == b.depth && a.kind == b.kind
        && a.expandable == b.expandable && a.expanded == b.expanded && a.selected == b.selected;
}

} // namespace

std::vector<SidebarRow> shares_sidebar_rows(const core::SharesUiState& ui, const std::string& current_key)
{
    std::vector<SidebarRow> rows;
    rows.push_back(
        {QString(), QStringLiteral("Shares on your network"), 0, network_kind, false, true, current_key.empty()});
    for (const core::ComputerEntry& computer : ui.computer_list) {
        const bool expanded = ui.expanded_sidebar_places.contains(computer.key);
        rows.push_back({to_qstring(computer.key),
            to_qstring(computer.name),
            1,
            computer_kind,
            !computer.shares.empty(),
            expanded,
            computer.key == current_key});
        if (!expanded)
            continue;
        for (const core::ShareEntry& share : computer.shares) {
            std::string key = computer.key;
            key += core::place_separator;
            key += share.name;
            const bool share_expanded = ui.expanded_sidebar_places.contains(key);
            rows.push_back(
                {to_qstring(key), to_qstring(share.name), 2, folder_kind, true, share_expanded, key == current_key});
            if (!share_expanded)
                continue;
            std::vector<core::SidebarFolderRow> folders;
            core::collect_open_folders(folders, ui, key, 3, current_key);
            for (const core::SidebarFolderRow& folder : folders)
                rows.push_back({to_qstring(folder.place_text),
                    to_qstring(folder.name),
                    folder.depth,
                    folder_kind,
                    true,
                    folder.expanded,
                    folder.current});
        }
    }
    return rows;
}

void rebuild_shares_sidebar(const std::shared_ptr<SharesWindowSession>& session)
{
    SharesWindow* window = session ? session->window : nullptr;
    if (!window)
        return;
    SharesCells& cells = session->app->shares;
    core::SharesUiState& ui = cells.browser;
    const std::string current_key = place_key(session->browse.current);
    const std::vector<std::string> ancestors = ancestors_of(current_key);
    if (current_key != cells.sidebar_signature) {
        std::erase_if(ui.expanded_sidebar_places, [&](const std::string& key) {
            return key != current_key && std::find(ancestors.begin(), ancestors.end(), key) == ancestors.end();
        });
    }
    cells.sidebar_signature = current_key;
    ui.expanded_sidebar_places.insert(ancestors.begin(), ancestors.end());
    const std::set<std::string> expanded = ui.expanded_sidebar_places;
    // While the shown place's listing runs, the sidebar's wait for it (and may find it there when it ends).
    for (const std::string& key : expanded) {
        if (!session->listing_place && key.find(core::place_separator) != std::string::npos
            && !ui.sidebar_folder_listings.contains(key))
            start_computer_shares_job(session, key);
    }

    std::vector<SidebarRow> rows = shares_sidebar_rows(ui, current_key);
    RowModel<SidebarRow>* model = window->sidebar_rows();
    const std::vector<SidebarRow> current = model ? model->rows() : std::vector<SidebarRow>{};
    const bool same_keys =
        std::equal(current.begin(), current.end(), rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.location == b.location;
        });
    if (!same_keys) {
        window->set_sidebar_rows(std::move(rows));
        return;
    }
    const bool unchanged = std::equal(current.begin(), current.end(), rows.begin(), rows.end(), same_sidebar_row);
    if (!unchanged && model)
        model->update_rows(std::move(rows));
}

std::vector<std::string> shares_tab_titles(const std::vector<std::optional<core::SharesBrowseState>>& tabs,
    int current_tab,
    const core::SharesBrowseState& current,
    const core::SharesUiState& ui)
{
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool selected = static_cast<int>(i) == current_tab;
        if (selected || !tabs[i])
            titles.push_back(core::place_short_title(selected ? current.current : core::BrowsePlace{}, ui));
        else
            titles.push_back(core::place_short_title(tabs[i]->current, ui));
    }
    return titles;
}

void refresh_shares_tab_titles(const std::shared_ptr<SharesWindowSession>& session)
{
    SharesWindow* window = session ? session->window : nullptr;
    if (!window)
        return;
    const auto titles =
        shares_tab_titles(session->tabs, session->current_tab, session->browse, session->app->shares.browser);
    std::vector<TextRow> rows;
    for (const std::string& title : titles)
        rows.push_back({to_qstring(title)});
    RowModel<TextRow>* model = window->tab_titles();
    const bool same = model && model->rows().size() == rows.size()
        && std::equal(rows.begin(), rows.end(), model->rows().begin(), [](const TextRow& a, const TextRow& b) {
               return a.text == b.text;
           });
    if (!same)
        window->set_tab_titles(std::move(rows));
    if (window->current_tab() != session->current_tab)
        window->set_current_tab(session->current_tab);
}

} // namespace lib
