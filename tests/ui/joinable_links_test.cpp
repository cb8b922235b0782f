#include "admin_fixture.h"
#include "core/link/link_group_ops.h"
#include "core/link/link_server.h"
#include "core/link/link_session.h"
#include "core/link/link_state.h"
#include "core/link/peer_book.h"
#include "lib/app/admin_wiring.h"
#include "lib/app/app_state.h"
#include "lib/app/link_wiring.h"
#include "lib/app/state_parts.h"
#include "lib/link/link_handlers.h"
#include "lib/link/link_timers.h"
#include "lib/view/view_refresh.h"
#include "lib/window/page.h"
#include "main_window_fixture.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "support/wait_limits.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{

constexpr const char* joinable_inside_marker = "ZORVIK_JOINABLE_LINKS_TEST_NETNS";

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
        // Link is on only on the real network; the sample network lists its own two Links.
        app->start.real_network = true;
        app->start.link_enabled = true;
        app->link.link_state = core::new_link_state(core::Identity{}, "Den PC", core::PeerBook{}, std::nullopt);
        window->link_page_state().set_joinable_links({stale_row()});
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
        window->link_page_state().set_link_search_busy(c.already_busy);

        lib::refresh_joinable_links(*window, *app);
        if (c.runs) {
            EXPECT_TRUE(window->link_page_state().link_search_busy());
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return !window->link_page_state().link_search_busy();
                },
                test::hang_limit_ms));
            // No computer to ask: the old rows go.
            EXPECT_TRUE(window->link_page_state().joinable_links()->rows().empty());
        } else {
            // Whatever a search started by mistake would change has changed once no job runs and its posted
            // results are in.
            ASSERT_TRUE(test::wait_until([&] {
                return app->jobs->active_count() == 0;
            }));
            ASSERT_TRUE(test::drain_posted_events());
            EXPECT_EQ(window->link_page_state().link_search_busy(), c.already_busy);
            ASSERT_EQ(window->link_page_state().joinable_links()->rows().size(), 1u);
            EXPECT_EQ(window->link_page_state().joinable_links()->rows()[0].link_name, QStringLiteral("Gone"));
        }
    }
}

TEST(JoinableLinksNamespace, AFoundLinkFillsARowInsideItsOwnNamespace)
{
    if (std::getenv(joinable_inside_marker))
        GTEST_SKIP() << "this is the inner run";
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH()
            << "cannot make a network namespace here (needs root and unshare); no Link is searched outside one";
    const test::InnerRun inner = test::run_self_in_own_namespace(joinable_inside_marker, "JoinableLinksInside.*");
    EXPECT_TRUE(test::every_inner_test_passed(inner, "JoinableLinksInside.*"));
}

class JoinableLinksInside : public JoinableLinksTest
{
protected:
    void SetUp() override
    {
        if (!std::getenv(joinable_inside_marker))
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
            return !window->link_page_state().link_search_busy();
        },
        test::hang_limit_ms));
    const auto rows = window->link_page_state().joinable_links()->rows();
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

namespace
{

namespace fs = std::filesystem;

std::string file_text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* key_a = "abcdef12aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr const char* key_b = "0bcdef12bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";

/// The Link page's handlers over a Link state whose group.json and peers.json live in the test's data folder. A
/// stand-in server handle counts as listening, so no handler here opens a socket.
class LinkHandlers : public ui_test::AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        if (HasFatalFailure())
            return;
        prepare(true);
    }

    void TearDown() override
    {
        if (app)
            app->jobs->shut_down();
        AdminTest::TearDown();
    }

    /// A fresh Link state and stores; `listening` gives the state a running (stand-in) server.
    void prepare(bool listening)
    {
        fs::remove(folder / "group.json");
        fs::remove(core::peers_json_path(folder));
        const auto identity = core::new_link_keypair();
        ASSERT_TRUE(identity.ok());
        app->start.real_network = true;
        app->start.link_enabled = true;
        app->link.link_state =
            core::new_link_state(identity.value(), "Den PC", core::PeerBook{}, core::peers_json_path(folder));
        core::load_group_state(*app->link.link_state, folder / "group.json");
        app->link.link_server.handle.reset();
        if (listening)
            app->link.link_server.handle =
                core::LinkServerHandle{std::make_shared<std::atomic<bool>>(false), core::link_port, nullptr, nullptr};
        wire_link_handlers_once();
        window->link_page_state().set_link_message(QStringLiteral("before"));
        window->link_page_state().set_link_join_password(QString());
        window->set_dialog_mode(QString());
        window->link_page_state().set_link_busy(false);
    }

    void wire_link_handlers_once()
    {
        if (!m_wired)
            lib::wire_link_handlers(*window, app);
        m_wired = true;
    }

    /// A Link with two computers waiting to join, A then B.
    void make_link_with_requests()
    {
        ASSERT_FALSE(core::create_group(*app->link.link_state, "Home").has_value());
        ASSERT_TRUE(core::add_join_request(*app->link.link_state, key_a, "Attic-PC", "192.168.1.31"));
        ASSERT_TRUE(core::add_join_request(*app->link.link_state, key_b, "Basement-PC", "192.168.1.32"));
        lib::refresh_network_view(*window, *app);
    }

    [[nodiscard]] core::State stored_group() const
    {
        return core::read_group_state_json(folder / "group.json");
    }

    bool m_wired = false;
};

TEST_F(LinkHandlers, MakingALinkStoresItAndSaysWhatComesNext)
{
    const QString seventy(70, QLatin1Char('n'));
    struct Case {
        const char* name;
        QString typed;
        bool link_password;
        bool link_on;
        const char* stored; // the stored name, or null for no Link
        QString message;
        const char* dialog;
    };
    const Case cases[] = {
        {"no password: made, and the link-set dialog opens",
            QStringLiteral("  Home  "),
            false,
            true,
            "Home",
            QStringLiteral("The Link \"Home\" is made. Next, set a link password. Nobody can join until you do."),
            "link-set"},
        {"with a password: ready, no dialog",
            QStringLiteral("Home"),
            true,
            true,
            "Home",
            QStringLiteral("The Link \"Home\" is ready. Tell people the link password: on their Link page they pick "
                           "this Link, type it and press Join Link. You approve each one here."),
            ""},
        {"a 70-character name is stored cut to 64 but quoted whole",
            seventy,
            false,
            true,
            "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
            QStringLiteral("The Link \"%1\" is made. Next, set a link password. Nobody can join until you do.")
                .arg(seventy),
            "link-set"},
        {"blanks only: no Link",
            QStringLiteral("   "),
            false,
            true,
            nullptr,
            QStringLiteral("Give the Link a name first."),
            ""},
        {"Link switched off: nothing made",
            QStringLiteral("Home"),
            false,
            false,
            nullptr,
            QStringLiteral("Link is switched off in this mode."),
            ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(true);
        app->start.link_enabled = c.link_on;
        if (c.link_password)
            core::set_link_password(*app->link.link_state, std::string("open sesame"));
        window->invoke_make_link(c.typed);
        EXPECT_EQ(window->link_page_state().link_message(), c.message);
        EXPECT_EQ(window->dialog_mode(), QString::fromLatin1(c.dialog));
        const auto group = stored_group().group;
        if (c.stored) {
            ASSERT_TRUE(group);
            EXPECT_EQ(group->name, c.stored);
            EXPECT_EQ(window->link_page_state().link_group_name(), QString::fromLatin1(c.stored));
        } else {
            EXPECT_FALSE(group);
            EXPECT_TRUE(window->link_page_state().link_group_name().isEmpty());
        }
    }
}

TEST_F(LinkHandlers, JoiningStartsNothingUntilEverythingIsInPlace)
{
    const QString asking = QStringLiteral(
        "Type the link password for Server-Room's Link in the box above the list, then press Join Link.");
    struct Case {
        const char* name;
        const char* address;
        QString password;
        bool real_network;
        bool admin_signed_out;
        QString message;
        const char* dialog;
    };
    const Case cases[] = {
        {"a public address changes nothing",
            "8.8.8.8",
            QStringLiteral("secret"),
            true,
            false,
            QStringLiteral("before"),
            ""},
        {"a name instead of an address changes nothing",
            "router.example",
            QStringLiteral("secret"),
            true,
            false,
            QStringLiteral("before"),
            ""},
        {"an empty password asks for it", "192.168.1.40", QString(), true, false, asking, ""},
        {"the sample network is for looking only",
            "192.168.1.40",
            QStringLiteral("secret"),
            false,
            false,
            QStringLiteral("The sample network is for looking only: no Link is joined from it."),
            ""},
        {"a signed-out admin is asked to sign in first",
            "192.168.1.40",
            QStringLiteral("secret"),
            true,
            true,
            QStringLiteral("before"),
            "login"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(false);
        app->start.real_network = c.real_network;
        if (c.admin_signed_out)
            set_password();
        window->link_page_state().set_link_join_password(c.password);
        window->invoke_join_link_requested(QString::fromLatin1(c.address), QStringLiteral("Server-Room"));
        EXPECT_EQ(window->link_page_state().link_message(), c.message);
        EXPECT_EQ(window->dialog_mode(), QString::fromLatin1(c.dialog));
        EXPECT_FALSE(window->link_page_state().link_busy());
        EXPECT_FALSE(app->link.link_server.handle) << "no server is started";
        EXPECT_FALSE(core::group_snapshot(*app->link.link_state).joining);
        EXPECT_EQ(window->link_page_state().link_join_password(), c.password)
            << "a join that did not run keeps what was typed";
        app->admin.drop_held();
        fs::remove(core::admin_file_path(folder));
        app->admin.store = core::admin_file_load(core::admin_file_path(folder));
    }
}

TEST_F(LinkHandlers, RequestsAndComputersAreHandledByTheirRow)
{
    const QString approved = QStringLiteral(" was approved. It joins the Link the next time it checks (within a "
                                            "minute), and the other computers learn about it as they update.");
    struct Case {
        const char* name;
        std::function<void(lib::MainWindow&)> act;
        QString message;
        int requests_left;
        int computers;
        std::vector<std::string> members;
    };
    const Case cases[] = {
        {"approving the first request",
            [](lib::MainWindow& w) {
                w.invoke_join_request_approved(0);
            },
            QStringLiteral("Attic-PC") + approved,
            1,
            1,
            {key_a}},
        {"approving the second request",
            [](lib::MainWindow& w) {
                w.invoke_join_request_approved(1);
            },
            QStringLiteral("Basement-PC") + approved,
            1,
            1,
            {key_b}},
        {"an index past the end only rebuilds",
            [](lib::MainWindow& w) {
                w.invoke_join_request_approved(2);
            },
            QStringLiteral("before"),
            2,
            0,
            {}},
        {"a negative index only rebuilds",
            [](lib::MainWindow& w) {
                w.invoke_join_request_denied(-1);
            },
            QStringLiteral("before"),
            2,
            0,
            {}},
        {"denying the second request",
            [](lib::MainWindow& w) {
                w.invoke_join_request_denied(1);
            },
            QStringLiteral("Basement-PC was told no."),
            1,
            0,
            {}},
        {"removing an approved member",
            [](lib::MainWindow& w) {
                w.invoke_join_request_approved(0);
                w.invoke_remove_linked_computer(0);
            },
            QStringLiteral("Attic-PC was removed from the Link. The other computers drop it the next time they update. "
                           "It has to ask to join again."),
            1,
            0,
            {}},
        {"removing a computer past the end only rebuilds",
            [](lib::MainWindow& w) {
                w.invoke_remove_linked_computer(3);
            },
            QStringLiteral("before"),
            2,
            0,
            {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(true);
        make_link_with_requests();
        c.act(*window);
        EXPECT_EQ(window->link_page_state().link_message(), c.message);
        EXPECT_EQ(static_cast<int>(window->link_page_state().link_requests()->rows().size()), c.requests_left);
        EXPECT_EQ(static_cast<int>(window->link_page_state().linked_computers()->rows().size()), c.computers);
        const auto group = stored_group();
        ASSERT_TRUE(group.group);
        EXPECT_EQ(core::collect_link_entries(group.group->members), c.members);
        EXPECT_EQ(static_cast<int>(group.pending.size()), c.requests_left);
    }
}

TEST_F(LinkHandlers, ApprovingIntoAFullLinkSaysTheComputerLinksButIsNotListed)
{
    prepare(true);
    make_link_with_requests();
    app->link.link_state->group.run([](core::State& held) {
        for (std::size_t i = held.group->members.size(); i < core::max_group_members; ++i) {
            const std::string digits = std::to_string(i);
            held.group->members.push_back({std::string(64 - digits.size(), 'c') + digits, "Member", 1});
        }
    });
    window->invoke_join_request_approved(0);
    EXPECT_EQ(window->link_page_state().link_message(),
        QStringLiteral("Attic-PC was approved and links with this computer, but this computer's Link is full (64 "
                       "computers), so Attic-PC is not listed among its computers. Remove computers that are gone on "
                       "the Link page."));
    const auto group = stored_group();
    ASSERT_TRUE(group.group);
    EXPECT_EQ(group.group->members.size(), core::max_group_members);
    EXPECT_FALSE(core::is_group_member(group, key_a));
    // What the words say: it links, as a known computer.
    EXPECT_NE(file_text(core::peers_json_path(folder)).find(key_a), std::string::npos);
}

TEST_F(LinkHandlers, ApprovingWhileThisComputerKnowsAsManyAsItCanKeepsTheRequest)
{
    prepare(true);
    make_link_with_requests();
    for (std::size_t i = 0; i < core::max_peers; ++i) {
        const std::string digits = std::to_string(i);
        core::add_or_update_peer(*app->link.link_state,
            "Gone-" + digits,
            std::string(64 - digits.size(), 'c') + digits,
            "");
    }
    lib::refresh_network_view(*window, *app);
    window->set_main_page(lib::page_number(lib::Page::Link));
    window->set_notice_text(QString());

    window->invoke_join_request_approved(0);
    const QString cannot_add =
        QStringLiteral("This computer already knows 64 computers, so Attic-PC cannot be added yet. Remove computers "
                       "that are gone on the Link page, then approve Attic-PC again: its request waits here.");
    EXPECT_EQ(window->link_page_state().link_message(), cannot_add);
    // The status box is far below the 64 computers, and the page looks as before: the sentence shows where the
    // window's notice goes, inside the window.
    EXPECT_EQ(window->notice_text(), cannot_add);
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("notice_label"), cannot_add);
    const QQuickItem* notice = item("notice_box");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(QRectF(QPointF(0, 0), window->window()->size()).contains(ui_test::scene_rect(notice)))
        << "the notice stands inside the window";
    // What the words say: the request is still there to approve, and nothing else changed.
    ASSERT_EQ(window->link_page_state().link_requests()->rows().size(), 2u);
    EXPECT_EQ(window->link_page_state().link_requests()->rows()[0].name_text, QStringLiteral("Attic-PC"));
    EXPECT_EQ(stored_group().pending.size(), 2u);
    EXPECT_FALSE(core::is_group_member(stored_group(), key_a));
    EXPECT_EQ(file_text(core::peers_json_path(folder)).find(key_a), std::string::npos);

    // One that is gone is removed on the page; the same row's approval then goes through.
    window->invoke_remove_linked_computer(0);
    window->invoke_join_request_approved(0);
    const QString approved =
        QStringLiteral("Attic-PC was approved. It joins the Link the next time it checks (within a minute), and the "
                       "other computers learn about it as they update.");
    EXPECT_EQ(window->link_page_state().link_message(), approved);
    EXPECT_EQ(window->notice_text(), approved) << "the approval's sentence replaces the one before";
    EXPECT_EQ(window->link_page_state().link_requests()->rows().size(), 1u);
    EXPECT_TRUE(core::is_group_member(stored_group(), key_a));
    EXPECT_NE(file_text(core::peers_json_path(folder)).find(key_a), std::string::npos);
}

TEST_F(LinkHandlers, SavingTheLinkPasswordTurnsTheNextStepIntoHowPeopleJoin)
{
    const QString needs_password =
        QStringLiteral("The Link \"Home & Co\" is made. Next, set a link password. Nobody can join until you do.");
    const QString ready = QStringLiteral("The Link \"Home & Co\" is ready. Tell people the link password: on their "
                                         "Link page they pick this Link, type it and press Join Link. You approve "
                                         "each one here.");
    prepare(true);
    window->invoke_make_link(QStringLiteral(" Home & Co "));
    EXPECT_EQ(window->link_page_state().link_message(), needs_password);
    ASSERT_EQ(window->dialog_mode(), QStringLiteral("link-set"));
    submit(QStringLiteral("harbour-lights"), QStringLiteral("harbour-lights"));
    ASSERT_TRUE(window->link_password_set());
    EXPECT_EQ(window->link_page_state().link_message(), ready);

    // Without the password nobody can join again, and the page says so.
    window->invoke_admin_action(QStringLiteral("link-remove"));
    submit();
    ASSERT_FALSE(window->link_password_set());
    EXPECT_EQ(window->link_page_state().link_message(), needs_password);

    // A sentence about something else stays as it is.
    window->link_page_state().set_link_message(QStringLiteral("Attic-PC was told no."));
    window->invoke_admin_action(QStringLiteral("link-set"));
    submit(QStringLiteral("harbour-lights"), QStringLiteral("harbour-lights"));
    ASSERT_TRUE(window->link_password_set());
    EXPECT_EQ(window->link_page_state().link_message(), QStringLiteral("Attic-PC was told no."));
}

TEST_F(LinkHandlers, AnApprovedComputerIsStoredAsNeverLinkedAndAKnownOneIsForgotten)
{
    make_link_with_requests();
    window->invoke_join_request_approved(0);
    const std::string peers = file_text(core::peers_json_path(folder));
    EXPECT_NE(peers.find(key_a), std::string::npos);
    EXPECT_NE(peers.find("\"last_link\": 0"), std::string::npos) << peers;
    ASSERT_EQ(window->link_page_state().linked_computers()->rows().size(), 1u);
    EXPECT_EQ(window->link_page_state().linked_computers()->rows()[0].last_link_text,
        QStringLiteral("not updated yet"));
    EXPECT_TRUE(window->link_page_state().linked_computers()->rows()[0].is_member);

    // Known but not a member: only forgotten, with the shorter sentence.
    core::add_or_update_peer(*app->link.link_state, "Garage-PC", key_b, "192.168.1.33");
    lib::refresh_network_view(*window, *app);
    window->invoke_remove_linked_computer(1);
    EXPECT_EQ(window->link_page_state().link_message(),
        QStringLiteral("Garage-PC was removed. It will have to be approved again to link."));
    EXPECT_EQ(file_text(core::peers_json_path(folder)).find(key_b), std::string::npos);
    EXPECT_EQ(window->link_page_state().linked_computers()->rows().size(), 1u);
}

TEST_F(LinkHandlers, AHeldApprovalActsOnTheComputerChosenNotOnItsOldRow)
{
    make_link_with_requests();
    set_password();
    window->invoke_join_request_approved(1); // Basement-PC
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));
    EXPECT_EQ(window->link_page_state().link_message(), QStringLiteral("before"));
    // Meanwhile the first request goes, so row 1 is past the end and row 0 is Basement-PC.
    ASSERT_TRUE(core::group_edit_with_time(*app->link.link_state, key_a));
    submit(QString::fromLatin1(password));
    ASSERT_TRUE(ui_test::wait_until([&] {
        return window->link_page_state().link_message() != QStringLiteral("before");
    }));
    EXPECT_TRUE(window->link_page_state().link_message().startsWith(QStringLiteral("Basement-PC was approved.")));
    EXPECT_EQ(core::collect_link_entries(stored_group().group->members), std::vector<std::string>{key_b});
}

TEST_F(LinkHandlers, LeavingDropsTheLinkAndLockingForgetsATypedJoinPassword)
{
    make_link_with_requests();
    window->invoke_join_request_approved(0);
    window->invoke_leave_link();
    EXPECT_EQ(window->link_page_state().link_message(),
        QStringLiteral(
            "This computer left the Link. To join it again, an admin on one of its computers must first remove "
            "this computer there; the Link then shows under Links you can join."));
    EXPECT_TRUE(window->link_page_state().link_group_name().isEmpty());
    EXPECT_FALSE(stored_group().group);
    EXPECT_TRUE(window->link_page_state().linked_computers()->rows().empty());

    window->link_page_state().set_link_join_password(QStringLiteral("typed secret"));
    lib::lock_admin(*window, *app);
    EXPECT_TRUE(window->link_page_state().link_join_password().isEmpty());
}

TEST_F(LinkHandlers, TheSampleNetworkListsItsTwoLinksInTheirOrder)
{
    app->start.real_network = false;
    app->start.link_enabled = false;
    lib::refresh_joinable_links(*window, *app);
    EXPECT_FALSE(window->link_page_state().link_search_busy());
    const auto rows = window->link_page_state().joinable_links()->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].link_name, QString());
    EXPECT_EQ(rows[0].address_text, QStringLiteral("192.168.1.31"));
    EXPECT_EQ(rows[0].computer_name, QStringLiteral("Office-PC"));
    EXPECT_EQ(rows[0].hint_text, QStringLiteral("Ready. Joining is open."));
    EXPECT_FALSE(rows[0].has_link);
    EXPECT_EQ(rows[1].link_name, QStringLiteral("Acme Pty"));
    EXPECT_EQ(rows[1].address_text, QStringLiteral("192.168.1.40"));
    EXPECT_EQ(rows[1].computer_name, QStringLiteral("Server-Room"));
    EXPECT_TRUE(rows[1].has_link);
    EXPECT_TRUE(rows[0].can_join && rows[1].can_join);
}

} // namespace
