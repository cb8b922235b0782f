#include "admin_fixture.h"
#include "support/qml_harness.h"

#include <QDir>

#include <cstdlib>
#include <fstream>

namespace
{

using ui_test::AdminTest;

using AdminDamagedFile = AdminTest;

const QString damaged_text = QString::fromUtf8(core::admin_file_damaged_text.data(),
    static_cast<qsizetype>(core::admin_file_damaged_text.size()));

TEST_F(AdminDamagedFile, AnEmptyAdminFileKeepsEveryChangeLockedAndSaysWhy)
{
    // What a power cut in the middle of a save could leave behind.
    std::ofstream(core::admin_file_path(folder)) << "";
    app->admin.store = core::admin_file_load(core::admin_file_path(folder));
    ASSERT_TRUE(app->admin.store.damaged);
    install_protected_handler();

    window->invoke_printer_removed(QStringLiteral("Office"));
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));
    for (const QString& typed : {QString(), QString::fromLatin1(password)}) {
        SCOPED_TRACE(typed.toStdString());
        submit(typed);
        EXPECT_EQ(window->dialog_error_text(), damaged_text);
        EXPECT_TRUE(window->dialog_entry1().isEmpty());
        EXPECT_FALSE(signed_in());
    }
    if (const char* shots = std::getenv("ZORVIK_SHOTS_DIR"))
        (void)test::QmlHarness::grab(window->window())
            .save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("admin-file-damaged.png")));
    EXPECT_TRUE(removed.empty());

    // Setting up a new password over it is refused too: it would open the way for anyone.
    window->invoke_admin_action(QStringLiteral("setup"));
    EXPECT_EQ(window->notice_text(), QStringLiteral("An admin password is already set."));
    EXPECT_EQ(core::admin_file_write(app->admin.store), std::string(core::admin_file_damaged_text));
}

} // namespace
