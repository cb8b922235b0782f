#include "lib/link/link_progress_reporter.h"
#include "main_window_fixture.h"

#include <QCoreApplication>

#include <thread>

namespace
{

using ui_test::MainWindowTest;

TEST_F(MainWindowTest, LinkProgressReachesTheWindowInTheWorkersOrder)
{
    int config_changes = 0;
    window->on_config_changed([&] {
        ++config_changes;
    });
    auto reporter = std::make_shared<lib::LinkProgressReporter>(QPointer<lib::MainWindow>(window.get()));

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
    auto reporter = std::make_shared<lib::LinkProgressReporter>(QPointer<lib::MainWindow>(window.get()));
    reporter->show_progress(QStringLiteral("late"));
    reporter->progress_done();
    window.reset();
    QCoreApplication::processEvents();
    SUCCEED();
}

} // namespace
