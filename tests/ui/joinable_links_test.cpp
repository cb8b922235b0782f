#include "core/link/link_group_ops.h"
#include "core/link/link_server.h"
#include "core/link/link_session.h"
#include "core/link/link_state.h"
#include "lib/link/link_timers.h"
#include "lib/start/app_state.h"
#include "main_window_fixture.h"
#include "support/own_namespace.h"
#include "support/program_run.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{

constexpr const char* inside_marker = "ZORVIK_JOINABLE_LINKS_TEST_NETNS";

lib::JoinableLinkRow stale_row()
{
    lib::JoinableLinkRow row;
    row.link_name = QStringLiteral("Gone");
    row.address_text = QStringLiteral("192.168.1.99");
    return row;
}

class JoinableLinksTest : public ui_test::MainWindowTest
{
protected:
    /// A fresh application state with Link on and a stale row in the list.
    void prepare()
    {
        if (app)
            app->jobs->shut_down();
        app = std::make_shared<lib::AppState>();
        app->start.real_network = false;
        app->start.link_enabled = true;
        app->link.link_state = core::new_link_state(core::Identity{}, "Den PC", core::PeerBook{}, std::nullopt);
        window->set_joinable_links({stale_row()});
    }

    std::shared_ptr<lib::AppState> app;
};

TEST_F(JoinableLinksTest, ASearchReplacesTheListOnlyWhenItMayRun)
{
    struct Case {
        const char* name;
        bool link_enabled;
        bool has_state;
        bool already_busy;
        bool runs;
    };
    const Case cases[] = {
        {"Link on: the result replaces the list", true, true, false, true},
        {"Link switched off", false, true, false, false},
        {"no Link state", true, false, false, false},
        {"a search already runs", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        app->start.link_enabled = c.link_enabled;
        if (!c.has_state)
            app->link.link_state.reset();
        window->set_link_search_busy(c.already_busy);

        lib::refresh_joinable_links(*window, *app);
        if (c.runs) {
            EXPECT_TRUE(window->link_search_busy());
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return !window->link_search_busy();
            }));
            // No computer to ask: the old rows go.
            EXPECT_TRUE(window->joinable_links()->rows().empty());
        } else {
            QTest::qWait(100);
            EXPECT_EQ(window->link_search_busy(), c.already_busy);
            ASSERT_EQ(window->joinable_links()->rows().size(), 1u);
            EXPECT_EQ(window->joinable_links()->rows()[0].link_name, QStringLiteral("Gone"));
        }
    }
}

TEST(JoinableLinksNamespace, AFoundLinkFillsARowInsideItsOwnNamespace)
{
    if (std::getenv(inside_marker))
        GTEST_SKIP() << "this is the inner run";
    if (!test::can_make_network_namespace())
        GTEST_SKIP()
            << "cannot make a network namespace here (needs root and unshare); no Link is searched outside one";
    const test::InnerRun inner = test::run_self_in_own_namespace(inside_marker, "JoinableLinksInside.*");
    EXPECT_TRUE(test::every_inner_test_passed(inner, "JoinableLinksInside.*"));
}

class JoinableLinksInside : public JoinableLinksTest
{
protected:
    void SetUp() override
    {
        if (!std::getenv(inside_marker))
            GTEST_SKIP() << "runs only inside the namespace that JoinableLinksNamespace makes";
        ASSERT_TRUE(test::only_loopback_here()) << "not in an empty network namespace";
        // A home address of this namespace's own, where the other computer's Link server listens.
        ASSERT_EQ(std::system("ip link set lo up && ip addr add 10.77.9.1/32 dev lo"), 0);
        JoinableLinksTest::SetUp();
    }
};

TEST_F(JoinableLinksInside, TheOtherComputersLinkIsListedWithTheHint)
{
    const auto host_identity = core::new_link_keypair();
    const auto own_identity = core::new_link_keypair();
    ASSERT_TRUE(host_identity.ok() && own_identity.ok());
    const auto host = core::new_link_state(host_identity.value(), "Attic PC", core::PeerBook{}, std::nullopt);
    ASSERT_FALSE(core::create_group(*host, "Home").has_value());
    core::set_link_password(*host, std::string("open sesame"));
    auto server = core::start_link_server(host, std::make_shared<core::LinkNotifier>(), core::link_port, "10.77.9.1");
    ASSERT_TRUE(server.handle) << server.error.message();

    prepare();
    app->link.link_state = core::new_link_state(own_identity.value(), "Den PC", core::PeerBook{}, std::nullopt);
    core::DeviceEntry device;
    device.name = "Attic PC";
    device.kind = "device";
    device.address = "10.77.9.1";
    app->devices.entries = {device};
    app->devices.live_entry_count = 1;

    lib::refresh_joinable_links(*window, *app);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window->link_search_busy();
        },
        30000));
    const auto rows = window->joinable_links()->rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].link_name, QStringLiteral("Home"));
    EXPECT_EQ(rows[0].address_text, QStringLiteral("10.77.9.1"));
    EXPECT_EQ(rows[0].computer_name, QStringLiteral("Attic PC"));
    EXPECT_EQ(rows[0].hint_text, QStringLiteral("Has a Link. Type the link password and press Join Link."));
    EXPECT_TRUE(rows[0].can_join);
    EXPECT_TRUE(rows[0].has_link);
    app->jobs->shut_down();
    core::stop_link_server(*server.handle);
}

} // namespace
