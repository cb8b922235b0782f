#pragma once

#include "lib/admin/admin_parts.h"

#include <memory>

namespace lib
{

class MainWindow;
struct AppState;

/// Installs the admin dialog's handlers, the gate's sign-in opener and the 5-second state-line timer.
void wire_admin_handlers(MainWindow& window, const StateParts<AdminParts>& parts);

/// The same with the parts of `app`.
void wire_admin_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
