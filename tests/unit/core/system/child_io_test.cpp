#include "core/system/child_io.h"
#include "support/descriptor_wait.h"
#include "support/event_wait.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

/// A socket descriptor closed with the object.
class ChildIoSocket
{
public:
    explicit ChildIoSocket(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ChildIoSocket(const ChildIoSocket&) = delete;
    ChildIoSocket& operator=(const ChildIoSocket&) = delete;
    ~ChildIoSocket()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    [[nodiscard]] int get() const
    {
        return m_descriptor;
    }

private:
    int m_descriptor;
};

// The counts of a process grow by what it writes, and one that is gone has none.
TEST(ChildIo, CountsWhatAProcessWrites)
{
    const auto before = core::child_io(::getpid());
    ASSERT_TRUE(before.has_value()) << "this system keeps the counts of a process";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zorvik-child-io-" + std::to_string(::getpid()));
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(100000, 'x');
    }
    const auto after = core::child_io(::getpid());
    std::filesystem::remove(file);
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(after->written - before->written, 100000U);
    EXPECT_FALSE(core::child_io(0).has_value());
    EXPECT_FALSE(core::child_io(-1).has_value());
}

/// A child process that connects to a port of this machine and writes to it until the other end takes no more, then
/// tells this process how much it wrote and waits, doing nothing, until this process lets it go or ends: the pipe
/// it waits on is closed with this process, so it never outlives its test. The connection's two ends belong to two
/// processes, so each one's queues are its own: the child's holds what it sent that was not taken yet.
class BlockedSender
{
public:
    explicit BlockedSender(std::uint16_t port)
    {
        int told[2] = {-1, -1};
        int hold[2] = {-1, -1};
        if (::pipe(told) != 0 || ::pipe(hold) != 0)
            return;
        const std::vector<char> block(65536, 'x');
        m_id = ::fork();
        if (m_id == 0) {
            ::close(told[0]);
            ::close(hold[1]);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(port);
            const int sender = ::socket(AF_INET, SOCK_STREAM, 0);
            // A queue of a fixed size, so the writes end once it is full.
            const int queue = 256 * 1024;
            (void)::setsockopt(sender, SOL_SOCKET, SO_SNDBUF, &queue, sizeof queue);
            if (sender < 0 || ::connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                ::_exit(1);
            ::fcntl(sender, F_SETFL, ::fcntl(sender, F_GETFL) | O_NONBLOCK);
            // Written as a program writes to its connection (write(2), which the counts take in, unlike send(2)).
            std::uint64_t sent = 0;
            for (ssize_t wrote; (wrote = ::write(sender, block.data(), block.size())) > 0;)
                sent += static_cast<std::uint64_t>(wrote);
            if (::write(told[1], &sent, sizeof sent) != static_cast<ssize_t>(sizeof sent))
                ::_exit(1);
            char go = 0;
            (void)::read(hold[0], &go, 1);
            ::_exit(0);
        }
        ::close(told[1]);
        ::close(hold[0]);
        m_told = told[0];
        m_hold = hold[1];
    }
    BlockedSender(const BlockedSender&) = delete;
    BlockedSender& operator=(const BlockedSender&) = delete;
    ~BlockedSender()
    {
        if (m_hold >= 0)
            ::close(m_hold);
        if (m_told >= 0)
            ::close(m_told);
        if (m_id > 0)
            (void)::waitpid(m_id, nullptr, 0);
    }

    [[nodiscard]] pid_t id() const
    {
        return m_id;
    }
    /// What the child wrote to its connection before the other end took no more; none when it failed.
    [[nodiscard]] std::optional<std::uint64_t> wait_until_blocked() const
    {
        std::uint64_t sent = 0;
        if (m_told < 0 || ::read(m_told, &sent, sizeof sent) != static_cast<ssize_t>(sizeof sent))
            return std::nullopt;
        return sent;
    }

private:
    pid_t m_id = -1;
    int m_told = -1;
    int m_hold = -1;
};

/// The bytes that arrived at `receiver` and were not read yet: what its end's kernel took.
std::uint64_t unread_bytes(int receiver)
{
    int unread = 0;
    return ::ioctl(receiver, FIONREAD, &unread) == 0 ? static_cast<std::uint64_t>(unread) : 0;
}

// What a process wrote to a connection whose other end, another process, takes nothing more is held unacknowledged
// in its own queue, and is no longer once the other end read it. What the other end took is the process's writes
// less that queue; looked at for a period, the figure of the last look stands until the period has passed.
TEST(ChildIo, TellsTheBytesTheOtherEndHasNotTaken)
{
    ChildIoSocket listener(::socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_GE(listener.get(), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // A small window at the receiving end: the sender's writes end once its own queue is full, not sooner.
    const int room = 4096;
    ASSERT_EQ(::setsockopt(listener.get(), SOL_SOCKET, SO_RCVBUF, &room, sizeof room), 0);
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener.get(), 1), 0);
    ASSERT_EQ(::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    EXPECT_EQ(core::unacknowledged_bytes(::getpid()), 0U) << "a listening socket holds nothing to send";

    const BlockedSender sender(ntohs(address.sin_port));
    ASSERT_GT(sender.id(), 0);
    ASSERT_TRUE(test::wait_for_events(listener.get(), POLLIN)) << "the sender connects";
    ChildIoSocket receiver(::accept(listener.get(), nullptr, nullptr));
    ASSERT_GE(receiver.get(), 0);
    const std::optional<std::uint64_t> sent = sender.wait_until_blocked();
    ASSERT_TRUE(sent.has_value());
    // The child's counts hold its connection's bytes and the few it told this process through the pipe.
    constexpr std::uint64_t told_bytes = sizeof(std::uint64_t);
    core::TakenLook look(std::chrono::milliseconds(500));
    const auto first_look = std::chrono::steady_clock::now();
    const std::uint64_t taken_at_first_look = look.bytes(sender.id(), first_look);
    const std::uint64_t unread_after_first_look = unread_bytes(receiver.get());
    EXPECT_LE(taken_at_first_look, unread_after_first_look + told_bytes) << "never ahead of what the other end took";

    const std::uint64_t waiting = core::unacknowledged_bytes(sender.id());
    ASSERT_GT(waiting, 0U) << "what the other end's window had no room for waits in the sender's queue";
    EXPECT_LT(waiting, *sent);
    EXPECT_EQ(core::unacknowledged_bytes(::getpid()), 0U) << "the receiving end holds nothing to send";
    // Every byte sent is either taken by the other end or waiting in the sender's queue, once the last
    // acknowledgement came (a moment after the bytes).
    EXPECT_TRUE(test::wait_until([&] {
        return core::unacknowledged_bytes(sender.id()) + unread_bytes(receiver.get()) == *sent;
    })) << core::unacknowledged_bytes(sender.id())
        << " waiting and " << unread_bytes(receiver.get()) << " taken of " << *sent;
    const std::uint64_t settled = look.look_now(sender.id(), first_look);
    EXPECT_EQ(settled, unread_bytes(receiver.get()) + told_bytes);

    // The other end takes what it holds, and the sender's queue moves on into its room.
    std::vector<char> got(1 << 20);
    std::uint64_t read = 0;
    const std::uint64_t held = unread_bytes(receiver.get());
    while (read < held) {
        const auto taken = ::recv(receiver.get(), got.data(), std::min<std::uint64_t>(got.size(), held - read), 0);
        ASSERT_GT(taken, 0);
        read += static_cast<std::uint64_t>(taken);
    }
    ASSERT_TRUE(test::wait_until([&] {
        return core::unacknowledged_bytes(sender.id()) + unread_bytes(receiver.get()) + read == *sent
            && core::unacknowledged_bytes(sender.id()) < waiting;
    }));
    EXPECT_EQ(look.bytes(sender.id(), first_look + std::chrono::milliseconds(499)), settled)
        << "the figure of the last look stands for its period";
    const std::uint64_t looked_again = look.bytes(sender.id(), first_look + std::chrono::milliseconds(500));
    EXPECT_GT(looked_again, settled) << "a new look once the period has passed";
    EXPECT_EQ(looked_again, unread_bytes(receiver.get()) + read + told_bytes);

    // And all of it.
    while (read < *sent) {
        const auto taken = ::recv(receiver.get(), got.data(), got.size(), 0);
        ASSERT_GT(taken, 0);
        read += static_cast<std::uint64_t>(taken);
    }
    EXPECT_TRUE(test::wait_until([&] {
        return core::unacknowledged_bytes(sender.id()) == 0;
    })) << "all taken";
    EXPECT_EQ(look.look_now(sender.id(), first_look), *sent + told_bytes);
    EXPECT_EQ(core::unacknowledged_bytes(0), 0U);
    EXPECT_EQ(look.look_now(0, first_look), 0U) << "a process without counts";
}

/// A count of received bytes that two processes share: a page mapped into both, made before the fork.
class SharedCount
{
public:
    SharedCount()
        : m_page(::mmap(nullptr,
            sizeof(std::atomic<std::uint64_t>),
            PROT_READ | PROT_WRITE,
            MAP_SHARED | MAP_ANONYMOUS,
            -1,
            0))
    {
        if (m_page != MAP_FAILED)
            m_count = new (m_page) std::atomic<std::uint64_t>(0);
    }
    SharedCount(const SharedCount&) = delete;
    SharedCount& operator=(const SharedCount&) = delete;
    ~SharedCount()
    {
        if (m_page != MAP_FAILED)
            ::munmap(m_page, sizeof(std::atomic<std::uint64_t>));
    }
    [[nodiscard]] std::atomic<std::uint64_t>* get() const
    {
        return m_count;
    }

private:
    void* m_page;
    std::atomic<std::uint64_t>* m_count = nullptr;
};

/// A forked child that runs `body` and ends; waited for (killed first, if it still runs) when the object goes.
class ForkedChild
{
public:
    template <typename Body>
    explicit ForkedChild(Body body)
        : m_id(::fork())
    {
        if (m_id == 0) {
            body();
            ::_exit(0);
        }
    }
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;
    ~ForkedChild()
    {
        if (m_id > 0) {
            ::kill(m_id, SIGKILL);
            (void)::waitpid(m_id, nullptr, 0);
        }
    }
    [[nodiscard]] pid_t id() const
    {
        return m_id;
    }

private:
    pid_t m_id;
};

// An upload's count while smbclient sends and the server takes: a sender in one process writes a stream to its
// connection as fast as the other end takes it, and a peer in another process reads every byte, a little at a time,
// and counts what it read. However often the count is read meanwhile, and whichever way (at once, or within its
// period), it never falls and never runs ahead of what the peer's end received (what it read and what waits unread);
// once all is read it is the whole stream.
TEST(ChildIo, TheTakenCountNeverFallsNorRunsAheadOfAPeerThatReadsEveryByte)
{
    constexpr std::uint64_t stream_bytes = 48ULL * 1024 * 1024;
    ChildIoSocket listener(::socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_GE(listener.get(), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener.get(), 1), 0);
    ASSERT_EQ(::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);

    // Made before the forks: a child of a process with threads may not allocate.
    const std::vector<char> block(256 * 1024, 'x');
    std::vector<char> got(32 * 1024);
    // The sender writes only to its connection (write(2), as smbclient does), then waits to be ended.
    const ForkedChild sender([port = address.sin_port, &block] {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = port;
        const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
        if (connection < 0 || ::connect(connection, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
            ::_exit(1);
        std::uint64_t sent = 0;
        while (sent < stream_bytes) {
            const auto wrote =
                ::write(connection, block.data(), std::min<std::uint64_t>(block.size(), stream_bytes - sent));
            if (wrote <= 0)
                ::_exit(1);
            sent += static_cast<std::uint64_t>(wrote);
        }
        for (;;)
            ::pause();
    });
    ASSERT_GT(sender.id(), 0);
    ASSERT_TRUE(test::wait_for_events(listener.get(), POLLIN)) << "the sender connects";
    ChildIoSocket receiver(::accept(listener.get(), nullptr, nullptr));
    ASSERT_GE(receiver.get(), 0);
    // The peer reads the connection this process accepted, so this process can see what waits unread at its end.
    const SharedCount read_count;
    ASSERT_NE(read_count.get(), nullptr);
    std::atomic<std::uint64_t>* const peer_read = read_count.get();
    const ForkedChild peer([descriptor = receiver.get(), peer_read, &got] {
        while (peer_read->load() < stream_bytes) {
            const auto taken = ::recv(descriptor, got.data(), got.size(), 0);
            if (taken <= 0)
                ::_exit(1);
            peer_read->fetch_add(static_cast<std::uint64_t>(taken));
            // Slower than the sender, so its connection's queue fills and is drained as the peer goes.
            ::usleep(300);
        }
    });
    ASSERT_GT(peer.id(), 0);

    core::TakenLook look(std::chrono::milliseconds(2));
    std::uint64_t last = 0;
    std::size_t looks = 0;
    std::size_t moved = 0;
    std::size_t queued_seen = 0;
    const auto deadline = std::chrono::steady_clock::now() + test::hang_limit;
    while (peer_read->load() < stream_bytes && std::chrono::steady_clock::now() < deadline) {
        const auto now = std::chrono::steady_clock::now();
        const std::uint64_t taken = looks % 2 == 0 ? look.look_now(sender.id(), now) : look.bytes(sender.id(), now);
        // What the peer's end received, read after the look: what waits unread first, then what the peer read, so a
        // byte the peer reads in between is counted twice rather than not at all; and the one read under way, whose
        // bytes have left the queue but are not counted yet.
        const std::uint64_t unread = unread_bytes(receiver.get());
        const std::uint64_t received = unread + peer_read->load() + got.size();
        ++looks;
        if (core::unacknowledged_bytes(sender.id()) > 0)
            ++queued_seen;
        ASSERT_GE(taken, last) << "the count fell, at look " << looks;
        ASSERT_LE(taken, received) << "ahead of the peer, at look " << looks;
        moved += taken > last ? 1 : 0;
        last = taken;
    }
    ASSERT_EQ(peer_read->load(), stream_bytes) << "the peer read the whole stream";
    EXPECT_GT(moved, 10U) << "the count moved with the stream, " << looks << " looks";
    EXPECT_GT(queued_seen, 10U) << "the sender's queue held what the peer had not taken yet";
    EXPECT_TRUE(test::wait_until([&] {
        return look.look_now(sender.id(), std::chrono::steady_clock::now()) == stream_bytes;
    })) << "all of it, once the last acknowledgement came";
}

} // namespace
