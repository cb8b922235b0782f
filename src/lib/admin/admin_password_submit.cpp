#include "lib/admin/admin_password_submit.h"

#include "core/admin/admin_store.h"
#include "core/admin/wrong_tries.h"
#include "core/link/link_group_ops.h"
#include "core/link/link_password.h"
#include "core/link/link_state.h"
#include "lib/admin/admin_dialog.h"
#include "lib/admin/admin_jobs.h"
#include "lib/main_window/main_window.h"
#include "lib/state/admin_gate.h"
#include "lib/state/settings_store.h"

#include <QTimer>

#include <chrono>
#include <utility>

namespace lib
{

namespace
{

using Record = std::optional<core::AdminFile>;

/// What a derivation job hands back: the record it made (never written yet), a recovery code, or the sentence.
struct Derived {
    bool ok = false;
    Record record;
    std::string code;
    std::string error;
};

/// A store that only computes: without a path nothing is written off the UI thread.
core::AdminStore scratch_store(const AdminParts& app)
{
    return core::AdminStore{std::nullopt, app.admin.store.record, app.admin.store.new_iterations};
}

/// Starts a derivation for the shown dialog. Its result is applied only while that same dialog is still shown
/// and the stored password is still the one the job started from; otherwise it is dropped unwritten.
template <class Work, class Apply>
void start_dialog_job(MainWindow& window,
    const StateParts<AdminParts>& handle,
    const AdminParts& app,
    const Work& work,
    const Apply& apply)
{
    const std::uint64_t generation = app.admin.dialog_generation;
    const Record base = app.admin.store.record;
    window.set_dialog_busy(true);
    window.set_dialog_error_text(QString());
    run_admin_job(window, work, [handle, generation, base, apply](MainWindow& w, const auto& outcome) {
        handle.run([&](AdminParts& a) {
            if (a.admin.dialog_generation != generation)
                return;
            w.set_dialog_busy(false);
            if (a.admin.store.record != base)
                return;
            apply(w, a, outcome);
        });
    });
}

/// Writes the new record to admin.json and only then takes it; the sentence when the file could not be written.
std::optional<std::string> store_record(AdminParts& app, const Record& record)
{
    if (auto failed =
            core::admin_file_write(core::AdminStore{app.admin.store.path, record, app.admin.store.new_iterations}))
        return failed;
    app.admin.store.record = record;
    return std::nullopt;
}

void show_error(MainWindow& window, const std::string& sentence)
{
    window.set_dialog_error_text(QString::fromStdString(sentence));
}

/// True while the wait after repeated wrong tries runs; the dialog then says how long.
bool still_waiting(MainWindow& window, const AdminParts& app)
{
    const std::uint64_t wait = core::wrong_try_wait_secs(app.admin.wrong_tries, app.admin.last_wrong_try);
    if (wait == 0)
        return false;
    window.set_dialog_error_text(
        QStringLiteral("Too many wrong tries. Wait %1 seconds and try again.").arg(static_cast<qulonglong>(wait)));
    return true;
}

void forget_wrong_tries(AdminParts& app)
{
    app.admin.wrong_tries = 0;
    app.admin.last_wrong_try.reset();
}

/// Takes a new password that proved the old one (or a recovery code): a refusal naming `proof` counts as a wrong
/// try. True once the record is written; the wrong tries are then forgotten.
bool take_new_password(MainWindow& window, AdminParts& app, const Derived& made, std::string_view proof)
{
    if (!made.ok) {
        if (made.error.find(proof) != std::string::npos)
            core::count_wrong_try(app.admin.wrong_tries, app.admin.last_wrong_try);
        show_error(window, made.error);
        return false;
    }
    if (auto failed = store_record(app, made.record)) {
        show_error(window, *failed);
        return false;
    }
    forget_wrong_tries(app);
    return true;
}

void run_after_sign_in(MainWindow& window, std::optional<HeldAction> held)
{
    if (!held)
        return;
    auto action = std::make_shared<HeldAction>(std::move(*held));
    // Tied to the window: a window closed before the timer fires takes the action with it, unrun.
    QTimer::singleShot(std::chrono::milliseconds(50), &window, [action] {
        action->run();
    });
}

void submit_login(MainWindow& window,
    const StateParts<AdminParts>& handle,
    AdminParts& app,
    const std::string& password)
{
    if (still_waiting(window, app))
        return;
    const auto wrong = [](MainWindow& w, AdminParts& a) {
        core::count_wrong_try(a.admin.wrong_tries, a.admin.last_wrong_try);
        w.set_dialog_entry1(QString());
        w.set_dialog_error_text(QStringLiteral("That password is not right."));
    };
    if (!app.admin.store.record) {
        wrong(window, app);
        return;
    }
    if (app.admin.store.damaged) {
        window.set_dialog_entry1(QString());
        window.set_dialog_error_text(QString::fromUtf8(core::admin_file_damaged_text.data(),
            static_cast<qsizetype>(core::admin_file_damaged_text.size())));
        return;
    }
    const auto work = [store = scratch_store(app), password] {
        return core::admin_password_verify(store, password);
    };
    start_dialog_job(window, handle, app, work, [wrong](MainWindow& w, AdminParts& a, bool right) {
        if (!right) {
            wrong(w, a);
            return;
        }
        forget_wrong_tries(a);
        core::admin_unlock_now(a.admin.deadline, a.admin.now());
        show_password_states(w, a.admin, a.link);
        std::optional<HeldAction> held = a.admin.take_held();
        close_confirm_dialog(w, a.admin);
        w.set_notice_text(QStringLiteral("Signed in as admin."));
        run_after_sign_in(w, std::move(held));
    });
}

void submit_setup(MainWindow& window,
    const StateParts<AdminParts>& handle,
    AdminParts& app,
    const std::string& first,
    const std::string& second)
{
    if (first != second) {
        show_error(window, "The two passwords are not the same.");
        return;
    }
    // Setting a password needs no old one, so over an existing password only a signed-in admin may do it.
    if (!admin_may_act(window, app, "Changing the admin password needs an admin.", QStringLiteral("change")))
        return;
    const auto work = [start = scratch_store(app), first] {
        core::AdminStore store = start;
        auto code = core::admin_password_set(store, first);
        return Derived{code.value.has_value(), store.record, code.value.value_or(std::string()), code.error};
    };
    start_dialog_job(window, handle, app, work, [](MainWindow& w, AdminParts& a, const Derived& made) {
        if (!made.ok) {
            show_error(w, made.error);
            return;
        }
        if (auto failed = store_record(a, made.record)) {
            show_error(w, *failed);
            return;
        }
        core::admin_unlock_now(a.admin.deadline, a.admin.now());
        a.settings.admin_prompted = true;
        save_current_settings(a.start, a.settings);
        show_password_states(w, a.admin, a.link);
        confirm_dialog(w, a.admin, QStringLiteral("recovery-show"), QString(), QString::fromStdString(made.code));
    });
}

/// A new password that proves the current one or a recovery code, `proof` (named by `proof_word` in a refusal):
/// both wait out the wrong tries, since either is guessed as a password is. `derive(store, proof, fresh)` runs on
/// the job and changes `store`; `taken(window, parts, made)` runs once the new record is written.
template <class Derive, class Taken>
void submit_proven_password(MainWindow& window,
    const StateParts<AdminParts>& handle,
    AdminParts& app,
    const std::string& proof,
    const std::string& fresh,
    const std::string& again,
    std::string_view proof_word,
    Derive derive,
    Taken taken)
{
    if (still_waiting(window, app))
        return;
    if (fresh != again) {
        show_error(window, "The two new passwords are not the same.");
        return;
    }
    const auto work = [start = scratch_store(app), proof, fresh, derive] {
        core::AdminStore store = start;
        Derived made = derive(store, proof, fresh);
        made.record = store.record;
        return made;
    };
    start_dialog_job(window, handle, app, work, [proof_word, taken](MainWindow& w, AdminParts& a, const Derived& made) {
        if (take_new_password(w, a, made, proof_word))
            taken(w, a, made);
    });
}

void submit_change(MainWindow& window,
    const StateParts<AdminParts>& handle,
    AdminParts& app,
    const std::string& current,
    const std::string& fresh,
    const std::string& again)
{
    const auto change = [](core::AdminStore& store, const std::string& proof, const std::string& password) {
        auto failed = core::admin_password_change(store, proof, password);
        return Derived{!failed, {}, {}, failed.value_or(std::string())};
    };
    const auto changed = [](MainWindow& w, AdminParts& a, const Derived&) {
        close_confirm_dialog(w, a.admin);
        w.set_notice_text(QStringLiteral("The admin password was changed."));
    };
    submit_proven_password(window, handle, app, current, fresh, again, "current", change, changed);
}

void submit_forgot(MainWindow& window,
    const StateParts<AdminParts>& handle,
    AdminParts& app,
    const std::string& code,
    const std::string& fresh,
    const std::string& again)
{
    const auto reset = [](core::AdminStore& store, const std::string& proof, const std::string& password) {
        auto made = core::admin_reset_with_recovery_code(store, proof, password);
        return Derived{made.value.has_value(), {}, made.value.value_or(std::string()), made.error};
    };
    const auto was_reset = [](MainWindow& w, AdminParts& a, const Derived& made) {
        core::admin_unlock_now(a.admin.deadline, a.admin.now());
        show_password_states(w, a.admin, a.link);
        confirm_dialog(w,
            a.admin,
            QStringLiteral("recovery-show"),
            QStringLiteral("Your password was reset. Here is a new recovery code."),
            QString::fromStdString(made.code));
    };
    submit_proven_password(window, handle, app, code, fresh, again, "recovery", reset, was_reset);
}

void submit_remove(MainWindow& window, AdminParts& app)
{
    if (!admin_may_act(window, app, "Removing the admin password needs an admin.", QStringLiteral("remove")))
        return;
    // A file that could not be deleted keeps the password in force, in memory as on disk.
    if (auto failed = core::admin_password_remove(app.admin.store)) {
        show_error(window, *failed);
        return;
    }
    app.admin.deadline.reset();
    show_password_states(window, app.admin, app.link);
    close_confirm_dialog(window, app.admin);
    window.set_notice_text(
        QStringLiteral("The admin password was removed. Anyone can change things until a new one is set."));
}

const QString link_made_opening = QStringLiteral("The Link \"");
const QString link_ready_end =
    QStringLiteral("\" is ready. Tell people the link password: on their Link page they pick "
                   "this Link, type it and press Join Link. You approve each one here.");
const QString link_needs_password_end =
    QStringLiteral("\" is made. Next, set a link password. Nobody can join until you do.");

/// When the Link page still shows the sentence of a made Link for the other password state, it now tells the
/// state that holds.
void keep_link_made_message_true(MainWindow& window, bool password_set)
{
    const QString shown = window.link_page_state().link_message();
    const QString& stale_end = password_set ? link_needs_password_end : link_ready_end;
    if (!shown.startsWith(link_made_opening) || !shown.endsWith(stale_end)
        || shown.size() < link_made_opening.size() + stale_end.size())
        return;
    const QString name =
        shown.mid(link_made_opening.size(), shown.size() - link_made_opening.size() - stale_end.size());
    window.link_page_state().set_link_message(link_made_message(name, password_set));
}

void submit_link_set(MainWindow& window, AdminParts& app, const std::string& first, const std::string& second)
{
    if (first != second) {
        show_error(window, "The two passwords are not the same.");
        return;
    }
    if (auto broken = core::check_link_password(first)) {
        show_error(window, *broken);
        return;
    }
    if (!admin_may_act(window, app, "Setting the link password needs an admin.", QStringLiteral("link-set")))
        return;
    if (app.link.link_password_path) {
        if (auto failed = core::link_password_save(*app.link.link_password_path, first)) {
            show_error(window, *failed);
            return;
        }
    }
    if (app.link.link_state)
        core::set_link_password(*app.link.link_state, first);
    show_password_states(window, app.admin, app.link);
    close_confirm_dialog(window, app.admin);
    keep_link_made_message_true(window, true);
    const bool in_group = app.link.link_state && core::group_snapshot(*app.link.link_state).group.has_value();
    window.set_notice_text(in_group
            ? QStringLiteral("The link password was saved. Tell it to the people who need to join your Link.")
            : QStringLiteral("The link password was saved. Now make a Link, or join one, on the Link page."));
}

void submit_link_remove(MainWindow& window, AdminParts& app)
{
    if (!admin_may_act(window, app, "Removing the link password needs an admin.", QStringLiteral("link-remove")))
        return;
    if (app.link.link_password_path) {
        if (auto failed = core::remove_link_password_file(*app.link.link_password_path)) {
            show_error(window, *failed);
            return;
        }
    }
    if (app.link.link_state)
        core::set_link_password(*app.link.link_state, std::nullopt);
    show_password_states(window, app.admin, app.link);
    close_confirm_dialog(window, app.admin);
    keep_link_made_message_true(window, false);
    window.set_notice_text(QStringLiteral("The link password was removed."));
}

void submit_share_pass(MainWindow& window,
    const StateParts<AdminParts>& handle,
    AdminParts& app,
    const std::string& first,
    const std::string& second)
{
    if (first != second) {
        show_error(window, "The two passwords are not the same.");
        return;
    }
    const SharingAccountMaker maker = app.admin.sharing_account_maker;
    if (!maker.check || !maker.create) {
        show_error(window, "Making the sharing account is not available in this program.");
        return;
    }
    if (auto broken = maker.check(first)) {
        show_error(window, *broken);
        return;
    }
    const std::uint64_t generation = app.admin.dialog_generation;
    window.set_dialog_busy(true);
    window.set_dialog_error_text(QString());
    const std::string account(sharing_account_name);
    const auto work = [create = maker.create, account, first] {
        return create(account, first).value_or(std::string());
    };
    const auto deliver = [generation, account, handle](MainWindow& w, const std::string& failure) {
        handle.run([&](AdminParts& a) {
            if (a.admin.dialog_generation != generation)
                return;
            w.set_dialog_busy(false);
            if (!failure.empty()) {
                show_error(w, failure);
                return;
            }
            close_confirm_dialog(w, a.admin);
            w.set_notice_text(QStringLiteral("The sharing account is ready. People sign in as \"%1\" with it.")
                                  .arg(QString::fromStdString(account)));
        });
    };
    run_admin_job(window, work, deliver);
}

} // namespace

void admin_password_dialog_submit(MainWindow& window, const StateParts<AdminParts>& handle, AdminParts& app)
{
    // One request at a time: a second press while a derivation runs would only queue another.
    if (window.dialog_busy())
        return;
    const QString mode = window.dialog_mode();
    const std::string one = window.dialog_entry1().toStdString();
    const std::string two = window.dialog_entry2().toStdString();
    const std::string three = window.dialog_entry3().toStdString();
    if (mode == QLatin1String("login"))
        submit_login(window, handle, app, one);
    else if (mode == QLatin1String("setup") || mode == QLatin1String("setup-first"))
        submit_setup(window, handle, app, one, two);
    else if (mode == QLatin1String("change"))
        submit_change(window, handle, app, one, two, three);
    else if (mode == QLatin1String("forgot"))
        submit_forgot(window, handle, app, one, two, three);
    else if (mode == QLatin1String("remove"))
        submit_remove(window, app);
    else if (mode == QLatin1String("link-set"))
        submit_link_set(window, app, one, two);
    else if (mode == QLatin1String("link-remove"))
        submit_link_remove(window, app);
    else if (mode == QLatin1String("share-pass"))
        submit_share_pass(window, handle, app, one, two);
    else
        close_confirm_dialog(window, app.admin);
}

QString link_made_message(const QString& name, bool password_set)
{
    return link_made_opening + name + (password_set ? link_ready_end : link_needs_password_end);
}

} // namespace lib
