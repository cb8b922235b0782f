#pragma once

#include "lib/admin/admin_parts.h"

#include <memory>

namespace lib
{

class MainWindow;

/// Installs the admin dialog's handlers, the gate's sign-in opener and the 5-second state-line timer.
void wire_admin_handlers(MainWindow& window, const StateParts<AdminParts>& parts);

} // namespace lib
