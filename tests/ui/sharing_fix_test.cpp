#include "admin_fixture.h"
#include "lib/app/sharing_wiring.h"
#include "lib/sharing/sharing_checks.h"
#include "lib/sharing/sharing_fix.h"

namespace
{

using SharingFixGate = ui_test::AdminTest;

TEST_F(SharingFixGate, AsksForTheAdminWithItsOwnSentence)
{
    struct Case {
        const char* name;
        bool password_set;
        const char* dialog_text; // empty: the fix goes on at once
    } const cases[] = {
        {"no admin password: no question", false, ""},
        {"admin password, nobody signed in",
            true,
            "Fixing sharing problems changes this computer.\nSign in and it carries on."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.password_set)
            set_password();
        lib::wire_sharing_fix(*window, app);
        window->invoke_fix_sharing_problems();
        EXPECT_EQ(window->dialog_text(), QLatin1String(c.dialog_text));
        EXPECT_EQ(window->dialog_mode(), QLatin1String(c.password_set ? "login" : ""));
    }
}

// On the sample network the check answers at once with its five rows; a check already running is not restarted.
TEST_F(SharingFixGate, SampleRowsAndTheBusyState)
{
    lib::wire_sharing_fix(*window, app);
    window->invoke_fix_sharing_problems();
    const auto& rows = window->sharing_check_list()->rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].title_text, QStringLiteral("This computer is on the network"));
    EXPECT_EQ(rows[0].detail_text, QStringLiteral("Its address is 192.168.1.20. Other computers reach it there."));
    EXPECT_EQ(rows[4].title_text, QStringLiteral("Lounge Laptop is not offering file sharing"));
    EXPECT_FALSE(rows[4].is_ok);
    EXPECT_FALSE(rows[4].is_serious);
    EXPECT_EQ(window->sharing_check_text(), QStringLiteral("1 thing to look at."));
    EXPECT_FALSE(window->sharing_check_busy());

    struct Case {
        const char* name;
        std::vector<core::CheckRow> rows;
        const char* summary;
    } const cases[] = {
        {"two problems and a warning",
            {{"a", "", false, true}, {"b", "", false, true}, {"c", "", false, false}, {"d", "", true, false}},
            "2 problems to fix, and 1 to look at."},
        {"nothing wrong", {{"a", "", true, false}}, "Everything looks right for sharing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_sharing_check_busy(true);
        lib::show_sharing_check_rows(*window, QString::fromStdString(core::count_words(c.rows)), c.rows);
        EXPECT_EQ(window->sharing_check_text(), QString::fromLatin1(c.summary));
        EXPECT_EQ(window->sharing_check_list()->rows().size(), c.rows.size());
        EXPECT_FALSE(window->sharing_check_busy());
    }

    window->set_sharing_check_busy(true);
    window->invoke_fix_sharing_problems();
    EXPECT_EQ(window->sharing_check_list()->rows().size(), 1u) << "a running check is not started again";
    EXPECT_TRUE(window->sharing_check_busy());
}

} // namespace
