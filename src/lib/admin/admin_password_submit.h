#pragma once

#include "lib/state/sharing_account_maker.h"

#include <memory>
#include <string_view>

namespace lib
{

class MainWindow;
struct AppState;

/// The name of the local account other computers sign in with to reach the shared folders.
inline constexpr std::string_view sharing_account_name = "zorvikshare";

/// The admin dialog's first button: signs in, sets, changes, resets or removes the admin password, sets or removes
/// the Link password or makes the sharing account, by the dialog's mode. Password derivations run on a worker; the
/// dialog shows busy meanwhile and ignores further presses. A result whose dialog has been closed or replaced is
/// dropped.
void admin_password_dialog_submit(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
