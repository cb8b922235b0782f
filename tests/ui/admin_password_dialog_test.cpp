#include "admin_fixture.h"
#include "core/link/link_group_ops.h"
#include "core/link/link_password.h"
#include "core/store/settings_file.h"
#include "lib/admin/admin_password_submit.h"
#include "lib/window/job_runner.h"
#include "support/event_wait.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <atomic>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace
{

using ui_test::AdminTest;
using ui_test::settle;
using ui_test::wait_until;

using AdminPasswordDialog = AdminTest;

const QRegularExpression recovery_code_form(QStringLiteral("^[A-HJ-NP-Z2-9]{5}(-[A-HJ-NP-Z2-9]{5}){3}$"));

std::string read_password_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(AdminPasswordDialog, EveryModeFillsTheDialogFromItsTable)
{
    struct Case {
        const char* mode;
        const char* title;
        const char* ok;
        const char* second;
        const char* cancel;
        const char* label1;
        const char* label3;
        bool masked;
        int extra;
        int min_length;
        int lines;
    };
    const Case cases[] = {
        {"login", "Admin sign-in", "Sign in", "Forgot it?", "Cancel", "Admin password", "", true, 0, 6, 1},
        {"setup", "Set an admin password", "Set password", "", "Cancel", "New admin password", "", true, 1, 6, 3},
        {"setup-first",
            "Set an admin password?",
            "Set password",
            "Skip for now",
            "",
            "New admin password",
            "",
            true,
            1,
            6,
            3},
        {"change",
            "Change the admin password",
            "Change",
            "",
            "Cancel",
            "Current password",
            "Type the new one again",
            true,
            2,
            6,
            1},
        {"forgot",
            "Forgot the admin password?",
            "Reset password",
            "Use computer administrator",
            "Cancel",
            "Recovery code",
            "Type it again",
            false,
            2,
            6,
            3},
        {"recovery-show", "Your recovery code", "I have saved it", "", "", "", "", true, 0, 6, 3},
        {"remove", "Remove the admin password?", "Remove it", "", "Cancel", "", "", true, 0, 6, 2},
        {"link-set", "Link password", "Save", "", "Cancel", "Link password", "", true, 1, 8, 4},
        {"link-show", "Link password", "Close", "", "", "", "", true, 0, 8, 1},
        {"link-remove", "Remove the link password?", "Remove it", "", "Cancel", "", "", true, 0, 8, 2},
        {"share-pass",
            "Sharing account",
            "Make account",
            "",
            "Cancel",
            "Password for the sharing account",
            "",
            true,
            1,
            6,
            4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        window->set_dialog_entry1(QStringLiteral("left over"));
        window->set_dialog_error_text(QStringLiteral("old message"));
        window->set_dialog_busy(true);
        window->set_dialog_copied(true);
        lib::confirm_dialog(*window, app->admin, QLatin1String(c.mode), QString(), QStringLiteral("VALUE"));
        EXPECT_EQ(window->dialog_mode(), QLatin1String(c.mode));
        EXPECT_EQ(window->dialog_title(), QLatin1String(c.title));
        EXPECT_EQ(window->dialog_ok_text(), QLatin1String(c.ok));
        EXPECT_EQ(window->dialog_extra_text(), QLatin1String(c.second));
        EXPECT_EQ(window->dialog_cancel_text(), QLatin1String(c.cancel));
        EXPECT_EQ(window->dialog_label1(), QLatin1String(c.label1));
        EXPECT_EQ(window->dialog_label3(), QLatin1String(c.label3));
        EXPECT_EQ(window->dialog_first_masked(), c.masked);
        EXPECT_EQ(window->dialog_extra_entries(), c.extra);
        EXPECT_EQ(window->dialog_min_length(), c.min_length);
        EXPECT_EQ(window->dialog_text_lines(), c.lines);
        EXPECT_EQ(window->dialog_shown_value(), QStringLiteral("VALUE"));
        EXPECT_TRUE(window->dialog_entry1().isEmpty());
        EXPECT_TRUE(window->dialog_error_text().isEmpty());
        EXPECT_FALSE(window->dialog_busy());
        EXPECT_FALSE(window->dialog_copied());

        lib::confirm_dialog(*window, app->admin, QLatin1String(c.mode), QStringLiteral("Why."), QString());
        EXPECT_EQ(window->dialog_text_lines(), c.lines + 1) << "a reason is one more line";
        EXPECT_TRUE(window->dialog_text().startsWith(QStringLiteral("Why.\n")));
    }

    // An unknown mode word changes nothing.
    lib::confirm_dialog(*window, app->admin, QStringLiteral("LOGIN"), QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("share-pass"));
    EXPECT_EQ(window->dialog_text_lines(), 5);
}

TEST_F(AdminPasswordDialog, LineCountIgnoresAFinalBreak)
{
    struct Case {
        const char* text;
        int lines;
    };
    const Case cases[] = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\nb", 2}, {"\n", 1}, {"a\n\nb\n", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lib::dialog_text_line_count(QString::fromLatin1(c.text)), c.lines);
    }
}

TEST_F(AdminPasswordDialog, SetupRefusalsLeaveNothingSet)
{
    struct Case {
        const char* name;
        QString one;
        QString two;
        const char* message;
    };
    const Case cases[] = {
        {"entries differ",
            QStringLiteral("tulip-harbour-42"),
            QStringLiteral("tulip-harbour-43"),
            "The two passwords are not the same."},
        {"too short", QStringLiteral("abc"), QStringLiteral("abc"), "The admin password needs at least 6 characters."},
        {"ten thousand characters",
            QString(10000, QLatin1Char('q')),
            QString(10000, QLatin1Char('q')),
            "The admin password can be at most 64 characters."},
        {"commonly guessed",
            QStringLiteral("password"),
            QStringLiteral("password"),
            "That admin password is one of the most commonly guessed. Choose something else."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->invoke_admin_action(QStringLiteral("setup"));
        submit(c.one, c.two);
        EXPECT_EQ(window->dialog_error_text(), QLatin1String(c.message));
        EXPECT_EQ(window->dialog_mode(), QStringLiteral("setup"));
        EXPECT_FALSE(app->admin.store.record);
        EXPECT_FALSE(std::filesystem::exists(folder / "admin.json"));
    }
}

TEST_F(AdminPasswordDialog, SetupSignsInSavesTheAnswerAndShowsTheCodeOnce)
{
    window->invoke_admin_action(QStringLiteral("setup"));
    submit(QStringLiteral("tulip-harbour-42"), QStringLiteral("tulip-harbour-42"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("recovery-show"));
    EXPECT_EQ(window->dialog_text_lines(), 3) << "no reason above the code's text";
    const QString code = window->dialog_shown_value();
    EXPECT_TRUE(recovery_code_form.match(code).hasMatch()) << code.toStdString();
    EXPECT_TRUE(signed_in());
    EXPECT_EQ(window->admin_state(), 2);
    EXPECT_TRUE(app->settings.admin_prompted);
    EXPECT_NE(read_password_file(folder / "settings.json").find("\"admin_prompted\": true"), std::string::npos);

    const auto stored = core::admin_file_load(folder / "admin.json");
    ASSERT_TRUE(stored.record);
    EXPECT_EQ(stored.record, app->admin.store.record);
    EXPECT_TRUE(core::admin_password_matches(stored, "tulip-harbour-42"));
    EXPECT_TRUE(core::admin_recovery_code_matches(stored, code.toStdString()));
    EXPECT_EQ(read_password_file(folder / "admin.json").find(code.toStdString()), std::string::npos);
    struct stat info {
    };
    ASSERT_EQ(::stat((folder / "admin.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U);

    submit(); // "I have saved it"
    EXPECT_TRUE(window->dialog_mode().isEmpty());
    EXPECT_TRUE(window->dialog_shown_value().isEmpty()) << "the shown code goes with the dialog";
}

TEST_F(AdminPasswordDialog, ChangeChecksTheCurrentPasswordAndCountsOnlyThat)
{
    set_password();
    core::admin_unlock_now(app->admin.deadline);
    window->invoke_admin_action(QStringLiteral("change"));
    struct Case {
        const char* name;
        const char* current;
        const char* fresh;
        const char* again;
        const char* message;
        std::uint32_t tries;
    };
    const Case cases[] = {
        {"new entries differ",
            password,
            "river-stone-88",
            "river-stone-89",
            "The two new passwords are not the same.",
            0},
        {"current wrong",
            "nope-nope-1",
            "river-stone-88",
            "river-stone-88",
            "The current admin password is not right.",
            1},
        {"new one breaks a rule", password, "abc", "abc", "The admin password needs at least 6 characters.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        submit(QString::fromLatin1(c.current), QString::fromLatin1(c.fresh), QString::fromLatin1(c.again));
        EXPECT_EQ(window->dialog_error_text(), QLatin1String(c.message));
        EXPECT_EQ(window->dialog_mode(), QStringLiteral("change"));
        EXPECT_EQ(app->admin.wrong_tries, c.tries);
        EXPECT_TRUE(core::admin_password_matches(app->admin.store, password));
    }
    const auto deadline = app->admin.deadline;
    submit(QString::fromLatin1(password), QStringLiteral("river-stone-88"), QStringLiteral("river-stone-88"));
    EXPECT_TRUE(window->dialog_mode().isEmpty());
    EXPECT_EQ(window->notice_text(), QStringLiteral("The admin password was changed."));
    EXPECT_EQ(app->admin.wrong_tries, 0U);
    EXPECT_EQ(app->admin.deadline, deadline) << "a change leaves the sign-in as it was";
    EXPECT_TRUE(core::admin_password_matches(core::admin_file_load(folder / "admin.json"), "river-stone-88"));
}

TEST_F(AdminPasswordDialog, ForgotResetsWithTheCodeAsTypedAndGivesANewOne)
{
    const std::string code = set_password();
    window->invoke_admin_action(QStringLiteral("forgot"));
    submit(QStringLiteral("x"), QStringLiteral("river-stone-88"), QStringLiteral("river-stone-89"));
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("The two new passwords are not the same."));
    EXPECT_EQ(app->admin.wrong_tries, 0U);

    // Small letters, spaces and no dashes still match.
    QString typed = QString::fromStdString(code).toLower().remove(QLatin1Char('-'));
    typed.insert(5, QStringLiteral("  "));
    submit(typed, QStringLiteral("river-stone-88"), QStringLiteral("river-stone-88"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("recovery-show"));
    EXPECT_EQ(window->dialog_text().section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("Your password was reset. Here is a new recovery code."));
    const QString fresh = window->dialog_shown_value();
    EXPECT_TRUE(recovery_code_form.match(fresh).hasMatch());
    EXPECT_NE(fresh.toStdString(), code);
    EXPECT_TRUE(signed_in());
    EXPECT_EQ(window->admin_state(), 2);
    const auto stored = core::admin_file_load(folder / "admin.json");
    EXPECT_TRUE(core::admin_password_matches(stored, "river-stone-88"));
    EXPECT_FALSE(core::admin_recovery_code_matches(stored, code));
    EXPECT_TRUE(core::admin_recovery_code_matches(stored, fresh.toStdString()));
}

TEST_F(AdminPasswordDialog, RemoveWhileSignedInRemovesAndSignsOut)
{
    set_password();
    core::admin_unlock_now(app->admin.deadline);
    window->invoke_admin_action(QStringLiteral("remove"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("remove"));
    submit();
    EXPECT_TRUE(window->dialog_mode().isEmpty());
    EXPECT_EQ(window->notice_text(),
        QStringLiteral("The admin password was removed. Anyone can change things until a new one is set."));
    EXPECT_FALSE(app->admin.store.record);
    EXPECT_FALSE(app->admin.deadline);
    EXPECT_FALSE(std::filesystem::exists(folder / "admin.json"));
    EXPECT_EQ(window->admin_state(), 0);
}

TEST_F(AdminPasswordDialog, ChangingPromptsAskForTheSignInAgainWhenItRanOut)
{
    struct Case {
        const char* mode;
        const char* reason;
    };
    const Case cases[] = {
        {"remove", "Removing the admin password needs an admin."},
        {"link-set", "Setting the link password needs an admin."},
        {"link-remove", "Removing the link password needs an admin."},
        {"setup", "Changing the admin password needs an admin."},
    };
    core::set_link_password(*app->link.link_state, "old-link-secret");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        lib::close_confirm_dialog(*window, app->admin);
        app->admin.store.record.reset();
        set_password();
        // Opened while signed in; the sign-in then ran out with the prompt still open.
        app->admin.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
        lib::confirm_dialog(*window, app->admin, QLatin1String(c.mode), QString(), QString());
        const auto record = app->admin.store.record;
        submit(QStringLiteral("ocean-wind-777"), QStringLiteral("ocean-wind-777"));
        EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));
        EXPECT_TRUE(window->dialog_text().startsWith(QLatin1String(c.reason)));
        EXPECT_EQ(app->admin.store.record, record);
        EXPECT_EQ(core::get_link_password(*app->link.link_state), std::optional<std::string>("old-link-secret"));
        EXPECT_FALSE(std::filesystem::exists(folder / "link-password.json"));
    }
    // After signing in, the command behind the last prompt asks again; "setup" over a password becomes "change".
    submit(QString::fromLatin1(password));
    EXPECT_TRUE(wait_until([&] {
        return window->dialog_mode() == QLatin1String("change");
    }));
}

TEST_F(AdminPasswordDialog, FailedRemovalKeepsThePassword)
{
    set_password();
    core::admin_unlock_now(app->admin.deadline);
    // A folder in the file's place cannot be removed as a file.
    std::filesystem::remove(folder / "admin.json");
    std::filesystem::create_directories(folder / "admin.json" / "inside");
    lib::confirm_dialog(*window, app->admin, QStringLiteral("remove"), QString(), QString());
    submit();
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("Could not remove the admin password file."));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("remove"));
    EXPECT_TRUE(app->admin.store.record);
    EXPECT_TRUE(signed_in());
}

TEST_F(AdminPasswordDialog, FailedLinkPasswordRemovalKeepsItSetAndSaysSo)
{
    set_password();
    core::admin_unlock_now(app->admin.deadline);
    core::set_link_password(*app->link.link_state, std::string("harbour-lights"));
    // A folder in the file's place cannot be removed as a file; a restart would read the password again.
    std::filesystem::create_directories(folder / "link-password.json" / "inside");
    window->invoke_admin_action(QStringLiteral("link-remove"));
    window->set_notice_text(QStringLiteral("earlier notice"));
    submit();
    EXPECT_EQ(window->dialog_error_text(),
        QStringLiteral("Could not remove the link password file. The link password is still set."));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("link-remove"));
    EXPECT_EQ(window->notice_text(), QStringLiteral("earlier notice")) << "no notice of a removal";
    EXPECT_EQ(core::get_link_password(*app->link.link_state), std::optional<std::string>("harbour-lights"));
}

TEST_F(AdminPasswordDialog, FailedAdminFileWriteLeavesTheOldPasswordInForce)
{
    set_password();
    core::admin_unlock_now(app->admin.deadline);
    std::filesystem::remove(folder / "admin.json");
    std::filesystem::create_directories(folder / "admin.json" / "inside");
    window->invoke_admin_action(QStringLiteral("change"));
    submit(QString::fromLatin1(password), QStringLiteral("river-stone-88"), QStringLiteral("river-stone-88"));
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("Could not save the admin password."));
    EXPECT_TRUE(core::admin_password_matches(app->admin.store, password));
    EXPECT_FALSE(core::admin_password_matches(app->admin.store, "river-stone-88"));
}

TEST_F(AdminPasswordDialog, LinkPasswordSetAndRemove)
{
    struct Case {
        const char* name;
        const char* one;
        const char* two;
        const char* message;
    };
    const Case refusals[] = {
        {"entries differ", "harbour-lights", "harbour-light", "The two passwords are not the same."},
        {"seven characters", "harbour", "harbour", "The link password needs at least 8 characters."},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        window->invoke_admin_action(QStringLiteral("link-set"));
        submit(QString::fromLatin1(c.one), QString::fromLatin1(c.two));
        EXPECT_EQ(window->dialog_error_text(), QLatin1String(c.message));
        EXPECT_FALSE(core::get_link_password(*app->link.link_state));
        EXPECT_FALSE(window->link_password_set());
    }

    submit(QStringLiteral("harbour-lights"), QStringLiteral("harbour-lights"));
    EXPECT_TRUE(window->dialog_mode().isEmpty());
    EXPECT_EQ(window->notice_text(),
        QStringLiteral("The link password was saved. Now make a Link, or join one, on the Link page."));
    EXPECT_TRUE(window->link_password_set());
    EXPECT_EQ(window->link_password_text(),
        QStringLiteral("Set. A new computer needs it to join, and it is never sent over the network.\nOnly an admin "
                       "can change, show or remove it."));
    EXPECT_EQ(core::link_password_load(folder / "link-password.json"), std::optional<std::string>("harbour-lights"));

    window->invoke_admin_action(QStringLiteral("link-show"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("link-show"));
    EXPECT_EQ(window->dialog_shown_value(), QStringLiteral("harbour-lights"));
    submit();
    EXPECT_TRUE(window->dialog_shown_value().isEmpty());

    ASSERT_FALSE(core::create_group(*app->link.link_state, "Home"));
    window->invoke_admin_action(QStringLiteral("link-set"));
    submit(QStringLiteral("harbour-lights-2"), QStringLiteral("harbour-lights-2"));
    EXPECT_EQ(window->notice_text(),
        QStringLiteral("The link password was saved. Tell it to the people who need to join your Link."));

    window->invoke_admin_action(QStringLiteral("link-remove"));
    submit();
    EXPECT_EQ(window->notice_text(), QStringLiteral("The link password was removed."));
    EXPECT_FALSE(window->link_password_set());
    EXPECT_FALSE(core::get_link_password(*app->link.link_state));
    EXPECT_FALSE(std::filesystem::exists(folder / "link-password.json"));

    window->set_notice_text(QString());
    window->invoke_admin_action(QStringLiteral("link-show"));
    EXPECT_TRUE(window->dialog_mode().isEmpty());
    EXPECT_EQ(window->notice_text(), QStringLiteral("No link password is set yet."));
}

TEST_F(AdminPasswordDialog, LinkPasswordThatCannotBeSavedIsNotTaken)
{
    // A folder in the file's place cannot be replaced by the file.
    app->link.link_password_path = folder / "taken";
    std::filesystem::create_directories(folder / "taken" / "inside");
    window->invoke_admin_action(QStringLiteral("link-set"));
    submit(QStringLiteral("harbour-lights"), QStringLiteral("harbour-lights"));
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("Could not save the link password."));
    EXPECT_FALSE(core::get_link_password(*app->link.link_state));

    // Without a data folder the password holds for the run only.
    app->link.link_password_path.reset();
    submit(QStringLiteral("harbour-lights"), QStringLiteral("harbour-lights"));
    EXPECT_EQ(core::get_link_password(*app->link.link_state), std::optional<std::string>("harbour-lights"));
}

TEST_F(AdminPasswordDialog, NewRecoveryCodeReplacesTheOldOne)
{
    const std::string old_code = set_password();
    core::admin_unlock_now(app->admin.deadline);
    window->invoke_admin_action(QStringLiteral("recovery"));
    ASSERT_TRUE(wait_until([&] {
        return window->dialog_mode() == QLatin1String("recovery-show");
    }));
    EXPECT_TRUE(window->dialog_text().startsWith(QStringLiteral("The old recovery code no longer works.\n")));
    const std::string fresh = window->dialog_shown_value().toStdString();
    const auto stored = core::admin_file_load(folder / "admin.json");
    EXPECT_FALSE(core::admin_recovery_code_matches(stored, old_code));
    EXPECT_TRUE(core::admin_recovery_code_matches(stored, fresh));
    EXPECT_TRUE(core::admin_password_matches(stored, password));
}

TEST_F(AdminPasswordDialog, SharingAccountPassword)
{
    struct Made {
        std::string account;
        std::string password;
    };
    auto made = std::make_shared<std::vector<Made>>();
    auto failure = std::make_shared<std::optional<std::string>>();
    app->admin.sharing_account_maker = lib::SharingAccountMaker{
        [](std::string_view text) -> std::optional<std::string> {
            if (text.size() < 6)
                return std::string("Use at least 6 characters.");
            return std::nullopt;
        },
        [made, failure](const std::string& account, const std::string& text) {
            made->push_back({account, text});
            return *failure;
        },
    };
    lib::confirm_dialog(*window, app->admin, QStringLiteral("share-pass"), QString(), QString());
    submit(QStringLiteral("abcdefg"), QStringLiteral("abcdefh"));
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("The two passwords are not the same."));
    submit(QStringLiteral("abc"), QStringLiteral("abc"));
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("Use at least 6 characters."));
    EXPECT_TRUE(made->empty());

    *failure = "Windows refused the change.";
    submit(QStringLiteral("share-me-9"), QStringLiteral("share-me-9"));
    EXPECT_EQ(window->dialog_error_text(), QStringLiteral("Windows refused the change."));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("share-pass"));

    failure->reset();
    submit(QStringLiteral("share-me-9"), QStringLiteral("share-me-9"));
    EXPECT_TRUE(window->dialog_mode().isEmpty());
    EXPECT_EQ(window->notice_text(),
        QStringLiteral("The sharing account is ready. People sign in as \"zorvikshare\" with it."));
    ASSERT_EQ(made->size(), 2U);
    EXPECT_EQ(made->back().account, "zorvikshare");
    EXPECT_EQ(made->back().password, "share-me-9");
}

TEST_F(AdminPasswordDialog, ClosingModesAndUnknownWords)
{
    struct Case {
        const char* mode;
    };
    const Case cases[] = {{"recovery-show"}, {"link-show"}, {"LOGIN"}, {"no-such-mode"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        lib::confirm_dialog(*window,
            app->admin,
            QStringLiteral("link-show"),
            QString(),
            QStringLiteral("secret-value"));
        window->set_dialog_mode(QLatin1String(c.mode));
        submit();
        EXPECT_TRUE(window->dialog_mode().isEmpty());
        EXPECT_TRUE(window->dialog_shown_value().isEmpty());
    }
}

TEST_F(AdminPasswordDialog, SkipForNowRecordsTheAnswer)
{
    lib::confirm_dialog(*window, app->admin, QStringLiteral("setup-first"), QString(), QString());
    window->invoke_dialog_second_pressed();
    EXPECT_TRUE(window->dialog_mode().isEmpty());
    EXPECT_EQ(window->notice_text(), QStringLiteral("You can set an admin password later from Admin in the top bar."));
    EXPECT_TRUE(app->settings.admin_prompted);
    EXPECT_TRUE(core::settings_load(core::settings_path(folder)).admin_prompted);
}

TEST_F(AdminPasswordDialog, SetupCancelledMidJobWritesNothing)
{
    lib::JobRunner jobs;
    lib::install_job_runner(jobs);
    window->invoke_admin_action(QStringLiteral("setup"));
    window->set_dialog_entry1(QStringLiteral("tulip-harbour-42"));
    window->set_dialog_entry2(QStringLiteral("tulip-harbour-42"));
    window->invoke_dialog_first_pressed();
    EXPECT_TRUE(window->dialog_busy());
    window->invoke_dialog_closed();
    // Once the job has ended and what it posted has run, its late result has had its say.
    ASSERT_TRUE(test::wait_until([&] {
        return jobs.active_count() == 0;
    }));
    ASSERT_TRUE(test::drain_posted_events());
    EXPECT_FALSE(app->admin.store.record);
    EXPECT_FALSE(std::filesystem::exists(folder / "admin.json"));
    EXPECT_TRUE(window->dialog_mode().isEmpty());
    EXPECT_EQ(window->admin_state(), 0);
}

TEST_F(AdminPasswordDialog, SetupCommandWhenAPasswordExists)
{
    set_password();
    window->invoke_admin_action(QStringLiteral("setup"));
    EXPECT_TRUE(window->dialog_mode().isEmpty());
    EXPECT_EQ(window->notice_text(), QStringLiteral("An admin password is already set."));
    window->invoke_admin_action(QStringLiteral("no-such-word"));
    EXPECT_TRUE(window->dialog_mode().isEmpty());
}

} // namespace

namespace
{

TEST_F(AdminPasswordDialog, SharingAccountResultAfterCancelLeavesTheNewerDialogAlone)
{
    lib::JobRunner jobs;
    lib::install_job_runner(jobs);
    auto release = std::make_shared<std::atomic<bool>>(false);
    // Let go on every way out, so a failed check ends this test instead of leaving the runner's join waiting.
    const auto let_go = qScopeGuard([release] {
        release->store(true);
    });
    app->admin.sharing_account_maker = lib::SharingAccountMaker{
        [](std::string_view) -> std::optional<std::string> {
            return std::nullopt;
        },
        [release](const std::string&, const std::string&) -> std::optional<std::string> {
            while (!release->load())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return std::nullopt;
        },
    };
    lib::confirm_dialog(*window, app->admin, QStringLiteral("share-pass"), QString(), QString());
    window->set_dialog_entry1(QStringLiteral("share-me-9"));
    window->set_dialog_entry2(QStringLiteral("share-me-9"));
    window->invoke_dialog_first_pressed();
    EXPECT_TRUE(window->dialog_busy());
    window->invoke_dialog_closed();
    window->invoke_admin_action(QStringLiteral("forgot"));
    window->set_notice_text(QStringLiteral("earlier notice"));
    release->store(true);
    // Once the account job has ended and what it posted has run, its late result has had its say.
    ASSERT_TRUE(test::wait_until([&] {
        return jobs.active_count() == 0;
    }));
    ASSERT_TRUE(test::drain_posted_events());
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("forgot"));
    EXPECT_EQ(window->notice_text(), QStringLiteral("earlier notice")) << "the late result announces nothing";
}

} // namespace
