#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

namespace test
{

/// A thread that does one piece of a test's work (a copy's worker), awaited with a deadline: a copy that hangs fails
/// the test that waits for it, by name, instead of holding the whole test program until its time limit. The work
/// reaches into the test's own objects, so a thread that never ends cannot be left behind: once the deadline passed,
/// the test has failed, `unstick` (such as a cancel of the transfer) is asked to end the work, and if the thread still
/// does not end soon after, the program stops at once, naming the test.
class DeadlineWorker
{
public:
    explicit DeadlineWorker(std::function<void()> work, std::function<void()> unstick = {})
        : m_unstick(std::move(unstick))
    {
        auto ended = std::make_shared<std::promise<void>>();
        m_ended = ended->get_future();
        m_thread = std::thread([work = std::move(work), ended] {
            work();
            ended->set_value();
        });
    }
    DeadlineWorker(const DeadlineWorker&) = delete;
    DeadlineWorker& operator=(const DeadlineWorker&) = delete;
    /// A test that stopped early (a fatal failure) still waits for its work, with a deadline.
    ~DeadlineWorker()
    {
        if (m_thread.joinable())
            (void)join_within(std::chrono::minutes(2));
    }

    /// Waits for the work to end, at most `limit`: true when it did. Otherwise the test fails here, `unstick` runs
    /// and the work is given `unstick_limit` more to end; false once it did, and the program stops when it does not.
    bool join_within(std::chrono::milliseconds limit,
        std::chrono::milliseconds unstick_limit = std::chrono::seconds(30))
    {
        if (!m_thread.joinable())
            return true;
        if (m_ended.wait_for(limit) == std::future_status::ready) {
            m_thread.join();
            return true;
        }
        ADD_FAILURE() << "the worker did not end within " << limit.count() << " ms";
        if (m_unstick)
            m_unstick();
        if (m_ended.wait_for(unstick_limit) != std::future_status::ready) {
            const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
            const std::string name =
                test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("a test");
            std::fprintf(stderr, "[  FAILED  ] %s: its worker hung and could not be stopped\n", name.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
        m_thread.join();
        return false;
    }

private:
    std::function<void()> m_unstick;
    std::future<void> m_ended;
    std::thread m_thread;
};

} // namespace test
