#include "core/system/child_io.h"
#include "support/wait_limits.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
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

// What a process wrote to a connection whose other end takes nothing is held unacknowledged, and is no longer once
// the other end read it. A look that keeps its figure for a period looks again only once the period has passed.
TEST(ChildIo, TellsTheBytesTheOtherEndHasNotTaken)
{
    ChildIoSocket listener(::socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_GE(listener.get(), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener.get(), 1), 0);
    ASSERT_EQ(::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    ChildIoSocket sender(::socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_EQ(::connect(sender.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ChildIoSocket receiver(::accept(listener.get(), nullptr, nullptr));
    ASSERT_GE(receiver.get(), 0);
    EXPECT_EQ(core::unacknowledged_bytes(::getpid()), 0U) << "nothing sent yet";
    core::UnacknowledgedLook look(std::chrono::milliseconds(500));
    const auto first_look = std::chrono::steady_clock::now();
    EXPECT_EQ(look.bytes(::getpid(), first_look), 0U);

    // Until the other end's window is full: what is left waits in this end's queue.
    const std::vector<char> block(65536, 'x');
    std::uint64_t sent = 0;
    while (true) {
        const auto wrote = ::send(sender.get(), block.data(), block.size(), MSG_DONTWAIT);
        if (wrote <= 0)
            break;
        sent += static_cast<std::uint64_t>(wrote);
    }
    const std::uint64_t waiting = core::unacknowledged_bytes(::getpid());
    EXPECT_GT(waiting, 0U);
    EXPECT_LT(waiting, sent);
    EXPECT_EQ(look.bytes(::getpid(), first_look + std::chrono::milliseconds(499)), 0U) << "the figure of the last look";
    EXPECT_GT(look.bytes(::getpid(), first_look + std::chrono::milliseconds(500)), 0U) << "a new look";

    std::vector<char> got(1 << 20);
    std::uint64_t read = 0;
    while (read < sent) {
        const auto taken = ::recv(receiver.get(), got.data(), got.size(), 0);
        ASSERT_GT(taken, 0);
        read += static_cast<std::uint64_t>(taken);
    }
    // The last acknowledgement may come a moment after the bytes.
    const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
    while (core::unacknowledged_bytes(::getpid()) != 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(core::unacknowledged_bytes(::getpid()), 0U) << "all taken";
    EXPECT_EQ(core::unacknowledged_bytes(0), 0U);
}

} // namespace
