#include "core/link/link_group_ops.h"
#include "core/link/link_state.h"
#include "core/text/hex_text.h"
#include "lib/link/link_jobs.h"
#include "lib/window/job_runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <filesystem>

#include <gtest/gtest.h>

namespace
{

template <class F>
bool process_until(F condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

std::shared_ptr<core::LinkState> make_state(const std::string& name)
{
    auto identity = core::new_link_keypair();
    return core::new_link_state(identity.value(), name, core::PeerBook{}, std::nullopt);
}

} // namespace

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
