#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/transfer_process.h"
#include "support/deadline_worker.h"
#include "support/scoped_env.h"
#include "support/wait_limits.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using core::TransferState;

bool eventually_true(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

std::vector<std::string> lines_of(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The state letter of /proc/<pid>/stat ('T' stopped), or 0 when the process is gone.
char process_state(const std::string& pid)
{
    std::ifstream in("/proc/" + pid + "/stat");
    std::string text;
    std::getline(in, text);
    const auto close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

class TransferRunner : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("zorvik-runner-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "bin");
    }
    void TearDown() override
    {
        fs::remove_all(m_folder);
    }

    fs::path m_folder;
};

TEST_F(TransferRunner, PauseResumeAndCancelReachTheRealChildOncePerChange)
{
    // "kill" is found on PATH; this one notes each call before passing it on to the system's own.
    const fs::path log = m_folder / "kill.log";
    const fs::path wrapper = m_folder / "bin" / "kill";
    std::ofstream(wrapper) << "#!/bin/sh\necho \"$@\" >> '" << log.string() << "'\nexec /bin/kill \"$@\"\n";
    fs::permissions(wrapper, fs::perms::owner_all);
    const std::string path = (m_folder / "bin").string() + ":" + std::getenv("PATH");
    test::ScopedEnv on_path("PATH", path);

    core::TransferList list;
    const auto id = list.add_transfer("download");
    std::optional<core::TransferRun> run;
    test::DeadlineWorker worker(
        [&] {
            (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                run = core::run_transfer_process(transfer, "sleep", {"30"}, {}, std::nullopt, 60s, false);
                return core::TransferOutcome{run && run->success, "ended"};
            });
        },
        [&] {
            list.cancel_transfer(id);
        });
    ASSERT_TRUE(eventually_true([&] {
        return list.job(id)->state == TransferState::Running;
    }));

    list.set_transfer_paused(id, true);
    ASSERT_TRUE(eventually_true([&] {
        return lines_of(log).size() == 1;
    }));
    std::istringstream first(lines_of(log)[0]);
    std::string signal, pid;
    first >> signal >> pid;
    EXPECT_EQ(signal, "-STOP");
    ASSERT_TRUE(eventually_true([&] {
        return process_state(pid) == 'T';
    })) << "the child is really stopped";

    list.set_transfer_paused(id, true);
    list.set_transfer_paused(id, false);
    ASSERT_TRUE(eventually_true([&] {
        return lines_of(log).size() == 2;
    }));
    ASSERT_TRUE(eventually_true([&] {
        return process_state(pid) != 'T';
    }));
    list.set_transfer_paused(id, true);
    ASSERT_TRUE(eventually_true([&] {
        return lines_of(log).size() == 3;
    }));
    ASSERT_TRUE(eventually_true([&] {
        return process_state(pid) == 'T';
    }));

    list.cancel_transfer(id);
    ASSERT_TRUE(worker.join_within(20s)) << "the cancel ends the child at once";
    EXPECT_EQ(lines_of(log), (std::vector<std::string>{"-STOP " + pid, "-CONT " + pid, "-STOP " + pid}))
        << "one signal per change, none for a repeated pause";
    EXPECT_EQ(process_state(pid), 0) << "the stopped child was killed and reaped";
    ASSERT_TRUE(run.has_value());
    EXPECT_FALSE(run->success);
    EXPECT_EQ(list.job(id)->state, TransferState::Cancelled);
}

TEST_F(TransferRunner, OutputsLimitsAndMissingPrograms)
{
    struct Case {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        std::chrono::nanoseconds limit;
        bool started;
        bool success;
        std::size_t output_size;
    };
    const Case cases[] = {
        {"a flood on both streams does not hang",
            "sh",
            {"-c", "head -c 3000000 /dev/zero >&2; head -c 5000000 /dev/zero; head -c 3000000 /dev/zero >&2"},
            60s,
            true,
            true,
            11'000'000},
        {"output first, then errors", "sh", {"-c", "echo err >&2; echo out; exit 3"}, 60s, true, false, 8},
        {"the time limit ends a hung child", "sleep", {"30"}, 200ms, true, false, 0},
        {"a missing program is not started", "zorvik-no-such-program", {}, 60s, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto began = std::chrono::steady_clock::now();
        const auto run = core::run_with_time_limit(c.program, c.arguments, c.limit);
        EXPECT_LT(std::chrono::steady_clock::now() - began, 20s);
        ASSERT_EQ(run.has_value(), c.started);
        if (!run)
            continue;
        EXPECT_EQ(run->success, c.success);
        EXPECT_EQ(run->output.size(), c.output_size);
    }
    const auto ordered = core::run_with_time_limit("sh", {"-c", "echo err >&2; echo out"}, 60s);
    ASSERT_TRUE(ordered.has_value());
    EXPECT_EQ(ordered->output, "out\nerr\n");
}

// The time limit counts only the time the child was let run: a pause longer than the limit is the user's time. The
// child that runs for less leaves a busy machine more than a second to start it.
TEST_F(TransferRunner, APausedChildIsNotEndedByTheTimeLimit)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds pause;
        bool success;
    };
    const Case cases[] = {
        {"paused longer than the limit, run for less", 2500ms, true},
        {"not paused, run for longer", 0ms, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::TransferList list;
        const auto id = list.add_transfer("download");
        std::optional<core::TransferRun> run;
        test::DeadlineWorker worker(
            [&] {
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    run = core::run_transfer_process(transfer,
                        "sleep",
                        {c.pause > 0ms ? "0.5" : "30"},
                        {},
                        std::nullopt,
                        2s,
                        false);
                    return core::TransferOutcome{run && run->success, "ended"};
                });
            },
            [&] {
                list.cancel_transfer(id);
            });
        ASSERT_TRUE(eventually_true([&] {
            return list.job(id)->state == TransferState::Running;
        }));
        if (c.pause > 0ms) {
            list.set_transfer_paused(id, true);
            std::this_thread::sleep_for(c.pause);
            list.set_transfer_paused(id, false);
        }
        ASSERT_TRUE(worker.join_within(test::hang_limit));
        ASSERT_TRUE(run.has_value());
        EXPECT_EQ(run->success, c.success);
    }
}

TEST_F(TransferRunner, TrackingCountsTheWorkingFolderAsItGrows)
{
    const fs::path work = m_folder / "work";
    fs::create_directories(work);
    // The child writes its first piece, then waits (a minute at most, and no longer than this test's process) for the
    // test to have seen it counted.
    const fs::path seen = m_folder / "seen";
    core::TransferList list;
    const auto id = list.add_transfer("download");
    test::DeadlineWorker worker(
        [&] {
            (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                const auto run = core::run_transfer_process(transfer,
                    "sh",
                    {"-c",
                        "head -c 100000 /dev/zero > f1; i=0; "
                        "while [ ! -e \"$0\" ] && [ $i -lt 1200 ] && kill -0 $PPID; do sleep 0.05; i=$((i + 1)); done; "
                        "for i in 2 3 4 5 6; do head -c 100000 /dev/zero > f$i; done",
                        seen.string()},
                    {},
                    work,
                    120s,
                    true);
                return core::TransferOutcome{run && run->success, "ok"};
            });
        },
        [&] {
            list.cancel_transfer(id);
        });
    EXPECT_TRUE(eventually_true([&] {
        const auto job = list.job(id);
        return job->state == TransferState::Running && job->piece_bytes > 0;
    })) << "the row shows the growing size before the child ends";
    std::ofstream(seen).flush();
    ASSERT_TRUE(worker.join_within(test::hang_limit));
    const auto job = list.job(id);
    EXPECT_EQ(job->state, TransferState::Finished);
    EXPECT_EQ(job->done_bytes, 600'000U) << "the piece became done bytes";
    EXPECT_EQ(job->piece_bytes, 0U);
}

TEST_F(TransferRunner, TreeSizeLeavesLinksOut)
{
    const fs::path tree = m_folder / "tree";
    fs::create_directories(tree / "inner");
    std::ofstream(tree / "a") << std::string(10, 'x');
    std::ofstream(tree / "inner" / "b") << std::string(32, 'x');
    std::ofstream(m_folder / "big") << std::string(5000, 'x');
    fs::create_symlink(m_folder / "big", tree / "link to a file");
    fs::create_directory_symlink(m_folder, tree / "link to a folder");
    struct Case {
        const char* name;
        fs::path path;
        std::uint64_t size;
    };
    const Case cases[] = {
        {"a file", tree / "a", 10},
        {"a folder without its links", tree, 42},
        {"a link itself", tree / "link to a file", 0},
        {"nothing there", tree / "missing", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::tree_size(c.path), c.size);
    }
}

} // namespace
