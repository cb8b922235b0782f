#include "lib/link/link_progress_reporter.h"
#include "main_window_fixture.h"
#include "support/event_wait.h"

#include <QCoreApplication>

#include <thread>

namespace
{

using ui_test::MainWindowTest;

TEST_F(MainWindowTest, LinkProgressReachesTheWindowInTheWorkersOrder)
{
    int config_changes = 0;
    auto reporter = std::make_shared<lib::LinkProgressReporter>(QPointer<lib::MainWindow>(window.get()), [&] {
        ++config_changes;
    });

    std::thread worker([reporter] {
        reporter->show_progress(QStringLiteral("Asking the other computer..."));
        reporter->show_progress(QStringLiteral("Linked."));
        reporter->progress_done();
    });
    worker.join();
    EXPECT_EQ(config_changes, 0) << "nothing runs off the UI thread";

    QCoreApplication::processEvents();
    EXPECT_EQ(window->notice_text(), QStringLiteral("Linked."));
    EXPECT_EQ(config_changes, 1);
}

TEST_F(MainWindowTest, LinkProgressAfterTheWindowIsGoneDoesNothing)
{
    struct Case {
        const char* name;
        bool posted_before_the_window_went;
    };
    const Case cases[] = {
        {"posted while the window lived, run after it went", true},
        {"posted after the window went", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        std::unique_ptr<lib::MainWindow> going = lib::MainWindow::create(&error);
        ASSERT_TRUE(going) << error.toStdString();
        int config_changes = 0;
        auto reporter =
            std::make_shared<lib::LinkProgressReporter>(QPointer<lib::MainWindow>(going.get()), [&config_changes] {
                ++config_changes;
            });
        const auto report = [&] {
            reporter->show_progress(QStringLiteral("late"));
            reporter->progress_done();
        };
        if (c.posted_before_the_window_went)
            report();
        going.reset();
        if (!c.posted_before_the_window_went)
            report();
        ASSERT_TRUE(test::drain_posted_events());
        EXPECT_EQ(config_changes, 0) << "a post reached the window after it was gone";
    }

    // The same reports reach a window that lives: the check above can see them.
    int config_changes = 0;
    lib::LinkProgressReporter reporter{QPointer<lib::MainWindow>(window.get()), [&config_changes] {
                                           ++config_changes;
                                       }};
    reporter.show_progress(QStringLiteral("late"));
    reporter.progress_done();
    ASSERT_TRUE(test::drain_posted_events());
    EXPECT_EQ(config_changes, 1);
    EXPECT_EQ(window->notice_text(), QStringLiteral("late"));
}

} // namespace
