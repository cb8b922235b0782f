#pragma once

#include "lib/rows/text_row.h"

#include <QString>

#include <string>
#include <vector>

namespace lib
{

class MainWindow;
struct AdminSession;
struct StartFacts;
struct WindowSettings;

/// The six checklist rows under "Check inside your router", in their fixed order. Pure.
[[nodiscard]] std::vector<TextRow> router_tip_rows();

/// The user name other computers sign in with: the environment's "USERNAME", empty when it is not set.
[[nodiscard]] QString windows_user_name();

/// The sharing pages' first values: this computer's name `computer_name` (empty when the system does not tell it),
/// the user name, sign-ins may be remembered, changes allowed by default, nothing being shared yet. UI thread.
void show_share_page_start_values(MainWindow& window, const std::string& computer_name);

/// Whether the first start offers to set an admin password: a data folder, no admin password, and the offer not
/// yet answered. Pure.
[[nodiscard]] bool admin_offer_due(const StartFacts& start, const AdminSession& admin, const WindowSettings& settings);

} // namespace lib
