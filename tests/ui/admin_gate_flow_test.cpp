#include "admin_fixture.h"
#include "core/admin/wrong_tries.h"
#include "core/system/elevation.h"
#include "lib/app/state_parts.h"
#include "lib/window/job_runner.h"
#include "support/event_wait.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <QTimer>

namespace
{

using ui_test::AdminTest;
using ui_test::settle;
using ui_test::wait_until;

using AdminGateFlow = AdminTest;

TEST_F(AdminGateFlow, RefusedActionOpensSignInAndRunsOnceFiftyMillisecondsAfterTheRightPassword)
{
    set_password();
    install_protected_handler();

    window->invoke_printer_removed(QStringLiteral("Office"));
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));
    EXPECT_EQ(window->dialog_title(), QStringLiteral("Admin sign-in"));
    EXPECT_EQ(window->dialog_text(), QStringLiteral("Removing a printer needs an admin.\nSign in and it carries on."));
    EXPECT_EQ(window->dialog_text_lines(), 2);
    EXPECT_EQ(window->dialog_ok_text(), QStringLiteral("Sign in"));
    EXPECT_EQ(window->dialog_extra_text(), QStringLiteral("Forgot it?"));
    EXPECT_EQ(window->dialog_cancel_text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(item("admin_dialog_slot")->property("active").toBool());

    window->set_dialog_entry1(QString::fromLatin1(password));
    window->invoke_dialog_first_pressed();
    ASSERT_TRUE(wait_until([&] {
        return window->dialog_mode().isEmpty();
    }));
    QElapsedTimer since_close;
    since_close.start();
    EXPECT_EQ(window->notice_text(), QStringLiteral("Signed in as admin."));
    EXPECT_EQ(window->admin_state(), 2);
    EXPECT_TRUE(removed.empty()) << "the held action waits for its timer";
    ASSERT_TRUE(wait_until([&] {
        return !removed.empty();
    }));
    EXPECT_GE(since_close.elapsed(), 40);
    settle(150);
    EXPECT_EQ(removed, std::vector<QString>{QStringLiteral("Office")}) << "runs exactly once, with its own argument";
    EXPECT_FALSE(app->admin.take_held()) << "the slot is empty after the run";
}

TEST_F(AdminGateFlow, GateDecisionsByPasswordAndDeadline)
{
    struct Case {
        const char* name;
        bool password_set;
        std::optional<std::chrono::milliseconds> left; // none: signed out
        bool runs;
    };
    const Case cases[] = {
        {"no admin password: runs, deadline untouched", false, std::nullopt, true},
        {"signed in with a second left: runs", true, std::chrono::milliseconds(1000), true},
        {"deadline already passed: refused", true, std::chrono::milliseconds(-1), false},
        {"signed out: refused", true, std::nullopt, false},
    };
    install_protected_handler();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removed.clear();
        lib::close_confirm_dialog(*window, app->admin);
        app->admin.store.record.reset();
        if (c.password_set)
            set_password();
        const auto now = std::chrono::steady_clock::now();
        app->admin.deadline = c.left ? core::AdminDeadline(now + *c.left) : std::nullopt;
        const core::AdminDeadline before = app->admin.deadline;

        window->invoke_printer_removed(QStringLiteral("P"));
        EXPECT_EQ(removed.size(), c.runs ? 1U : 0U);
        EXPECT_EQ(window->dialog_mode(), c.runs ? QString() : QStringLiteral("login"));
        if (!c.password_set) {
            EXPECT_EQ(app->admin.deadline, before);
        } else if (c.runs) {
            ASSERT_TRUE(app->admin.deadline);
            EXPECT_GE(*app->admin.deadline, now + std::chrono::seconds(899));
        } else {
            EXPECT_EQ(app->admin.deadline, before) << "a refusal neither extends nor clears the deadline";
        }
    }
}

TEST_F(AdminGateFlow, OnlyTheLaterOfTwoRefusedActionsRuns)
{
    set_password();
    install_protected_handler();
    window->invoke_printer_removed(QStringLiteral("First"));
    window->invoke_printer_removed(QStringLiteral("Second"));
    submit(QString::fromLatin1(password));
    ASSERT_TRUE(wait_until([&] {
        return !removed.empty();
    }));
    settle(100);
    EXPECT_EQ(removed, std::vector<QString>{QStringLiteral("Second")});
}

TEST_F(AdminGateFlow, WaysOutOfTheSignInThatDropTheHeldAction)
{
    struct Case {
        const char* name;
        bool cancel_first;
    };
    const Case cases[] = {
        {"cancel, then the plain sign-in", true},
        {"the plain sign-in over the open dialog", false},
    };
    install_protected_handler();
    set_password();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removed.clear();
        app->admin.deadline.reset();
        window->invoke_printer_removed(QStringLiteral("Office"));
        if (c.cancel_first) {
            window->invoke_dialog_closed();
            EXPECT_TRUE(window->dialog_mode().isEmpty());
        }
        window->invoke_admin_action(QStringLiteral("signin"));
        EXPECT_EQ(window->dialog_text(), QStringLiteral("Sign in and it carries on."));
        submit(QString::fromLatin1(password));
        EXPECT_TRUE(signed_in());
        settle(150);
        EXPECT_TRUE(removed.empty());
    }
}

TEST_F(AdminGateFlow, ForgotItKeepsTheHeldActionUntilTheRecoveryCodeIsSaved)
{
    const std::string code = set_password();
    install_protected_handler();
    window->invoke_printer_removed(QStringLiteral("Office"));
    window->invoke_dialog_second_pressed();
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("forgot"));
    submit(QString::fromStdString(code), QStringLiteral("new-lantern-9"), QStringLiteral("new-lantern-9"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("recovery-show"));
    EXPECT_TRUE(signed_in());
    submit();
    EXPECT_TRUE(window->dialog_mode().isEmpty());
    settle(150);
    EXPECT_TRUE(removed.empty()) << "closing after the reset drops the held action";
}

TEST_F(AdminGateFlow, WindowClosedBeforeTheTimerRunsNothing)
{
    set_password();
    install_protected_handler();
    window->invoke_printer_removed(QStringLiteral("Office"));
    submit(QString::fromLatin1(password));
    ASSERT_TRUE(window->dialog_mode().isEmpty());
    window.reset();
    settle(150);
    EXPECT_TRUE(removed.empty());
}

TEST_F(AdminGateFlow, ProtectedAdminCommandsReopenTheirDialogAfterSignIn)
{
    struct Case {
        const char* word;
        const char* reason;
        const char* opens; // mode, or empty when the command only writes the notice
        const char* notice;
    };
    const Case cases[] = {
        {"change", "Changing the admin password needs an admin.", "change", ""},
        {"remove", "Removing the admin password needs an admin.", "remove", ""},
        {"recovery", "Making a new recovery code needs an admin.", "recovery-show", ""},
        {"link-set", "Setting the link password needs an admin.", "link-set", ""},
        {"link-show", "Showing the link password needs an admin.", "", "No link password is set yet."},
        {"link-remove", "Removing the link password needs an admin.", "link-remove", ""},
    };
    set_password();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        lib::close_confirm_dialog(*window, app->admin);
        window->set_notice_text(QString());
        app->admin.deadline.reset();
        window->invoke_admin_action(QString::fromLatin1(c.word));
        EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));
        EXPECT_TRUE(window->dialog_text().startsWith(QString::fromLatin1(c.reason) + QLatin1Char('\n')));
        submit(QString::fromLatin1(password));
        ASSERT_TRUE(wait_until([&] {
            return window->dialog_mode() == QLatin1String(c.opens)
                && (c.notice[0] == '\0' || window->notice_text() == QLatin1String(c.notice));
        })) << window->dialog_mode().toStdString()
            << " / " << window->notice_text().toStdString();
    }
}

TEST_F(AdminGateFlow, WithoutAnAdminPasswordProtectedCommandsActAtOnce)
{
    window->invoke_admin_action(QStringLiteral("change"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("change"));
    window->invoke_admin_action(QStringLiteral("link-set"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("link-set"));
    EXPECT_FALSE(app->admin.deadline);
}

TEST_F(AdminGateFlow, ThreeWrongPasswordsThenDoublingWaits)
{
    set_password();
    install_protected_handler();
    window->invoke_printer_removed(QStringLiteral("Office"));
    for (int i = 0; i < 3; ++i) {
        submit(QStringLiteral("not it"));
        EXPECT_EQ(window->dialog_error_text(), QStringLiteral("That password is not right."));
        EXPECT_TRUE(window->dialog_entry1().isEmpty()) << "a wrong password is emptied";
    }
    submit(QString::fromLatin1(password));
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("Too many wrong tries. Wait 5 seconds and try again."));
    EXPECT_FALSE(signed_in()) << "while waiting not even the right password is looked at";

    struct Step {
        std::chrono::seconds back;
        const char* then;
    };
    // Each wait, once over, allows one more wrong try, after which the wait doubles.
    const Step steps[] = {
        {std::chrono::seconds(5), "Too many wrong tries. Wait 10 seconds and try again."},
        {std::chrono::seconds(10), "Too many wrong tries. Wait 20 seconds and try again."},
        {std::chrono::seconds(20), "Too many wrong tries. Wait 40 seconds and try again."},
        {std::chrono::seconds(40), "Too many wrong tries. Wait 80 seconds and try again."},
        {std::chrono::seconds(80), "Too many wrong tries. Wait 160 seconds and try again."},
        {std::chrono::seconds(160), "Too many wrong tries. Wait 300 seconds and try again."},
        {std::chrono::seconds(300), "Too many wrong tries. Wait 300 seconds and try again."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.then);
        *app->admin.last_wrong_try -= step.back;
        submit(QStringLiteral("still not it"));
        EXPECT_EQ(window->dialog_error_text(), QStringLiteral("That password is not right."));
        submit(QStringLiteral("again"));
        EXPECT_EQ(window->dialog_error_text(), QLatin1String(step.then));
    }

    // Part of a wait gone: the whole seconds left are shown.
    *app->admin.last_wrong_try -= std::chrono::seconds(120);
    submit(QStringLiteral("again"));
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("Too many wrong tries. Wait 180 seconds and try again."));

    // The right password once the wait is over signs in, forgets the count and runs the held action.
    *app->admin.last_wrong_try -= std::chrono::seconds(300);
    submit(QString::fromLatin1(password));
    EXPECT_TRUE(signed_in());
    EXPECT_EQ(app->admin.wrong_tries, 0U);
    EXPECT_FALSE(app->admin.last_wrong_try);
    EXPECT_TRUE(wait_until([&] {
        return removed.size() == 1;
    }));
}

TEST_F(AdminGateFlow, RecoveryCodeTriesShareTheWrongTryWait)
{
    set_password();
    window->invoke_admin_action(QStringLiteral("forgot"));
    for (int i = 0; i < 3; ++i) {
        submit(QStringLiteral("AAAAA-BBBBB-CCCCC-DDDDD"),
            QStringLiteral("new-lantern-9"),
            QStringLiteral("new-lantern-9"));
        EXPECT_EQ(window->dialog_error_text(), QStringLiteral("That recovery code is not right."));
    }
    submit(QStringLiteral("AAAAA-BBBBB-CCCCC-DDDDD"), QStringLiteral("new-lantern-9"), QStringLiteral("new-lantern-9"));
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("Too many wrong tries. Wait 5 seconds and try again."));

    // The same count guards the sign-in.
    window->invoke_admin_action(QStringLiteral("signin"));
    submit(QString::fromLatin1(password));
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("Too many wrong tries. Wait 5 seconds and try again."));
}

TEST_F(AdminGateFlow, HostileSignInsAreRefusedPlainly)
{
    struct Case {
        const char* name;
        QString typed;
    };
    const Case cases[] = {
        {"ten thousand characters", QString(10000, QLatin1Char('x'))},
        {"ten thousand non-Latin characters", QString(10000, QChar(0x4e2d))},
        {"control characters and a NUL", QStringLiteral("tulip\x01harbour\n42") + QChar(0) + QStringLiteral("x")},
        {"empty", QString()},
    };
    set_password();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->admin.wrong_tries = 0;
        app->admin.last_wrong_try.reset();
        window->invoke_admin_action(QStringLiteral("signin"));
        submit(c.typed);
        EXPECT_EQ(window->dialog_error_text(), QStringLiteral("That password is not right."));
        EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));
        EXPECT_FALSE(signed_in());
    }
}

TEST_F(AdminGateFlow, CancelWhileTheDerivationRunsLeavesTheNewerDialogAlone)
{
    lib::JobRunner jobs;
    lib::install_job_runner(jobs);
    set_password();
    install_protected_handler();
    window->invoke_printer_removed(QStringLiteral("Office"));
    window->set_dialog_entry1(QString::fromLatin1(password));
    window->invoke_dialog_first_pressed();
    EXPECT_TRUE(window->dialog_busy());
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));

    // A second press while the job runs starts nothing more.
    window->invoke_dialog_first_pressed();

    window->invoke_dialog_closed();
    window->invoke_admin_action(QStringLiteral("setup")); // a password exists: only a notice
    window->invoke_admin_action(QStringLiteral("forgot"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("forgot"));
    // Once the derivation has ended and what it posted has run, its late result has had its say.
    ASSERT_TRUE(test::wait_until([&] {
        return jobs.active_count() == 0;
    }));
    ASSERT_TRUE(test::drain_posted_events());
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("forgot")) << "the late result must not close the newer dialog";
    EXPECT_FALSE(window->dialog_busy());
    EXPECT_EQ(window->notice_text(), QStringLiteral("An admin password is already set."))
        << "the late result leaves the newer notice";
    EXPECT_FALSE(signed_in());
    EXPECT_TRUE(removed.empty());
}

TEST_F(AdminGateFlow, LockEndsTheSignInAndTheNextActionAsksAgain)
{
    struct Case {
        const char* name;
        bool password_set;
        int state_after;
    };
    const Case cases[] = {
        {"signed in", true, 1},
        {"no admin password", false, 0},
    };
    install_protected_handler();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::close_confirm_dialog(*window, app->admin);
        app->admin.store.record.reset();
        if (c.password_set)
            set_password();
        core::admin_unlock_now(app->admin.deadline);
        app->admin.wrong_tries = 2;
        window->invoke_admin_action(QStringLiteral("lock"));
        EXPECT_EQ(window->admin_state(), c.state_after);
        EXPECT_EQ(window->notice_text(), QStringLiteral("Locked. You are viewing only until an admin signs in."));
        EXPECT_EQ(app->admin.wrong_tries, 2U) << "the lock forgets no wrong try";
        EXPECT_TRUE(window->dialog_mode().isEmpty());
        removed.clear();
        window->invoke_printer_removed(QStringLiteral("P"));
        EXPECT_EQ(removed.empty(), c.password_set);
    }
}

TEST_F(AdminGateFlow, StateLineFollowsTheDeadlineWithoutAnyOtherEvent)
{
    QTimer* tick = nullptr;
    for (const auto& timer : app->timers)
        if (timer->objectName() == QLatin1String("admin_status_timer"))
            tick = timer.get();
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->interval(), 5000);
    EXPECT_FALSE(tick->isSingleShot());

    set_password();
    app->admin.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    lib::show_password_states(*window, *app);
    EXPECT_EQ(window->admin_state(), 2);
    EXPECT_EQ(window->admin_state_text(),
        QStringLiteral("Set, and you are signed in as admin. It locks itself 15 minutes after\nyou last did something, "
                       "or press Lock now."));
    tick->setInterval(50); // the same body, sooner
    EXPECT_TRUE(wait_until([&] {
        return window->admin_state() == 1;
    }));
    EXPECT_EQ(window->admin_state_text(),
        QStringLiteral(
            "Set. You are viewing only: you can look around and run the checks.\nSign in to change things."));
    EXPECT_TRUE(app->admin.deadline) << "an expired deadline is only shown, not cleared";

    app->admin.store.record.reset();
    core::admin_unlock_now(app->admin.deadline);
    lib::show_password_states(*window, *app);
    EXPECT_EQ(window->admin_state(), 0) << "no password is state 0 whatever deadline remains";
}

TEST_F(AdminGateFlow, ComputerAdministratorCheckOutcomes)
{
    struct Case {
        const char* name;
        std::optional<int> exit_code; // none: no pkexec on this computer
        const char* mode_after;
        const char* message;
    };
    const std::string no_window(core::no_password_window_text);
    const Case cases[] = {
        {"refused", 126, "forgot", "That sign-in was cancelled, or this is not a computer administrator."},
        {"not an administrator", 1, "forgot", "That sign-in was cancelled, or this is not a computer administrator."},
        {"no password window", std::nullopt, "forgot", no_window.c_str()},
        {"approved", 0, "setup", ""},
    };
    install_protected_handler();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        std::optional<test::ScopedEnv> no_path;
        if (c.exit_code)
            standins.set_answer("pkexec", test::StandinAnswer{"", "", *c.exit_code});
        else
            no_path.emplace("PATH", (standins.folder() / "empty").string());
        lib::close_confirm_dialog(*window, app->admin);
        app->admin.store.record.reset();
        set_password();
        app->admin.wrong_tries = 4;
        core::count_wrong_try(app->admin.wrong_tries, app->admin.last_wrong_try);
        removed.clear();
        window->invoke_printer_removed(QStringLiteral("Office"));
        window->invoke_dialog_second_pressed(); // "Forgot it?"
        window->invoke_dialog_second_pressed(); // "Use computer administrator"
        EXPECT_TRUE(window->dialog_busy());
        ASSERT_TRUE(wait_until([&] {
            return !window->dialog_busy();
        }));
        EXPECT_EQ(window->dialog_mode(), QLatin1String(c.mode_after));
        EXPECT_EQ(window->dialog_error_text(), QString::fromUtf8(c.message));
        const bool approved = c.exit_code == 0;
        EXPECT_EQ(app->admin.store.record.has_value(), !approved);
        EXPECT_EQ(std::filesystem::exists(folder / "admin.json"), !approved);
        if (c.exit_code) {
            const auto calls = standins.calls("pkexec");
            ASSERT_EQ(calls.size(), 1U);
            EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"/bin/sh", "-c", "exit 0"}));
        }
        if (approved) {
            EXPECT_EQ(window->dialog_text(),
                QStringLiteral("Confirmed as an administrator. Choose a new admin password.\n")
                    + QStringLiteral("With an admin password, anyone can still look around and run the\nchecks, "
                                     "but only an admin can change things. You will be\nshown a recovery code in "
                                     "case you forget it."));
            EXPECT_EQ(app->admin.wrong_tries, 0U);
            EXPECT_FALSE(app->admin.last_wrong_try);
            EXPECT_EQ(window->admin_state(), 0);
            // The held action survived the move to "setup"; a new password signs in but does not run it.
            submit(QStringLiteral("new-lantern-9"), QStringLiteral("new-lantern-9"));
            EXPECT_EQ(window->dialog_mode(), QStringLiteral("recovery-show"));
            submit();
            settle(100);
            EXPECT_TRUE(removed.empty());
        }
    }
}

TEST_F(AdminGateFlow, CheckResultsForNoRunningCheckOrAGoneDialogResetNothing)
{
    set_password();
    window->invoke_admin_action(QStringLiteral("forgot"));
    lib::AdminParts parts{app->admin, app->link, app->settings, app->start, app->timers};
    lib::finish_admin_reset_check(*window, parts, true, QString());
    EXPECT_TRUE(app->admin.store.record) << "raised without a check";
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("forgot"));

    lib::JobRunner jobs;
    lib::install_job_runner(jobs);
    test::Standins standins;
    test::StandinAnswer held;
    held.hold = true;
    standins.set_answer("pkexec", held);
    window->invoke_dialog_second_pressed();
    ASSERT_TRUE(standins.wait_for_call("pkexec", 1));
    window->invoke_dialog_second_pressed(); // busy: no second check
    window->invoke_dialog_closed();
    window->invoke_admin_action(QStringLiteral("forgot"));
    standins.release("pkexec", 1);
    ASSERT_TRUE(standins.wait_for_finished_calls("pkexec", 1));
    // Once the check's job has ended and what it posted has run, its late approval has had its say.
    ASSERT_TRUE(test::wait_until([&] {
        return jobs.active_count() == 0;
    }));
    ASSERT_TRUE(test::drain_posted_events());
    EXPECT_TRUE(app->admin.store.record) << "the cancelled dialog's approval came too late";
    EXPECT_TRUE(std::filesystem::exists(folder / "admin.json"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("forgot"));
    EXPECT_TRUE(window->dialog_error_text().isEmpty());
    EXPECT_EQ(standins.calls("pkexec").size(), 1U);
}

} // namespace
