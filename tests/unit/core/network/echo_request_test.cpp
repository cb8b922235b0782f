#include "core/network/echo_request.h"
#include "support/bench_skip.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <sched.h>
#include <stop_token>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

// Runs `body` on a thread of its own in a new network namespace with loopback up and one end of a veth pair carrying
// 10.99.0.2/24; nothing answers on the other end, so every echo goes to loopback or is lost there. Gives the reason
// when the namespace cannot be made.
std::optional<std::string> in_echo_namespace(const std::function<void()>& body)
{
    std::optional<std::string> skipped;
    std::thread([&] {
        if (::unshare(CLONE_NEWNET) != 0) {
            skipped = "cannot make a network namespace (needs root)";
            return;
        }
        if (std::system("ip link set lo up && ip link add silent0 type veth peer name silent1 && ip addr add "
                        "10.99.0.2/24 dev silent0 && ip link set silent0 up && ip link set silent1 up")
            != 0) {
            skipped = "cannot set up the veth pair in the namespace";
            return;
        }
        body();
    }).join();
    return skipped;
}

struct EchoCase {
    const char* name;
    const char* address;
    std::chrono::milliseconds limit;
    bool stop_after_start;
    std::optional<bool> answer;
    // Upper bound of the time the call takes.
    std::chrono::milliseconds within;
};

// Each case on both kinds of socket: a raw one (root, and the namespace's ping sockets barred, as they start out) and
// a ping socket, once the namespace lets every group have one.
TEST(AnswersEcho, AnswerSilenceAndStop)
{
    const EchoCase cases[] = {
        {"loopback answers", "127.0.0.1", 1000ms, false, true, 1000ms},
        {"a lost request gives no answer at its limit", "10.99.0.5", 300ms, false, false, 1000ms},
        {"a stop ends the wait at once", "10.99.0.5", 60000ms, true, std::nullopt, 1000ms},
        {"no route gives no answer", "10.98.0.5", 1000ms, false, false, 1000ms},
    };
    struct Sockets {
        const char* name;
        const char* group_range;
        bool ping_socket;
    };
    const Sockets kinds[] = {{"raw socket", "1 0", false}, {"ping socket", "0 2147483647", true}};
    struct Seen {
        std::optional<bool> answer;
        std::chrono::steady_clock::duration took{};
    };
    for (const Sockets& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<Seen> seen(std::size(cases));
        bool ping_socket = false;
        const auto skipped = in_echo_namespace([&] {
            // This thread's namespace's own setting: a file opened from here is that namespace's.
            std::ofstream("/proc/sys/net/ipv4/ping_group_range") << kind.group_range << '\n';
            const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
            ping_socket = probe >= 0;
            if (probe >= 0)
                ::close(probe);
            for (std::size_t i = 0; i < std::size(cases); ++i) {
                const EchoCase& c = cases[i];
                std::stop_source stop;
                std::jthread stopper;
                if (c.stop_after_start) {
                    stopper = std::jthread([&stop] {
                        std::this_thread::sleep_for(200ms); // the stop comes while the wait runs, at any time
                        stop.request_stop();
                    });
                }
                const auto start = std::chrono::steady_clock::now();
                seen[i].answer =
                    core::answers_echo(*core::parse_ipv4(c.address), c.limit, core::JobControl(stop.get_token()));
                seen[i].took = std::chrono::steady_clock::now() - start;
            }
        });
        if (skipped)
            SKIP_OR_FAIL_BENCH() << *skipped;
        ASSERT_EQ(ping_socket, kind.ping_socket) << "the namespace's ping sockets are not as the case needs";
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            EXPECT_EQ(seen[i].answer, cases[i].answer);
            EXPECT_LT(seen[i].took, cases[i].within);
        }
        EXPECT_GE(seen[1].took, 300ms) << "silence is waited out to the limit";
    }
}

} // namespace
