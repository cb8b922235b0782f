#include "lib/start/quit_signals.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>

#include <gtest/gtest.h>

namespace
{

// SIGTERM quits the application's event loop as Quit does, so what follows the loop (the exit's end of the
// transfers) runs, also when the signal came before the loop started. One case only: after its first end signal the
// process takes the next one as if none were caught.
TEST(QuitSignals, ATermSignalQuitsTheEventLoopEvenBeforeItRuns)
{
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    if (before.sa_handler == SIG_IGN)
        GTEST_SKIP() << "SIGTERM is ignored here, as the program leaves it";
    lib::quit_on_end_signals();
    ASSERT_EQ(::raise(SIGTERM), 0);
    // Only a hang would reach this: the test fails instead of waiting for ever.
    bool held = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&held] {
        held = true;
        QCoreApplication::quit();
    });
    limit.start(60000);
    QCoreApplication::processEvents();
    QCoreApplication::exec();
    EXPECT_FALSE(held) << "the loop was not quit";
    struct sigaction after = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "a second signal ends the program at once";
}

} // namespace
