#include "core/link/link_group_ops.h"
#include "core/link/link_state.h"
#include "core/link/peer_book.h"
#include "core/text/hex_text.h"
#include "lib/link/link_jobs.h"
#include "lib/window/job_runner.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

template <class F>
bool process_until(F condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < test::hang_limit_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

std::shared_ptr<core::LinkState> make_state(const std::string& name)
{
    auto identity = core::new_link_keypair();
    return core::new_link_state(identity.value(), name, core::PeerBook{}, std::nullopt);
}

/// A loopback listener that never accepts: connections complete in the backlog and then hear nothing.
class SilentListener
{
public:
    SilentListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_fd, 8) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    [[nodiscard]] std::uint16_t port() const
    {
        return m_port;
    }

    /// Whether a connection waiting in the backlog has had bytes from its peer: a job that sent its first message
    /// and now waits for the answer. The kernel lists such a connection under the listener's port, established, with
    /// what it received.
    [[nodiscard]] bool heard_from_a_peer() const
    {
        std::ifstream table("/proc/self/net/tcp");
        std::string line;
        std::getline(table, line); // the heading
        while (std::getline(table, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues;
            if (!(fields >> slot >> local >> remote >> state >> queues))
                continue;
            const auto colon = local.find(':');
            const auto queue_colon = queues.find(':');
            if (colon == std::string::npos || queue_colon == std::string::npos || state != "01")
                continue;
            if (std::stoul(local.substr(colon + 1), nullptr, 16) == m_port
                && std::stoul(queues.substr(queue_colon + 1), nullptr, 16) > 0)
                return true;
        }
        return false;
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

} // namespace

TEST(LinkJobs, StoppingTheRunnerNeverWaitsForAStalledPeer)
{
    struct Case {
        const char* name;
        std::function<void(lib::JobRunner&, const lib::LinkJobContext&, QObject*, bool&)> start;
    };
    const Case cases[] = {
        {"join status",
            [](lib::JobRunner& jobs, const lib::LinkJobContext& context, QObject* target, bool& called) {
                lib::start_join_status_job(jobs, context, {}, target, [&called](const auto&) {
                    called = true;
                });
            }},
        {"search",
            [](lib::JobRunner& jobs, const lib::LinkJobContext& context, QObject* target, bool& called) {
                lib::start_link_search_job(jobs, context, {}, true, target, [&called](const auto&) {
                    called = true;
                });
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SilentListener peer;
        ASSERT_NE(peer.port(), 0);
        const std::string address = "127.0.0.1:" + std::to_string(peer.port());
        lib::LinkJobContext context{make_state("Beta"), std::make_shared<core::LinkNotifier>(), core::link_port};
        core::remember_joining(*context.state, std::string(64, 'a'), "Alpha", address, "Home");
        core::add_or_update_peer(*context.state, "Alpha", std::string(64, 'b'), address);
        QObject window;
        bool called = false;
        lib::JobRunner jobs;
        c.start(jobs, context, &window, called);
        // The job has sent its first message and waits for the peer's answer.
        ASSERT_TRUE(process_until([&] {
            return peer.heard_from_a_peer();
        }));
        QElapsedTimer clock;
        clock.start();
        jobs.shut_down();
        // Waiting for the stalled peer would take the handshake's whole limit; a busy machine takes a fraction.
        EXPECT_LT(clock.elapsed(), core::LinkDeadlines{}.handshake.count() / 2)
            << "the quit waited for the stalled peer";
        QCoreApplication::processEvents();
        EXPECT_FALSE(called);
    }
}

TEST(LinkJobs, JoinJobPostsItsResultAndNoticesToTheUiThread)
{
    auto host = make_state("Alpha");
    ASSERT_FALSE(core::create_group(*host, "Home"));
    core::set_link_password(*host, std::string("pw"));
    QObject window;
    QStringList notices;
    int changes = 0;
    auto host_notifier = lib::make_link_notifier(
        &window,
        [&] {
            ++changes;
        },
        [&](const QString& text) {
            notices.push_back(text);
        });
    auto server = core::start_link_server(host, host_notifier, 0, "127.0.0.1");
    ASSERT_TRUE(server.handle);

    lib::LinkJobContext joiner{make_state("Beta"), std::make_shared<core::LinkNotifier>(), core::link_port};
    core::LinkAddress address;
    address.ip = {127, 0, 0, 1};
    address.port = server.handle->port;
    lib::JobRunner jobs;
    std::optional<QString> message;
    const QThread* ran_on = nullptr;
    lib::start_join_job(jobs, joiner, address, "pw", &window, [&](const core::LinkResult<core::JoinAnswer>& result) {
        ran_on = QThread::currentThread();
        message = lib::join_message(result);
    });
    ASSERT_TRUE(process_until([&] {
        return message.has_value() && !notices.isEmpty();
    }));
    EXPECT_EQ(ran_on, window.thread());
    EXPECT_EQ(message->toStdString(),
        "Asked to join Link: Home. An admin on Alpha has to approve this computer. You can close this window: it "
        "joins by itself once they do.");
    EXPECT_EQ(notices.front().toStdString(),
        "Beta wants to join Link: Home. An admin can approve it on the Link page.");
    EXPECT_GE(changes, 1);
    server.handle->stop->store(true);
    jobs.shut_down();
}

TEST(LinkJobs, ResultForAGoneWindowIsDropped)
{
    lib::JobRunner jobs;
    bool called = false;
    auto window = std::make_unique<QObject>();
    lib::LinkJobContext context{make_state("Beta"), std::make_shared<core::LinkNotifier>(), core::link_port};
    // No pending join: the check makes no connection at all.
    lib::start_join_status_job(jobs, context, {}, window.get(), [&](const std::optional<core::JoinStatus>&) {
        called = true;
    });
    jobs.shut_down();
    window.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

TEST(LinkJobs, MessagesOfTheOutcomes)
{
    struct Case {
        const char* name;
        lib::LinkSearchOutcome outcome;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"names", {{"Alpha", "Beta"}, true}, QStringLiteral("Up to date with: Alpha, Beta.")},
        {"nobody, quiet", {{}, true}, std::nullopt},
        {"nobody, asked",
            {{}, false},
            QStringLiteral("None of your other computers could be reached. They need to be switched on, on this "
                           "network, with the program open.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::link_search_message(c.outcome), c.message);
    }
    EXPECT_EQ(lib::join_status_message(core::JoinStatus{core::JoinStatus::Kind::Approved, "Alpha"}),
        QStringLiteral("Approved. This computer joined the Link through Alpha."));
    EXPECT_EQ(lib::join_status_message(core::JoinStatus{core::JoinStatus::Kind::Failed, "x"}), std::nullopt);
    EXPECT_EQ(lib::join_status_message(std::nullopt), std::nullopt);
}
