#pragma once

#include "lib/rows/text_row.h"

#include <QString>

#include <vector>

namespace lib
{

class MainWindow;
struct AppState;

/// The six checklist rows under "Check inside your router", in their fixed order. Pure.
[[nodiscard]] std::vector<TextRow> router_tip_rows();

/// The user name other computers sign in with: the environment's "USERNAME", empty when it is not set.
[[nodiscard]] QString windows_user_name();

/// The sharing pages' first values: this computer's Link name, the user name, sign-ins may be remembered, changes
/// allowed by default, nothing being shared yet. UI thread.
void show_share_page_start_values(MainWindow& window, const AppState& app);

/// Whether the first start offers to set an admin password: a data folder, no admin password, and the offer not
/// yet answered. Pure.
[[nodiscard]] bool admin_offer_due(const AppState& app);

} // namespace lib
