#include "lib/devices/scan_job.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace
{

// Runs the event loop until `done` or the hang limit has passed.
template <class Done>
bool pump_until(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < test::hang_limit_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(ScanJob, StoresResultsThenPostsOnce)
{
    struct Case {
        const char* name;
        lib::ScanSettings settings;
        bool probes;
        bool address;
    };
    const Case cases[] = {
        {"both", {true, true}, true, true},
        {"address only leaves the probes untouched", {false, true}, false, true},
        {"probes only", {true, false}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto slot = std::make_shared<lib::ScanResultSlot>();
        QObject window;
        std::atomic<int> finished{0};
        std::atomic<bool> finished_on_ui{false};
        lib::ScanWork work;
        work.scan_step = [] {
            core::ProbeMap map;
            map[0x0A000002] = {"nas", std::nullopt, 80, false};
            return map;
        };
        work.address_check = [] {
            return std::optional<std::string>("203.0.113.9");
        };
        ASSERT_TRUE(lib::start_scan_job(
            c.settings,
            slot,
            QPointer<QObject>(&window),
            [&] {
                finished_on_ui = QThread::currentThread() == window.thread();
                ++finished;
            },
            work));
        ASSERT_TRUE(pump_until([&] {
            return finished.load() > 0;
        }));
        EXPECT_TRUE(finished_on_ui);
        const auto results = slot->take();
        ASSERT_TRUE(results);
        EXPECT_EQ(results->probes.has_value(), c.probes);
        EXPECT_EQ(results->public_address.has_value(), c.address);
        EXPECT_FALSE(slot->take()) << "the handler leaves the slot taken";
        QCoreApplication::processEvents();
        EXPECT_EQ(finished.load(), 1);
    }
}

// A resolver that takes its time must not hold the devices back: the address check runs while the sweep and the
// probes run, and the slot still gets both answers in one store with one notice.
TEST(ScanJob, AddressCheckRunsBesideTheScanStep)
{
    auto slot = std::make_shared<lib::ScanResultSlot>();
    QObject window;
    std::atomic<int> finished{0};
    std::atomic<bool> scanning{false};
    std::atomic<bool> checking{false};
    std::atomic<bool> scan_saw_check{false};
    std::atomic<bool> check_saw_scan{false};
    // Each step waits (up to the hang limit) for the other to be under way.
    const auto wait_for = [](const std::atomic<bool>& flag) {
        QElapsedTimer timer;
        timer.start();
        while (!flag && timer.elapsed() < test::hang_limit_ms)
            QThread::msleep(2);
        return flag.load();
    };
    lib::ScanWork work;
    work.scan_step = [&] {
        scanning = true;
        scan_saw_check = wait_for(checking);
        core::ProbeMap map;
        map[0x0A000002] = {"nas", std::nullopt, 80, false};
        return map;
    };
    work.address_check = [&] {
        checking = true;
        check_saw_scan = wait_for(scanning);
        return std::optional<std::string>("203.0.113.9");
    };
    ASSERT_TRUE(lib::start_scan_job(
        {true, true},
        slot,
        QPointer<QObject>(&window),
        [&] {
            ++finished;
        },
        work));
    ASSERT_TRUE(pump_until([&] {
        return finished.load() > 0;
    }));
    EXPECT_TRUE(scan_saw_check && check_saw_scan) << "the check ran while the scan step ran";
    const auto results = slot->take();
    ASSERT_TRUE(results);
    ASSERT_TRUE(results->probes);
    EXPECT_EQ(results->probes->size(), 1u);
    EXPECT_EQ(results->public_address, "203.0.113.9");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(finished.load(), 1) << "one notice for both answers";
}

TEST(ScanJob, WindowGoneDropsTheNotice)
{
    auto slot = std::make_shared<lib::ScanResultSlot>();
    auto window = std::make_unique<QObject>();
    std::atomic<bool> release{false};
    std::atomic<bool> stored{false};
    bool finished = false;
    lib::ScanWork work;
    work.scan_step = [&] {
        while (!release)
            QThread::msleep(5);
        return core::ProbeMap{};
    };
    ASSERT_TRUE(lib::start_scan_job(
        {true, false},
        slot,
        QPointer<QObject>(window.get()),
        [&] {
            finished = true;
        },
        work));
    window.reset();
    release = true;
    pump_until([&] {
        stored = stored || slot->take().has_value();
        return stored.load();
    });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(stored) << "the job still finishes its work";
    EXPECT_FALSE(finished);
}

} // namespace
