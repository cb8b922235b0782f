#pragma once

#include "lib/admin/admin_parts.h"
#include "lib/state/sharing_account_maker.h"

#include <QString>

#include <memory>
#include <string_view>

namespace lib
{

class MainWindow;

/// The name of the local account other computers sign in with to reach the shared folders.
inline constexpr std::string_view sharing_account_name = "zorvikshare";

/// The admin dialog's first button: signs in, sets, changes, resets or removes the admin password, sets or removes
/// the Link password or makes the sharing account, by the dialog's mode. Password derivations run on a worker; the
/// dialog shows busy meanwhile and ignores further presses. A result whose dialog has been closed or replaced is
/// dropped; `handle` gives the parts again to a job's result.
void admin_password_dialog_submit(MainWindow& window, const StateParts<AdminParts>& handle, AdminParts& parts);

/// The Link page's sentence once the Link `name` (as typed, without white space at its ends) is made: with a Link
/// password set, how people join; without, that one is needed first. Saving or removing the Link password later
/// turns the sentence shown into the other one, so the page keeps saying what is so. Pure.
[[nodiscard]] QString link_made_message(const QString& name, bool password_set);

} // namespace lib
