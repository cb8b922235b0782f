#pragma once

#include "lib/state/app_state.h"

#include <QString>

#include <memory>

namespace lib
{

class MainWindow;

/// What the admin sign-in says about fixing sharing problems.
[[nodiscard]] QString sharing_fix_reason();

/// The admin gate of `fix_sharing_problems`: true when the fix may go on now; false when the sign-in was asked
/// for, and the request is raised again once the admin signs in.
[[nodiscard]] bool allow_sharing_fix(MainWindow& window, AppState& app);

/// Installs the handler of `fix_sharing_problems`: the admin gate, then the sharing check.
void wire_sharing_fix(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
