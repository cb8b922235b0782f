#pragma once

#include "lib/admin/admin_parts.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace lib
{

class MainWindow;
struct AdminSession;
struct LinkService;

/// Opens (or re-opens) the admin dialog in one of its eleven modes; `reason`, when not empty, becomes the text's
/// first line and `value` is shown for copying. An unknown mode changes nothing. The held action is not touched.
void confirm_dialog(MainWindow& window,
    AdminSession& session,
    const QString& mode,
    const QString& reason,
    const QString& value);

/// Hides the dialog, drops the held action and empties the entries, the shown value and the message.
void close_confirm_dialog(MainWindow& window, AdminSession& session);

/// The gate in front of an admin command word: true when the admin may act now, else the sign-in opens and the
/// command is asked again after it. Submitting a protected dialog passes it again: the sign-in may have run out
/// while the dialog stayed open.
[[nodiscard]] bool admin_may_act(MainWindow& window, AdminParts& parts, const char* reason, const QString& word);

/// Lines of a dialog text: a line break ends a line; nothing is counted after a final line break. Pure.
[[nodiscard]] int dialog_text_line_count(const QString& text);

/// Writes the admin and Link password state lines from the state.
void show_password_states(MainWindow& window, const AdminSession& admin, const LinkService& link);

/// Ends the sign-in at once and says so; the wrong tries and a held action stay.
void lock_admin(MainWindow& window, AdminParts& parts);

/// The handler of the admin command words ("lock", "setup", "signin", "forgot", "change", "remove", "recovery",
/// "link-set", "link-show", "link-remove"); any other word does nothing.
/// `handle` gives the parts again to the result of a job.
void run_admin_command(MainWindow& window,
    const StateParts<AdminParts>& handle,
    AdminParts& parts,
    const QString& word);

/// The dialog's second button: "Forgot it?", "Use computer administrator" or "Skip for now", by mode.
/// `handle` gives the parts again to the computer-administrator check's answer.
void confirm_dialog_second_button(MainWindow& window, const StateParts<AdminParts>& handle, AdminParts& parts);

/// The outcome of the computer-administrator check; it counts only for the check the shown dialog started.
void finish_admin_reset_check(MainWindow& window, AdminParts& parts, bool confirmed, const QString& error);

} // namespace lib
