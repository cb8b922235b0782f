#include "admin_fixture.h"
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

} // namespace
