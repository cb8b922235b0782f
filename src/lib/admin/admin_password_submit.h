#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lib
{

class MainWindow;
struct AppState;

/// The sharing account's password rules and the making of the account; while none is installed the dialog says
/// making the account is not available. `check` gives none for an acceptable password, else the sentence; `create`
/// makes or updates the account and gives none or the failure sentence. `create` blocks and runs on a worker.
struct SharingAccountMaker {
    std::function<std::optional<std::string>(std::string_view password)> check;
    std::function<std::optional<std::string>(const std::string& account, const std::string& password)> create;
};

/// Installs the sharing account maker on this thread.
void set_sharing_account_maker(SharingAccountMaker maker);

/// The name of the local account other computers sign in with to reach the shared folders.
inline constexpr std::string_view sharing_account_name = "zorvikshare";

/// The admin dialog's first button: signs in, sets, changes, resets or removes the admin password, sets or removes
/// the Link password or makes the sharing account, by the dialog's mode. Password derivations run on a worker; the
/// dialog shows busy meanwhile and ignores further presses. A result whose dialog has been closed or replaced is
/// dropped.
void admin_password_dialog_submit(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
