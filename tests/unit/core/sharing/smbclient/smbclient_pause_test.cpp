#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/system/child_pause.h"
#include "core/system/job_control.h"
#include "support/deadline_worker.h"
#include "support/process_files.h"
#include "support/scoped_env.h"
#include "support/wait_limits.h"

#include <QProcess>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// The state letter of a process ('T' stopped, 'S' sleeping...), or 0 once it has gone or is a zombie.
char pause_test_state(std::int64_t id)
{
    const std::string stat = test::read_process_file("/proc/" + std::to_string(id) + "/stat");
    const auto name_end = stat.rfind(')');
    if (name_end == std::string::npos || stat.size() < name_end + 3)
        return 0;
    const char state = stat[name_end + 2];
    return state == 'Z' || state == 'X' ? 0 : state;
}

bool pause_test_soon(const std::function<bool()>& condition, std::chrono::milliseconds limit = test::hang_limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::uint64_t pause_test_size(const fs::path& file)
{
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return error ? 0 : size;
}

/// The bytes of every file in `folder`, hidden ones included.
std::uint64_t pause_test_folder_bytes(const fs::path& folder)
{
    std::uint64_t total = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        total += pause_test_size(entry.path());
    return total;
}

TEST(ChildPause, StopsAndContinuesTheChildOncePerChange)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    const std::int64_t id = child.processId();
    {
        core::ChildPause hold;
        struct Step {
            const char* name;
            bool paused;
            bool stopped;
        };
        for (const Step& step : {Step{"a pause stops it", true, true},
                 Step{"a second pause keeps it stopped", true, true},
                 Step{"the end of the pause lets it go on", false, false},
                 Step{"a second end of pause changes nothing", false, false},
                 Step{"a new pause stops it again", true, true}}) {
            SCOPED_TRACE(step.name);
            hold.follow(id, step.paused);
            EXPECT_EQ(hold.holding(), step.stopped);
            EXPECT_TRUE(pause_test_soon([&] {
                return (pause_test_state(id) == 'T') == step.stopped;
            }));
        }
        hold.follow(0, true);
        EXPECT_FALSE(hold.holding()) << "no process id is never signalled, and the one held is let go";
        hold.follow(id, true);
    }
    EXPECT_TRUE(pause_test_soon([&] {
        return pause_test_state(id) != 'T';
    })) << "a hold that goes lets its child go on";
    child.kill();
    child.waitForFinished();
}

/// Stands in for smbclient, in a conversation (commands on standard input) or for one command ("-c"): each "get"
/// ("reget") or "put" writes 60 bytes, one every 20 ms, to where the copy goes (a get's local name, a put's "sent" in
/// $ZORVIK_FAKE_SERVER), then reports the whole file as smbclient does. Half-way it waits for a file "go" there, so a
/// copy is still under way when a busy machine gets round to pausing it.
constexpr const char* fake_smbclient = R"sh(#!/bin/sh
echo $$ > "$ZORVIK_FAKE_SERVER/pid"
copy() {
    case "$1" in
        get|reget) target="$3" ;;
        put) target="$ZORVIK_FAKE_SERVER/sent" ;;
        *) return ;;
    esac
    i=0
    while [ $i -lt 60 ]; do
        if [ $i -eq 30 ]; then
            while [ ! -e "$ZORVIK_FAKE_SERVER/go" ]; do
                # Ends with its test: once the test's folder is gone or its process (the parent) ended.
                if [ ! -d "$ZORVIK_FAKE_SERVER" ] || ! kill -0 "$PPID" 2>/dev/null; then exit 1; fi
                sleep 0.02
            done
        fi
        printf x >> "$target"
        sleep 0.02
        i=$((i + 1))
    done
    if [ "$1" != put ]; then echo "getting file \\$2 of size 60 as $3"; else echo "putting file $2 as \\$3"; fi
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

class SmbclientPause : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("zorvik-smbclient-pause-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        for (const char* name : {"bin", "server", "down", "up"})
            fs::create_directories(m_folder / name);
        std::ofstream(m_folder / "bin" / "smbclient") << fake_smbclient;
        fs::permissions(m_folder / "bin" / "smbclient", fs::perms::owner_all);
        std::ofstream(m_folder / "up" / "file.bin") << std::string(60, 'x');
    }
    void TearDown() override
    {
        fs::remove_all(m_folder);
    }

    fs::path m_folder;
};

// Pausing a copy under way stops smbclient itself, so nothing more is copied until Resume; a cancel during a pause
// still ends it. In the conversation and in a run of one command (a folder whose name no conversation takes).
TEST_F(SmbclientPause, APausedCopyStopsSmbclientUntilResumeOrCancel)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    const core::RemoteFolder conversation{"127.0.0.1", "Public", {}, std::nullopt};
    const core::RemoteFolder one_command{"127.0.0.1", "Public", {"odd;name"}, std::nullopt};
    struct Case {
        const char* name;
        core::RemoteFolder folder;
        bool upload;
        bool cancel;
    };
    const Case cases[] = {
        {"a download in the conversation, resumed", conversation, false, false},
        {"a download in the conversation, cancelled while paused", conversation, false, true},
        {"an upload in the conversation, resumed", conversation, true, false},
        {"an upload in the conversation, cancelled while paused", conversation, true, true},
        {"a download of one command, resumed", one_command, false, false},
        {"a download of one command, cancelled while paused", one_command, false, true},
        {"an upload of one command, resumed", one_command, true, false},
        {"an upload of one command, cancelled while paused", one_command, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(m_folder / "server" / "sent");
        fs::remove(m_folder / "server" / "pid");
        fs::remove(m_folder / "server" / "go");
        fs::remove_all(m_folder / "down");
        fs::create_directory(m_folder / "down");
        const auto copied = [&] {
            return c.upload ? pause_test_size(m_folder / "server" / "sent")
                            : pause_test_folder_bytes(m_folder / "down");
        };

        const auto paused = std::make_shared<std::atomic<bool>>(false);
        std::stop_source cancel;
        const core::JobControl control(cancel.get_token(), paused);
        core::Result<core::Done> result{std::nullopt, {}};
        test::DeadlineWorker worker(
            [&] {
                // A conversation belongs to the thread that opened it, so each case has operations of its own.
                core::SmbclientFileOps ops(control);
                result = c.upload ? ops.put(m_folder / "up" / "file.bin", c.folder, "file.bin", {})
                                  : ops.fetch(c.folder, "file.bin", m_folder / "down" / "file.bin", {});
            },
            [&] {
                cancel.request_stop();
            });
        ASSERT_TRUE(pause_test_soon([&] {
            return copied() >= 5;
        })) << "the copy got under way";
        std::int64_t id = 0;
        std::ifstream(m_folder / "server" / "pid") >> id;
        ASSERT_GT(id, 0);

        paused->store(true);
        EXPECT_TRUE(pause_test_soon([&] {
            return pause_test_state(id) == 'T';
        })) << "smbclient is stopped";
        const std::uint64_t at_pause = copied();
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(copied(), at_pause) << "nothing more is copied while paused";
        EXPECT_LT(at_pause, 60u);

        // A cancel comes while the copy is still paused.
        std::ofstream(m_folder / "server" / "go").flush();
        if (c.cancel)
            cancel.request_stop();
        else
            paused->store(false);
        ASSERT_TRUE(worker.join_within(30s));
        if (c.cancel) {
            EXPECT_EQ(result.error, "Cancelled.");
            EXPECT_TRUE(result.cancelled());
            EXPECT_FALSE(fs::exists(m_folder / "down" / "file.bin")) << "nothing under the real name";
        } else {
            EXPECT_TRUE(result.ok()) << result.error;
            EXPECT_EQ(copied(), 60u) << "the whole file after Resume";
        }
        EXPECT_TRUE(pause_test_soon([&] {
            return c.cancel ? pause_test_state(id) == 0 : pause_test_state(id) != 'T';
        })) << "a cancelled smbclient has ended, a resumed one is not left stopped";
    }
}

} // namespace
