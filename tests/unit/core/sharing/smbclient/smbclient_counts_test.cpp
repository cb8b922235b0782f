#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/system/child_io.h"
#include "support/deadline_worker.h"
#include "support/descriptor_wait.h"
#include "support/event_wait.h"
#include "support/scoped_env.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Stands in for smbclient, in a conversation (commands on standard input) or for one command ("-c"), as its counts
/// show it: a "get" writes its file a byte every 50 ms for three seconds and reads nothing meanwhile, as a download
/// of a slow server does; a "put" sends its local file through a connection to port $ZORVIK_FAKE_PORT of this
/// computer, as smbclient writes it to the server (without blocking: each write as much as the connection takes), then
/// waits for a byte from there (the server's answer). Ends with its test: the write loop once its parent or its folder
/// is gone, a send once the other end closed.
constexpr const char* counting_smbclient = R"py(#!/usr/bin/python3
import os, select, shlex, socket, sys, time

parent = os.getppid()
server = os.environ["ZORVIK_FAKE_SERVER"]
with open(os.path.join(server, "pid"), "w") as pid:
    pid.write(str(os.getpid()))

def say(line):
    os.write(1, (line + "\n").encode())

def test_runs():
    return os.getppid() == parent and os.path.isdir(server)

def get(name, target, mode="wb"):
    with open(target, mode, buffering=0) as out:
        for _ in range(60):
            if not test_runs():
                sys.exit(1)
            out.write(b"x")
            time.sleep(0.05)
    say("getting file \\%s of size 60 as %s" % (name, target))

def put(local, name):
    with socket.create_connection(("127.0.0.1", int(os.environ["ZORVIK_FAKE_PORT"]))) as connection:
        # Written as smbclient writes: without blocking, each write as much as the connection takes.
        connection.setblocking(False)
        with open(local, "rb") as source:
            while True:
                block = memoryview(source.read(65536))
                if not block:
                    break
                while block:
                    try:
                        block = block[os.write(connection.fileno(), block):]
                    except BlockingIOError:
                        if not test_runs():
                            sys.exit(1)
                        select.select([], [connection], [], 1.0)
                # At about 10 MB/s, so a count is looked at while the file flows.
                time.sleep(0.005)
        select.select([connection], [], [])
        os.read(connection.fileno(), 1)
    say("putting file %s as \\%s (1.0 kb/s) (average 1.0 kb/s)" % (local, name))

def run(words):
    if words and words[0] == "get":
        get(words[1], words[2])
    elif words and words[0] == "reget":
        get(words[1], words[2], "ab")
    elif words and words[0] == "put":
        put(words[1], words[2])

arguments = sys.argv[1:]
if "-c" in arguments:
    run(shlex.split(arguments[arguments.index("-c") + 1]))
    sys.exit(0)
while True:
    line = sys.stdin.buffer.readline()
    if not line:
        break
    line = line.decode().strip()
    if line.startswith("lcd "):
        say("chdir to %s failed (Not a directory)" % line[4:])
    elif line:
        run(shlex.split(line))
)py";

/// A socket descriptor closed with the object.
class CountsSocket
{
public:
    explicit CountsSocket(int descriptor = -1)
        : m_descriptor(descriptor)
    {
    }
    CountsSocket(const CountsSocket&) = delete;
    CountsSocket& operator=(const CountsSocket&) = delete;
    ~CountsSocket()
    {
        close();
    }
    void reset(int descriptor)
    {
        close();
        m_descriptor = descriptor;
    }
    void close()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
    }
    [[nodiscard]] int get() const
    {
        return m_descriptor;
    }

private:
    int m_descriptor;
};

/// The bytes that arrived at `receiver` and were not read yet: all its end's kernel took, while nothing reads.
std::uint64_t unread_bytes(int receiver)
{
    int unread = 0;
    return ::ioctl(receiver, FIONREAD, &unread) == 0 ? static_cast<std::uint64_t>(unread) : 0;
}

class SmbclientCounts : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("zorvik-smbclient-counts-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        for (const char* name : {"bin", "server", "down", "up", "work"})
            fs::create_directories(m_folder / name);
        std::ofstream(m_folder / "bin" / "smbclient") << counting_smbclient;
        fs::permissions(m_folder / "bin" / "smbclient", fs::perms::owner_all);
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

    [[nodiscard]] std::int64_t fake_id() const
    {
        std::ifstream file(m_folder / "server" / "pid");
        std::int64_t id = 0;
        file >> id;
        return id;
    }

    const core::RemoteFolder m_share{"127.0.0.1", "Public", {}, std::nullopt};
    fs::path m_folder;
    std::optional<test::ScopedEnv> m_path;
    std::optional<test::ScopedEnv> m_server;
};

// A download whose server sends slowly, for three times the silence limit, is never cut while smbclient writes what
// comes: a download reads through receive calls, which the counts do not take in, so its writes are what tells
// that the server answers. Through one command and the conversation.
TEST_F(SmbclientCounts, ADownloadThatOnlyWritesItsFileIsNeverCut)
{
    constexpr std::chrono::milliseconds limit{1000};
    for (const bool conversation : {false, true}) {
        SCOPED_TRACE(conversation ? "the conversation" : "one command");
        const fs::path target = m_folder / "down" / "file.bin";
        fs::remove(target);
        core::Result<std::string> result{std::nullopt, {}};
        test::DeadlineWorker worker([&] {
            if (!conversation) {
                result = core::run_smbclient(m_share,
                    m_folder / "work",
                    "get \"file.bin\" " + target.string(),
                    core::JobControl{},
                    {},
                    limit);
                return;
            }
            core::SmbclientFileOps ops(core::JobControl{}, limit);
            const core::Result<core::Done> done = ops.fetch(m_share, "file.bin", target, {});
            result = {done.ok() ? std::optional<std::string>("") : std::nullopt, done.error, done.failure};
        });
        ASSERT_TRUE(worker.join_within(test::hang_limit));
        EXPECT_TRUE(result.ok()) << result.error;
        std::error_code error;
        EXPECT_EQ(fs::file_size(target, error), 60U) << "the whole file, under its name";
    }
}

// An upload's count is never ahead of what the server's kernel took, not even while the server takes nothing more
// and smbclient's writes pile up in its connection; it never falls back; and it catches up with all the server took.
// The server is a connection that this test holds: it takes the file as it comes, then stops taking it.
TEST_F(SmbclientCounts, AnUploadCountsNoMoreThanTheServerTook)
{
    CountsSocket listener(::socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_GE(listener.get(), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener.get(), 1), 0);
    ASSERT_EQ(::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    const test::ScopedEnv port("ZORVIK_FAKE_PORT", std::to_string(ntohs(address.sin_port)));
    // Far more than the two ends' queues hold.
    constexpr std::uint64_t size = 32 * 1024 * 1024;
    const fs::path source = m_folder / "up" / "big.bin";
    std::ofstream(source, std::ios::binary) << std::string(size, 'u');

    std::mutex lock;
    std::vector<std::uint64_t> counts;
    const core::TransferProgress progress = [&](std::uint64_t bytes) {
        const std::lock_guard hold(lock);
        counts.push_back(bytes);
    };
    CountsSocket server;
    core::Result<core::Done> sent{std::nullopt, {}};
    test::DeadlineWorker worker(
        [&] {
            core::SmbclientFileOps ops(core::JobControl{});
            sent = ops.put(source, m_share, "big.bin", progress);
        },
        [&] {
            server.close();
        });
    ASSERT_TRUE(test::wait_for_events(listener.get(), POLLIN)) << "smbclient connects";
    server.reset(::accept(listener.get(), nullptr, nullptr));
    ASSERT_GE(server.get(), 0);

    // Each count against what the server's kernel took after it was reported: what was read there and what waits.
    std::size_t checked = 0;
    std::size_t moving = 0;
    std::uint64_t last = 0;
    std::uint64_t most_ahead = 0;
    bool fell = false;
    std::uint64_t arrived = 0;
    const auto check = [&] {
        const std::lock_guard hold(lock);
        const std::uint64_t taken = arrived + unread_bytes(server.get());
        for (; checked < counts.size(); ++checked) {
            const std::uint64_t count = counts[checked];
            most_ahead = std::max(most_ahead, count > taken ? count - taken : 0);
            fell = fell || count < last;
            moving += count > last ? 1 : 0;
            last = count;
        }
        return taken;
    };
    std::vector<char> block(1 << 20);
    const auto take = [&](bool wait) {
        if (wait) {
            EXPECT_TRUE(test::wait_for_events(server.get(), POLLIN));
        }
        const auto got = ::recv(server.get(), block.data(), block.size(), wait ? 0 : MSG_DONTWAIT);
        if (got > 0)
            arrived += static_cast<std::uint64_t>(got);
        return got > 0;
    };

    // The server takes all that comes until the count was seen moving twice, then nothing more: smbclient's writes
    // fill its connection's queue.
    EXPECT_TRUE(test::wait_until([&] {
        while (take(false)) { }
        (void)check();
        return moving >= 2 || most_ahead > 0;
    })) << "the count moves while the server takes the file";
    EXPECT_TRUE(test::wait_until([&] {
        const std::uint64_t taken = check();
        const bool stuck = core::unacknowledged_bytes(fake_id()) > 0;
        return most_ahead > 0 || (stuck && last == taken);
    })) << "the count caught up with what the server took: "
        << last << " of " << check();
    EXPECT_EQ(most_ahead, 0U) << "the count ran ahead of the server";
    EXPECT_FALSE(fell) << "the count fell back";
    EXPECT_LT(last, size) << "the server took only part of the file";

    // The server takes the rest and answers.
    while (arrived < size)
        ASSERT_TRUE(take(true));
    ASSERT_EQ(::send(server.get(), "k", 1, MSG_NOSIGNAL), 1);
    ASSERT_TRUE(worker.join_within(test::hang_limit));
    EXPECT_TRUE(sent.ok()) << sent.error;
    const std::lock_guard hold(lock);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), size) << "all of it, once the server answered";
}

} // namespace
