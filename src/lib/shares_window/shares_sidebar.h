#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "lib/rows/sidebar_row.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lib
{

struct SharesWindowSession;

/// The places sidebar's rows for the current place text: the network, every computer, the shares of expanded
/// computers and the listed folders of expanded shares and folders. Pure.
[[nodiscard]] std::vector<SidebarRow> shares_sidebar_rows(const core::SharesUiState& ui,
    const std::string& current_key);

/// Opens the way to the current place in the sidebar (collapsing entries away from it when the place changed),
/// starts the listings that expanded entries lack and puts the rows on the window. UI thread.
void rebuild_shares_sidebar(const std::shared_ptr<SharesWindowSession>& session);

/// One title per tab: "Network", the computer's name, or the last folder (the share at its top). Pure.
[[nodiscard]] std::vector<std::string> shares_tab_titles(
    const std::vector<std::optional<core::SharesBrowseState>>& tabs,
    int current_tab,
    const core::SharesBrowseState& current,
    const core::SharesUiState& ui);

/// Puts the tab titles and the current tab on the window, replacing the titles only when one changed.
void refresh_shares_tab_titles(const std::shared_ptr<SharesWindowSession>& session);

} // namespace lib
