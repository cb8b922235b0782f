#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/sharing/smbclient/smbclient_session.h"
#include "core/system/job_control.h"
#include "core/system/silence_limit.h"
#include "support/deadline_worker.h"
#include "support/process_files.h"
#include "support/scoped_env.h"
#include "support/wait_limits.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SilenceClock = core::SilenceLimit::Clock;

// The limit counts the silence since the last change of the count, and never the time the user held the work.
TEST(SilenceLimit, CountsOnlyTheSilenceOutsidePauses)
{
    const SilenceClock::time_point start{};
    struct Look {
        SilenceClock::duration at;
        std::optional<std::uint64_t> count;
    };
    struct Pause {
        SilenceClock::duration from;
        SilenceClock::duration to;
    };
    struct Case {
        const char* name;
        std::vector<Look> looks;
        std::vector<Pause> pauses;
        SilenceClock::duration asked_at;
        bool reached;
    };
    const Case cases[] = {
        {"silent from the start, just under the limit", {}, {}, 10s, false},
        {"silent from the start, past the limit", {}, {}, 11s, true},
        {"a count that never moves is silence", {{1s, 7}, {5s, 7}, {9s, 7}}, {}, 11s, true},
        {"a count that moved since the last look is a sign of life then", {{1s, 7}, {5s, 7}, {6s, 8}}, {}, 14s, false},
        {"silence after the last move", {{1s, 7}, {5s, 7}, {6s, 8}}, {}, 16s, true},
        {"the first count read is where the program stood, no sign", {{9s, 7}}, {}, 11s, true},
        {"a count that cannot be read is no proof of silence", {{1s, 7}, {8s, std::nullopt}}, {}, 17s, false},
        {"a pause after the last sign is left out", {{1s, 3}, {2s, 4}}, {{4s, 64s}}, 70s, false},
        {"the silence before and after a pause adds up", {{1s, 3}, {2s, 4}}, {{4s, 64s}}, 72s, true},
        {"a pause the whole run long", {}, {{0s, 600s}}, 609s, false},
        {"a move seen after a pause is no sign that the program was alive during it",
            {{0s, 1}, {90s, 2}},
            {{20s, 80s}},
            // Alive some time after the look at 0 s, which the pause moves on to 60 s.
            69s,
            false},
        {"the same move without a pause tells nothing of the time between the looks",
            {{0s, 1}, {90s, 2}},
            {},
            91s,
            true},
        {"a pause before the last sign takes nothing off the silence after it",
            {{0s, 1}, {29s, 1}, {30s, 2}},
            {{20s, 25s}},
            40s,
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::SilenceLimit limit(10s, start);
        std::size_t look = 0;
        std::size_t pause = 0;
        // Looks and pauses in the order of their times, as a runner takes them.
        while (look < c.looks.size() || pause < c.pauses.size()) {
            const bool pause_next =
                pause < c.pauses.size() && (look == c.looks.size() || c.pauses[pause].to <= c.looks[look].at);
            if (pause_next) {
                limit.leave_out(start + c.pauses[pause].from, start + c.pauses[pause].to);
                ++pause;
            } else {
                limit.see(c.looks[look].count, start + c.looks[look].at);
                ++look;
            }
        }
        EXPECT_EQ(limit.reached(start + c.asked_at), c.reached);
    }
}

/// Stands in for smbclient, in a conversation (commands on standard input) or for one command ("-c"). Each "get"
/// ("reget") or "put" writes to where the copy goes (a get's local name, a put's "sent" in $ZORVIK_FAKE_SERVER) as
/// $ZORVIK_FAKE_MODE says: "silent" writes one byte and then nothing at all, as a server that stopped answering;
/// "slow" writes a byte every tenth of a second for three seconds, as a server that answers slowly; "held" writes one
/// byte, then waits silently for a file "go" there. Then it reports the whole file as smbclient does. A process's
/// counts take in those of the children it reaped, so a silent wait reaps none until it ends. A wait ends with its
/// test: once this stand-in was stopped, its test's folder is gone, or the test's process (its parent) ended.
constexpr const char* silence_fake_smbclient = R"sh(#!/bin/sh
echo $$ > "$ZORVIK_FAKE_SERVER/pid"
# In a subshell ($$ stays this stand-in's own).
test_runs() { kill -0 $$ 2>/dev/null && kill -0 "$PPID" 2>/dev/null && [ -d "$ZORVIK_FAKE_SERVER" ]; }
copy() {
    case "$1" in
        get|reget) target="$3" ;;
        put) target="$ZORVIK_FAKE_SERVER/sent" ;;
        *) return ;;
    esac
    size=1
    case "$ZORVIK_FAKE_MODE" in
        silent)
            printf x >> "$target"
            (while test_runs; do sleep 0.05; done) &
            wait $!
            exit 1 ;;
        slow)
            size=30
            i=0
            while [ $i -lt 30 ]; do printf x >> "$target"; sleep 0.1; i=$((i + 1)); done ;;
        held)
            printf x >> "$target"
            (while [ ! -e "$ZORVIK_FAKE_SERVER/go" ] && test_runs; do sleep 0.05; done) &
            wait $! ;;
    esac
    if [ "$1" != put ]; then echo "getting file \\$2 of size $size as $3"; else echo "putting file $2 as \\$3"; fi
}
command=
while [ $# -gt 0 ]; do
    if [ "$1" = -c ]; then command="$2"; fi
    shift
done
if [ -n "$command" ]; then
    eval "set -- $command"
    copy "$@"
    exit 0
fi
while IFS= read -r line; do
    case "$line" in
        "lcd "*) echo "chdir to ${line#lcd } failed (Not a directory)" ;;
        "get "*|"reget "*|"put "*) eval "set -- $line"; copy "$@" ;;
    esac
done
)sh";

/// The short limit of these tests, instead of a minute.
constexpr std::chrono::milliseconds silence_test_limit{1000};
/// A pause far longer than the limit.
constexpr std::chrono::milliseconds silence_test_pause{2500};

class SmbclientSilence : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("zorvik-smbclient-silence-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        for (const char* name : {"bin", "server", "down", "up", "work"})
            fs::create_directories(m_folder / name);
        std::ofstream(m_folder / "bin" / "smbclient") << silence_fake_smbclient;
        fs::permissions(m_folder / "bin" / "smbclient", fs::perms::owner_all);
        std::ofstream(m_folder / "up" / "file.bin") << std::string(30, 'x');
        const char* path = std::getenv("PATH");
        m_path.emplace("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
        m_server.emplace("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    }
    void TearDown() override
    {
        m_path.reset();
        m_server.reset();
        fs::remove_all(m_folder);
    }

    /// Empties the server and the download folder for the next case.
    void fresh_case()
    {
        for (const char* name : {"sent", "pid", "go"})
            fs::remove(m_folder / "server" / name);
        fs::remove_all(m_folder / "down");
        fs::create_directory(m_folder / "down");
    }

    /// The files in the download folder, hidden ones (parts) included.
    [[nodiscard]] std::vector<std::string> downloaded() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder / "down"))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path m_folder;
    std::optional<test::ScopedEnv> m_path;
    std::optional<test::ScopedEnv> m_server;
};

/// How a case reaches the fake smbclient.
enum class SilenceRoute { OneCommand, Conversation, FileOpsDownload, FileOpsUpload };

const char* silence_route_name(SilenceRoute route)
{
    switch (route) {
    case SilenceRoute::OneCommand:
        return "one command";
    case SilenceRoute::Conversation:
        return "the conversation";
    case SilenceRoute::FileOpsDownload:
        return "a download";
    case SilenceRoute::FileOpsUpload:
        return "an upload";
    }
    return "";
}

// A command of a server that stopped answering ends at the limit with words that say so, and a download leaves
// nothing here; a server that answers slowly, past the limit many times over, is never cut; nor is a command held
// by a pause far longer than the limit. Through one smbclient run, the conversation and the file operations.
TEST_F(SmbclientSilence, ASilentServerEndsTheCommandAndOnlySilenceDoes)
{
    const core::RemoteFolder share{"127.0.0.1", "Public", {}, std::nullopt};
    struct Case {
        const char* mode;
        /// The job is paused far longer than the limit, then lets the fake answer.
        bool paused;
        const char* error;
    };
    const Case cases[] = {
        {"silent", false, core::stopped_answering_text},
        {"slow", false, ""},
        {"held", true, ""},
    };
    for (const SilenceRoute route : {SilenceRoute::OneCommand,
             SilenceRoute::Conversation,
             SilenceRoute::FileOpsDownload,
             SilenceRoute::FileOpsUpload}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(silence_route_name(route)) + ", " + c.mode);
            fresh_case();
            const test::ScopedEnv mode("ZORVIK_FAKE_MODE", std::string(c.mode));
            std::stop_source given_up;
            const auto paused = std::make_shared<std::atomic<bool>>(false);
            const core::JobControl control(given_up.get_token(), paused);
            // The user pauses the job once the copy began and resumes it far later, and the fake then answers.
            std::jthread pausing;
            if (c.paused) {
                pausing = std::jthread([this, paused](std::stop_token ended) {
                    const auto began = [this] {
                        std::error_code error;
                        if (fs::file_size(m_folder / "server" / "sent", error) > 0 && !error)
                            return true;
                        for (const auto& entry : fs::directory_iterator(m_folder / "down", error)) {
                            if (fs::file_size(entry.path(), error) > 0 && !error)
                                return true;
                        }
                        return false;
                    };
                    const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
                    while (!began() && !ended.stop_requested() && std::chrono::steady_clock::now() < limit)
                        std::this_thread::sleep_for(5ms);
                    paused->store(true);
                    std::this_thread::sleep_for(silence_test_pause);
                    std::ofstream(m_folder / "server" / "go").flush();
                    paused->store(false);
                });
            }
            const std::string get = "get \"file.bin\" " + (m_folder / "down" / "file.bin").string();
            core::Result<std::string> result{std::nullopt, {}};
            const auto started = std::chrono::steady_clock::now();
            test::DeadlineWorker worker(
                [&] {
                    switch (route) {
                    case SilenceRoute::OneCommand:
                        result = core::run_smbclient(share, m_folder / "work", get, control, {}, silence_test_limit);
                        break;
                    case SilenceRoute::Conversation: {
                        // A conversation belongs to the thread that opened it.
                        auto session =
                            core::SmbclientSession::open(share, m_folder / "work", control, silence_test_limit);
                        ASSERT_TRUE(session.ok()) << session.error;
                        result = (*session.value)->run(get);
                        if (!result.ok()) {
                            const auto after = (*session.value)->run("ls");
                            EXPECT_EQ(after.error, result.error) << "a silent conversation takes no more commands";
                        }
                        break;
                    }
                    case SilenceRoute::FileOpsDownload:
                    case SilenceRoute::FileOpsUpload: {
                        core::SmbclientFileOps ops(control, silence_test_limit);
                        const core::Result<core::Done> done = route == SilenceRoute::FileOpsDownload
                            ? ops.fetch(share, "file.bin", m_folder / "down" / "file.bin", {})
                            : ops.put(m_folder / "up" / "file.bin", share, "file.bin", {});
                        result = {done.ok() ? std::optional<std::string>("") : std::nullopt, done.error, done.failure};
                        break;
                    }
                    }
                },
                [&] {
                    given_up.request_stop();
                });
            ASSERT_TRUE(worker.join_within(60s));
            const auto took = std::chrono::steady_clock::now() - started;
            EXPECT_EQ(result.error, c.error);
            EXPECT_EQ(result.ok(), std::string(c.error).empty());
            if (!result.ok()) {
                EXPECT_EQ(result.failure, core::Failure::silent) << "silence is told by its kind, not its words";
                EXPECT_FALSE(result.cancelled()) << "silence is no cancel";
                EXPECT_GE(took, silence_test_limit) << "the limit is waited out";
            }
            if (route == SilenceRoute::FileOpsDownload) {
                EXPECT_EQ(downloaded(), result.ok() ? std::vector<std::string>{"file.bin"} : std::vector<std::string>{})
                    << "a download stopped by silence leaves nothing here, under its name or a part's";
            }
        }
    }
}

// A stand-in stopped while it waits, silent or held (a cancel), leaves nothing of it running: its waits end with it.
TEST_F(SmbclientSilence, AStandInStoppedWhileItWaitsLeavesNothingRunning)
{
    const core::RemoteFolder share{"127.0.0.1", "Public", {}, std::nullopt};
    const std::string ours = "ZORVIK_FAKE_SERVER=" + (m_folder / "server").string();
    for (const char* mode : {"silent", "held"}) {
        SCOPED_TRACE(mode);
        fresh_case();
        const test::ScopedEnv fake_mode("ZORVIK_FAKE_MODE", std::string(mode));
        const fs::path target = m_folder / "down" / "file.bin";
        // The job is cancelled once the first byte came.
        std::stop_source cancel;
        const core::SmbclientWatch watch = [&](std::int64_t) {
            std::error_code error;
            if (fs::file_size(target, error) > 0 && !error)
                cancel.request_stop();
        };
        core::Result<std::string> result{std::nullopt, {}};
        test::DeadlineWorker worker([&] {
            result = core::run_smbclient(share,
                m_folder / "work",
                "get \"file.bin\" " + target.string(),
                core::JobControl(cancel.get_token()),
                watch);
        });
        ASSERT_TRUE(worker.join_within(60s));
        EXPECT_TRUE(result.cancelled()) << result.error;
        const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
        while (!test::processes_with_variable(ours).empty() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(test::processes_with_variable(ours), std::vector<std::string>{}) << "nothing of the stand-in is left";
    }
}

} // namespace
