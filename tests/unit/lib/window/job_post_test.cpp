#include "lib/window/job_post.h"
#include "support/event_wait.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace
{

using test::wait_until;

TEST(JobRunner, WorkRunsOffTheUiThreadAndItsResultOnIt)
{
    QObject target;
    QThread* const ui = QThread::currentThread();
    std::atomic<QThread*> worker{nullptr};
    QThread* applied_on = nullptr;
    int result = 0;
    ASSERT_TRUE(lib::start_job([&, guarded = QPointer<QObject>(&target)] {
        worker = QThread::currentThread();
        const int value = 42;
        lib::post_to_ui_thread(guarded, [&, value](QObject&) {
            applied_on = QThread::currentThread();
            result = value;
        });
    }));
    ASSERT_TRUE(wait_until([&] {
        return result == 42;
    }));
    EXPECT_NE(worker.load(), ui);
    EXPECT_EQ(applied_on, ui);
}

TEST(JobRunner, ResultForAGoneTargetIsDropped)
{
    auto target = std::make_unique<QObject>();
    std::atomic<bool> posted{false};
    bool applied = false;
    const QPointer<QObject> guarded(target.get());
    ASSERT_TRUE(lib::start_job([&, guarded] {
        posted = lib::post_to_ui_thread(guarded, [&](QObject&) {
            applied = true;
        });
    }));
    // The window closes while the job runs: the result arrives and changes nothing.
    while (!posted.load())
        QThread::msleep(1);
    target.reset();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(applied);
}

TEST(JobRunner, AnExceptionInAJobEndsOnlyThatJob)
{
    std::atomic<int> finished{0};
    ASSERT_TRUE(lib::start_job([] {
        throw std::runtime_error("broken job");
    }));
    ASSERT_TRUE(lib::start_job([&] {
        ++finished;
    }));
    EXPECT_TRUE(wait_until([&] {
        return finished.load() == 1;
    }));
}

} // namespace
