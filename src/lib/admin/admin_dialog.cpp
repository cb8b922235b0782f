#include "lib/admin/admin_dialog.h"

#include "core/admin/admin_store.h"
#include "core/common/platform.h"
#include "core/link/link_state.h"
#include "core/system/elevation.h"
#include "lib/admin/admin_jobs.h"
#include "lib/main_window/main_window.h"
#include "lib/state/admin_gate.h"
#include "lib/state/settings_store.h"
#include "lib/window/qt_text.h"

#include <array>
#include <chrono>
#include <optional>
#include <string_view>

namespace lib
{

namespace
{

struct DialogMode {
    std::string_view mode;
    std::string_view title;
    std::string_view ok;
    std::string_view second;
    std::string_view cancel;
    std::array<std::string_view, 3> labels;
    bool first_masked;
    int extra_entries;
    int min_length;
    std::string_view text;
};

constexpr std::string_view setup_text = "With an admin password, anyone can still look around and run the\n"
                                        "checks, but only an admin can change things. You will be\n"
                                        "shown a recovery code in case you forget it.";

constexpr std::string_view windows_share_pass_text = "Other computers sign in to your shared folders as this small\n"
                                                     "Windows account, with the password you choose here. It is only\n"
                                                     "for sharing, and it cannot be used at this computer's sign-in\n"
                                                     "screen. Windows will ask your permission once.";
constexpr std::string_view linux_share_pass_text = "Other computers sign in to your shared folders as this small\n"
                                                   "account, with the password you choose here. It is only for\n"
                                                   "sharing and cannot be used at this computer's sign-in screen.\n"
                                                   "The system will ask for the administrator's password once.";

constexpr std::array<DialogMode, 11> dialog_modes{{
    {"login",
        "Admin sign-in",
        "Sign in",
        "Forgot it?",
        "Cancel",
        {"Admin password", "", ""},
        true,
        0,
        6,
        "Sign in and it carries on."},
    {"setup",
        "Set an admin password",
        "Set password",
        "",
        "Cancel",
        {"New admin password", "Type it again", ""},
        true,
        1,
        6,
        setup_text},
    {"setup-first",
        "Set an admin password?",
        "Set password",
        "Skip for now",
        "",
        {"New admin password", "Type it again", ""},
        true,
        1,
        6,
        setup_text},
    {"change",
        "Change the admin password",
        "Change",
        "",
        "Cancel",
        {"Current password", "New password", "Type the new one again"},
        true,
        2,
        6,
        "Choose a new one. Your recovery code keeps working."},
    {"forgot",
        "Forgot the admin password?",
        "Reset password",
        "Use computer administrator",
        "Cancel",
        {"Recovery code", "New admin password", "Type it again"},
        false,
        2,
        6,
        "Type the recovery code you were shown when you set it, and\n"
        "choose a new password. Or sign in as this computer's own\n"
        "administrator instead."},
    {"recovery-show",
        "Your recovery code",
        "I have saved it",
        "",
        "",
        {"", "", ""},
        true,
        0,
        6,
        "If you ever forget the admin password, this code lets you choose\n"
        "a new one. It is shown only once: write it down and keep it\n"
        "safe. Anyone who has it can reset the password."},
    {"remove",
        "Remove the admin password?",
        "Remove it",
        "",
        "Cancel",
        {"", "", ""},
        true,
        0,
        6,
        "Anyone using this program will be able to change things\n"
        "again. You can set a new password at any time."},
    {"link-set",
        "Link password",
        "Save",
        "",
        "Cancel",
        {"Link password", "Type it again", ""},
        true,
        1,
        8,
        "A computer joins your link by typing this password. It is never\n"
        "sent over the network. Choose something at least 8 characters\n"
        "long that your household can remember. Computers that have\n"
        "already joined stay linked when you change it."},
    {"link-show",
        "Link password",
        "Close",
        "",
        "",
        {"", "", ""},
        true,
        0,
        8,
        "Give this to the person joining a computer:"},
    {"link-remove",
        "Remove the link password?",
        "Remove it",
        "",
        "Cancel",
        {"", "", ""},
        true,
        0,
        8,
        "No new computer will be able to join until you set a new one.\n"
        "Computers that already joined stay linked."},
    {"share-pass",
        "Sharing account",
        "Make account",
        "",
        "Cancel",
        {"Password for the sharing account", "Type it again", ""},
        true,
        1,
        6,
        core::on_windows ? windows_share_pass_text : linux_share_pass_text},
}};

constexpr std::string_view admin_state_texts[] = {
    "Not set. Anyone using this program can change things.\nSet a password so that only admins can.",
    "Set. You are viewing only: you can look around and run the checks.\nSign in to change things.",
    "Set, and you are signed in as admin. It locks itself 15 minutes after\nyou last did something, or press Lock now.",
};
constexpr std::string_view link_unset_text =
    "Not set. No computer can join until you set one.\nChoose something at least 8 characters long.";
constexpr std::string_view link_set_text = "Set. A new computer needs it to join, and it is never sent over the "
                                           "network.\nOnly an admin can change, show or remove it.";

const DialogMode* find_mode(const QString& mode)
{
    for (const DialogMode& entry : dialog_modes)
        if (mode == to_qstring(entry.mode))
            return &entry;
    return nullptr;
}

void make_new_recovery_code(MainWindow& window, const StateParts<AdminParts>& handle, AdminParts& app)
{
    const std::optional<core::AdminFile> base = app.admin.store.record;
    const std::uint64_t generation = app.admin.dialog_generation;
    const auto work = [base] {
        core::AdminStore scratch;
        scratch.record = base;
        auto code = core::admin_recovery_code_renew(scratch);
        return std::make_pair(std::move(code), scratch.record);
    };
    const auto deliver = [handle, base, generation](MainWindow& w, const auto& outcome) {
        handle.run([&](AdminParts& a) {
            // Another dialog came up meanwhile, or the password changed: this code was never stored, so drop it.
            if (a.admin.dialog_generation != generation || a.admin.store.record != base)
                return;
            const auto& [code, record] = outcome;
            if (!code.value) {
                w.set_notice_text(to_qstring(code.error));
                return;
            }
            core::AdminStore written{a.admin.store.path, record, a.admin.store.new_iterations};
            if (auto failed = core::admin_file_write(written)) {
                w.set_notice_text(to_qstring(*failed));
                return;
            }
            a.admin.store.record = record;
            confirm_dialog(w,
                a.admin,
                QStringLiteral("recovery-show"),
                QStringLiteral("The old recovery code no longer works."),
                to_qstring(*code.value));
        });
    };
    run_admin_job(window, work, deliver);
}

/// Asks for a computer administrator; the answer goes to `finish_admin_reset_check` while the parts exist.
void start_admin_reset_check(MainWindow& window, const StateParts<AdminParts>& handle, AdminSession& session)
{
    window.set_dialog_busy(true);
    window.set_dialog_error_text(QString());
    session.reset_check_generation = session.dialog_generation;
    const auto work = [] {
        return core::elevation_available();
    };
    const auto deliver = [handle](MainWindow& w, const core::ElevationCheck& check) {
        const bool confirmed = check.confirmed.value_or(false);
        const QString error = check.confirmed ? QString() : to_qstring(check.error);
        handle.run([&](AdminParts& a) {
            finish_admin_reset_check(w, a, confirmed, error);
        });
    };
    run_admin_job(window, work, deliver);
}

} // namespace

int dialog_text_line_count(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const auto breaks = static_cast<int>(text.count(QLatin1Char('\n')));
    return text.endsWith(QLatin1Char('\n')) ? breaks : breaks + 1;
}

void confirm_dialog(MainWindow& window,
    AdminSession& session,
    const QString& mode,
    const QString& reason,
    const QString& value)
{
    const DialogMode* entry = find_mode(mode);
    if (!entry)
        return;
    const QString own = to_qstring(entry->text);
    const QString text = reason.isEmpty() ? own : reason + QLatin1Char('\n') + own;
    ++session.dialog_generation;
    window.set_dialog_title(to_qstring(entry->title));
    window.set_dialog_text_lines(dialog_text_line_count(text));
    window.set_dialog_text(text);
    window.set_dialog_label1(to_qstring(entry->labels[0]));
    window.set_dialog_label2(to_qstring(entry->labels[1]));
    window.set_dialog_label3(to_qstring(entry->labels[2]));
    window.set_dialog_first_masked(entry->first_masked);
    window.set_dialog_extra_entries(entry->extra_entries);
    window.set_dialog_min_length(entry->min_length);
    window.set_dialog_ok_text(to_qstring(entry->ok));
    window.set_dialog_extra_text(to_qstring(entry->second));
    window.set_dialog_cancel_text(to_qstring(entry->cancel));
    window.set_dialog_shown_value(value);
    window.set_dialog_error_text(QString());
    window.set_dialog_busy(false);
    window.set_dialog_copied(false);
    window.set_dialog_entry1(QString());
    window.set_dialog_entry2(QString());
    window.set_dialog_entry3(QString());
    window.set_dialog_mode(mode);
}

void close_confirm_dialog(MainWindow& window, AdminSession& session)
{
    session.drop_held();
    ++session.dialog_generation;
    window.set_dialog_mode(QString());
    window.set_dialog_entry1(QString());
    window.set_dialog_entry2(QString());
    window.set_dialog_entry3(QString());
    window.set_dialog_shown_value(QString());
    window.set_dialog_error_text(QString());
    window.set_dialog_busy(false);
}

bool admin_may_act(MainWindow& window, AdminParts& app, const char* reason, const QString& word)
{
    return require_admin_then(app.admin, QString::fromUtf8(reason), HeldAction(window, [word](MainWindow& w) {
        w.invoke_admin_action(word);
    }));
}

void show_password_states(MainWindow& window, const AdminSession& admin, const LinkService& link)
{
    // A sign-in that ended (run out, locked or removed) takes a typed Wi-Fi or Link join password with it.
    const bool was_signed_in = window.admin_state() == 2;
    int state = 0;
    if (admin.store.record) {
        state = 1;
        if (admin.signed_in())
            state = 2;
    }
    if (was_signed_in && state != 2) {
        window.set_wifi_join_password(QString());
        window.link_page_state().set_link_join_password(QString());
    }
    window.set_admin_state(state);
    window.set_admin_state_text(to_qstring(admin_state_texts[state]));
    // Only whether one exists is kept; the copy goes out of scope at once.
    const bool link_set = link.link_state && core::get_link_password(*link.link_state).has_value();
    window.set_link_password_set(link_set);
    window.set_link_password_text(to_qstring(link_set ? link_set_text : link_unset_text));
}

void lock_admin(MainWindow& window, AdminParts& app)
{
    app.admin.deadline.reset();
    // A shown Wi-Fi password, and one typed for joining, go with the sign-in.
    window.clear_shown_wifi_password();
    window.set_wifi_join_password(QString());
    window.link_page_state().set_link_join_password(QString());
    show_password_states(window, app.admin, app.link);
    window.set_notice_text(QStringLiteral("Locked. You are viewing only until an admin signs in."));
}

void run_admin_command(MainWindow& window, const StateParts<AdminParts>& handle, AdminParts& a, const QString& word)
{
    if (word == QLatin1String("lock")) {
        lock_admin(window, a);
    } else if (word == QLatin1String("setup")) {
        if (a.admin.store.record)
            window.set_notice_text(QStringLiteral("An admin password is already set."));
        else
            confirm_dialog(window, a.admin, word, {}, {});
    } else if (word == QLatin1String("signin")) {
        a.admin.drop_held();
        confirm_dialog(window, a.admin, QStringLiteral("login"), {}, {});
    } else if (word == QLatin1String("forgot")) {
        confirm_dialog(window, a.admin, word, {}, {});
    } else if (word == QLatin1String("change")) {
        if (admin_may_act(window, a, "Changing the admin password needs an admin.", word))
            confirm_dialog(window, a.admin, word, {}, {});
    } else if (word == QLatin1String("remove")) {
        if (admin_may_act(window, a, "Removing the admin password needs an admin.", word))
            confirm_dialog(window, a.admin, word, {}, {});
    } else if (word == QLatin1String("recovery")) {
        if (admin_may_act(window, a, "Making a new recovery code needs an admin.", word))
            make_new_recovery_code(window, handle, a);
    } else if (word == QLatin1String("link-set")) {
        if (admin_may_act(window, a, "Setting the link password needs an admin.", word))
            confirm_dialog(window, a.admin, word, {}, {});
    } else if (word == QLatin1String("link-show")) {
        if (!admin_may_act(window, a, "Showing the link password needs an admin.", word))
            return;
        const auto password = a.link.link_state ? core::get_link_password(*a.link.link_state) : std::nullopt;
        if (!password)
            window.set_notice_text(QStringLiteral("No link password is set yet."));
        else
            confirm_dialog(window, a.admin, word, {}, to_qstring(*password));
    } else if (word == QLatin1String("link-remove")) {
        if (admin_may_act(window, a, "Removing the link password needs an admin.", word))
            confirm_dialog(window, a.admin, word, {}, {});
    }
}

void confirm_dialog_second_button(MainWindow& window, const StateParts<AdminParts>& handle, AdminParts& app)
{
    // A check already under way answers first.
    if (window.dialog_busy())
        return;
    const QString mode = window.dialog_mode();
    if (mode == QLatin1String("login")) {
        confirm_dialog(window, app.admin, QStringLiteral("forgot"), {}, {});
    } else if (mode == QLatin1String("forgot")) {
        start_admin_reset_check(window, handle, app.admin);
    } else if (mode == QLatin1String("setup-first")) {
        app.settings.admin_prompted = true;
        save_current_settings(app.start, app.settings);
        close_confirm_dialog(window, app.admin);
        window.set_notice_text(QStringLiteral("You can set an admin password later from Admin in the top bar."));
    }
}

void finish_admin_reset_check(MainWindow& window, AdminParts& app, bool confirmed, const QString& error)
{
    // Only the check that the shown dialog started may reset the password: a result for a dialog that was
    // cancelled, or one raised without any check, changes nothing.
    if (!app.admin.reset_check_generation || *app.admin.reset_check_generation != app.admin.dialog_generation)
        return;
    app.admin.reset_check_generation.reset();
    window.set_dialog_busy(false);
    if (!confirmed) {
        window.set_dialog_error_text(error.isEmpty()
                ? QStringLiteral("That sign-in was cancelled, or this is not a computer administrator.")
                : error);
        return;
    }
    if (auto failed = core::admin_state_clear(app.admin.store)) {
        window.set_dialog_error_text(to_qstring(*failed));
        return;
    }
    app.admin.deadline.reset();
    app.admin.last_wrong_try.reset();
    app.admin.wrong_tries = 0;
    show_password_states(window, app.admin, app.link);
    confirm_dialog(window,
        app.admin,
        QStringLiteral("setup"),
        QStringLiteral("Confirmed as an administrator. Choose a new admin password."),
        QString());
}

} // namespace lib
