#include "core/checks/firewall_answers.h"
#include "core/link/link_state.h"
#include "core/looks/themed_colour.h"
#include "core/text/hex_text.h"
#include "lib/app/app_state.h"
#include "lib/app/application.h"
#include "lib/app/check_wiring.h"
#include "lib/checks/check_handlers.h"
#include "lib/link/link_handlers.h"
#include "lib/window/page.h"
#include "main_window_fixture.h"
#include "support/accessible_tree.h"
#include "support/qml_harness.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace
{

using ui_test::hex;

QString link_text_colour(float h, float s, float v)
{
    const auto c = core::themed_text_colour(core::LookValues{}, h, s, v, 1);
    return hex(QColor(c.r, c.g, c.b, c.a));
}

QString themed_background(float h, float s, float v)
{
    const auto c = core::themed_background_colour(core::LookValues{}, h, s, v, 1);
    return hex(QColor(c.r, c.g, c.b, c.a));
}

lib::LinkComputerRow member_row(const char* name, bool member)
{
    lib::LinkComputerRow row;
    row.name_text = QString::fromLatin1(name);
    row.short_key = QStringLiteral("ABCDEF12");
    row.last_link_text = QStringLiteral("not updated yet");
    row.address_text = QStringLiteral("192.168.1.31");
    row.is_member = member;
    return row;
}

lib::JoinRequestRow request_row(const char* name)
{
    lib::JoinRequestRow row;
    row.name_text = QString::fromLatin1(name);
    row.address_text = QStringLiteral("192.168.1.32");
    row.short_key = QStringLiteral("0BCDEF12");
    return row;
}

/// The main window on its Link page, tall enough for the whole column; page width 876, column width 830.
class LinkPageTest : public ui_test::MainWindowTest
{
protected:
    static constexpr double column = 830;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        resize(900, 1400);
        window->set_main_page(lib::page_number(lib::Page::Link));
        settle();
    }

    /// Back to a page that shows nothing special: in no Link, nothing listed, nothing said.
    void reset_inputs()
    {
        window->link_page_state().set_link_group_name(QString());
        window->set_link_password_set(false);
        window->link_page_state().set_link_waiting_text(QString());
        window->link_page_state().set_link_requests({});
        window->link_page_state().set_linked_computers({});
        window->link_page_state().set_joinable_links({});
        window->link_page_state().set_link_search_busy(false);
        window->link_page_state().set_link_busy(false);
        window->link_page_state().set_link_message(QString());
        window->link_page_state().set_firewall_link_text(QString());
        window->set_firewall_may_block(false);
        window->set_firewall_busy(false);
        window->link_page_state().set_link_join_password(QString());
        settle();
    }

    /// Whether an item exists now and is shown.
    [[nodiscard]] bool shown(const char* name) const
    {
        const QQuickItem* found = ui_test::find_item(window->window()->contentItem(), QString::fromLatin1(name));
        return found && found->isVisible();
    }

    /// Lets the column place its children again after a change, as the next frame would.
    void settle() const
    {
        QCoreApplication::processEvents();
        if (QQuickItem* stack = ui_test::find_item(window->window()->contentItem(), QStringLiteral("link_column")))
            stack->ensurePolished();
        QCoreApplication::processEvents();
    }

    /// Types into the item that has the focus, one key at a time.
    void type_text(const char* text) const
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window->window(), *c);
    }

    /// Keeps a picture of the window when ZORVIK_SHOTS_DIR names a folder, to look at.
    void keep_picture(const QString& file) const
    {
        if (const char* shots = std::getenv("ZORVIK_SHOTS_DIR"))
            (void)test::QmlHarness::grab(window->window()).save(QDir(QString::fromLocal8Bit(shots)).filePath(file));
    }

    /// An item's rectangle relative to the page.
    [[nodiscard]] QRectF on_page(const char* name) const
    {
        settle();
        const QQuickItem* found = item(name);
        const QQuickItem* page = item("link_page");
        if (!found || !page)
            return {};
        return found->mapRectToItem(page, QRectF(0, 0, found->width(), found->height()));
    }
};

TEST_F(LinkPageTest, EachSituationShowsItsOwnPanels)
{
    struct Case {
        const char* name;
        std::function<void(lib::MainWindow&)> set;
        const char* heading;
        std::vector<const char*> present;
        std::vector<const char*> absent;
        bool update_enabled;
        const char* password_button;
    };
    const Case cases[] = {
        {"not in a Link",
            [](lib::MainWindow&) {},
            "Linked Computers",
            {"make_link_panel", "join_password_field", "no_members_text", "joinable_search_note"},
            {"membership_panel",
                "no_password_panel",
                "join_waiting_panel",
                "waiting_to_join_pill",
                "link_status_box",
                "link_firewall_panel"},
            false,
            "Set a link password"},
        {"a fresh Link with no password and nobody else",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_group_name(QStringLiteral("Home"));
            },
            "Link: Home",
            {"membership_panel", "no_password_panel", "no_members_text"},
            {"make_link_panel", "join_password_field"},
            false,
            "Set a link password"},
        {"a Link with a member: no password notice even without a password",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_group_name(QStringLiteral("Home"));
                w.link_page_state().set_linked_computers({member_row("Attic-PC", true)});
            },
            "Link: Home",
            {"membership_panel", "link_member_row_0"},
            {"no_password_panel", "no_members_text", "make_link_panel"},
            true,
            "Set a link password"},
        {"a Link job running disables Update now",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_group_name(QStringLiteral("Home"));
                w.set_link_password_set(true);
                w.link_page_state().set_linked_computers({member_row("Attic-PC", true)});
                w.link_page_state().set_link_busy(true);
            },
            "Link: Home",
            {"membership_panel"},
            {"no_password_panel"},
            false,
            "Change link password"},
        {"waiting to join another Link",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_waiting_text(
                    QStringLiteral("You asked to join Link: Acme Pty (on Server-Room)."));
            },
            "Linked Computers",
            {"join_waiting_panel", "make_link_panel", "join_password_field"},
            {"membership_panel"},
            false,
            "Set a link password"},
        {"computers asking to join, a message and a firewall sentence",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_group_name(QStringLiteral("Home"));
                w.link_page_state().set_link_requests({request_row("Attic-PC"), request_row("Basement-PC")});
                w.link_page_state().set_link_message(QStringLiteral("Basement-PC was told no."));
                w.link_page_state().set_firewall_link_text(
                    QStringLiteral("Your firewall (ufw) lets your other computers reach this one."));
                lib::show_sample_joinable_links(w);
            },
            "Link: Home",
            {"waiting_to_join_pill",
                "link_request_row_0",
                "link_request_row_1",
                "link_status_box",
                "link_firewall_panel",
                "joinable_link_row_1"},
            {"allow_through_button", "joinable_search_note", "join_password_field"},
            false,
            "Set a link password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_inputs();
        c.set(*window);
        settle();
        EXPECT_EQ(text_of("link_heading"), QString::fromLatin1(c.heading));
        for (const char* name : c.present)
            EXPECT_TRUE(shown(name)) << name << " is missing";
        for (const char* name : c.absent)
            EXPECT_FALSE(shown(name)) << name << " should not show";
        EXPECT_EQ(item("update_now_button")->isEnabled(), c.update_enabled);
        EXPECT_EQ(text_of("link_password_button"), QString::fromLatin1(c.password_button));
        keep_picture(QStringLiteral("link-page-%1.png").arg(&c - cases));
    }
}

TEST_F(LinkPageTest, ThisComputerLineShowsTheShortKeyWithinTheColumn)
{
    resize(900, 700);
    const auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    window->set_main_page(lib::page_number(lib::Page::Link));
    settle();
    const std::string key = core::hex_lower(app->link.link_state->identity().public_key);
    ASSERT_EQ(key.size(), 64U);
    EXPECT_EQ(text_of("this_computer_line").toStdString(),
        "This computer: " + app->link.link_name + " (key " + key.substr(0, 8) + ")");
    EXPECT_LE(on_page("this_computer_line").right(), 16 + column) << "the line stays inside the 900-wide window";
    keep_picture(QStringLiteral("link-page-this-computer.png"));
}

TEST_F(LinkPageTest, PanelsAndRowsHaveTheirSizesTextsAndColours)
{
    reset_inputs();
    EXPECT_EQ(on_page("make_link_panel"), QRectF(16, 16 + 30 + 10, column, 130));
    EXPECT_EQ(on_page("create_link_button"), QRectF(16 + 284, 56 + 84, 140, 34));
    EXPECT_EQ(on_page("join_password_field").height(), 34);
    EXPECT_EQ(on_page("look_again_button").width(), 130);
    EXPECT_EQ(text_of("joinable_search_note"),
        QStringLiteral("No Link found right now. One shows up here once an admin has made a Link on a computer running "
                       "Zorvik Network Manager."));
    window->link_page_state().set_link_search_busy(true);
    EXPECT_EQ(text_of("joinable_search_note"), QStringLiteral("Looking..."));
    EXPECT_EQ(text_of("look_again_button"), QStringLiteral("Looking..."));
    EXPECT_FALSE(item("look_again_button")->isEnabled());

    // In a Link, with a member, a request and a firewall that may block the port.
    window->link_page_state().set_link_group_name(QStringLiteral("Home \"Main\""));
    window->link_page_state().set_linked_computers({member_row("Attic-PC", true), member_row("Garage-PC", false)});
    window->link_page_state().set_link_requests({request_row("Basement-PC")});
    window->link_page_state().set_firewall_link_text(
        QStringLiteral("Your firewall (ufw) may stop your other computers from reaching this one."));
    window->set_firewall_may_block(true);
    settle();
    EXPECT_EQ(on_page("membership_panel"), QRectF(16, 56, column, 50));
    EXPECT_EQ(text_of("membership_text"),
        QStringLiteral("This computer is in the Link \"Home \"Main\"\". New computers join with the link password and "
                       "wait here until an admin approves them."));
    EXPECT_EQ(on_page("leave_link_button"), QRectF(16 + column - 128, 56 + 8, 120, 34));
    EXPECT_EQ(text_of("member_detail_0"),
        QStringLiteral("In the Link   \u00b7   Last updated not updated yet   \u00b7   key ABCDEF12"));
    EXPECT_EQ(text_of("member_detail_1"), QStringLiteral("Last updated not updated yet   \u00b7   key ABCDEF12"));
    EXPECT_EQ(on_page("link_member_row_0").height(), 46);
    EXPECT_EQ(text_of("request_title_0"), QStringLiteral("Basement-PC   192.168.1.32"));
    EXPECT_EQ(text_of("request_detail_0"), QStringLiteral("Knows the link password. Key 0BCDEF12"));
    EXPECT_EQ(on_page("link_request_row_0").height(), 56);
    EXPECT_EQ(hex(colour_of("link_request_row_0")), QStringLiteral("#fffff4e0"));

    const QQuickItem* panel = item("link_firewall_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->height(), 52);
    EXPECT_EQ(hex(colour_of("link_firewall_panel")), QStringLiteral("#fffff4e0"));
    EXPECT_EQ(hex(panel->property("border").value<QObject*>()->property("color").value<QColor>()),
        QStringLiteral("#ffe8b931"));
    EXPECT_EQ(item("firewall_panel_text")->width(), column - 214);
    EXPECT_EQ(text_of("allow_through_button"), QStringLiteral("Allow it through"));
    EXPECT_EQ(on_page("allow_through_button").width(), 170);
    window->set_firewall_busy(true);
    EXPECT_EQ(text_of("allow_through_button"), QStringLiteral("Opening..."));
    EXPECT_FALSE(item("allow_through_button")->isEnabled());
    // Not blocking: the themed colours and no button.
    window->set_firewall_may_block(false);
    settle();
    EXPECT_EQ(hex(colour_of("link_firewall_panel")), themed_background(135, 0.066f, 0.957f));
    EXPECT_FALSE(shown("allow_through_button"));
    EXPECT_EQ(item("firewall_panel_text")->width(), column - 24);
    EXPECT_EQ(hex(colour_of("firewall_panel_text")), link_text_colour(144, 0.82f, 0.239f));

    window->link_page_state().set_link_message(QStringLiteral("Attic-PC was approved."));
    settle();
    EXPECT_EQ(on_page("link_status_box").height(), 52);
    EXPECT_EQ(text_of("link_status_text"), QStringLiteral("Attic-PC was approved."));

    // The sample network's rows.
    window->link_page_state().set_link_group_name(QString());
    lib::show_sample_joinable_links(*window);
    settle();
    EXPECT_EQ(text_of("joinable_title_0"), QStringLiteral("Office-PC   192.168.1.31"));
    EXPECT_EQ(text_of("joinable_title_1"), QStringLiteral("Link: Acme Pty  on  Server-Room   192.168.1.40"));
    EXPECT_EQ(text_of("joinable_note_0"), QStringLiteral("Ready. Joining is open."));
    EXPECT_EQ(on_page("joinable_link_row_0").height(), 52);
    EXPECT_EQ(on_page("join_link_button_1").width(), 110);
    EXPECT_EQ(hex(colour_of("joinable_link_row_0")), themed_background(138.5, 0.053f, 0.969f));
}

TEST_F(LinkPageTest, ButtonsRaiseTheWindowsCallbacksOnce)
{
    std::vector<QString> calls;
    window->on_make_link([&](const QString& name) {
        calls.push_back(QStringLiteral("make ") + name);
    });
    window->on_admin_action([&](const QString& kind) {
        calls.push_back(QStringLiteral("admin ") + kind);
    });
    window->on_join_request_approved([&](int row) {
        calls.push_back(QStringLiteral("approve %1").arg(row));
    });
    window->on_join_request_denied([&](int row) {
        calls.push_back(QStringLiteral("deny %1").arg(row));
    });
    window->on_remove_linked_computer([&](int row) {
        calls.push_back(QStringLiteral("remove %1").arg(row));
    });
    window->on_leave_link([&] {
        calls.push_back(QStringLiteral("leave"));
    });
    window->on_link_search_requested([&] {
        calls.push_back(QStringLiteral("update"));
    });
    window->on_joinable_links_requested([&] {
        calls.push_back(QStringLiteral("look"));
    });
    window->on_join_link_requested([&](const QString& address, const QString& name) {
        calls.push_back(QStringLiteral("join ") + address + QLatin1Char(' ') + name);
    });
    window->on_firewall_allow_link([&] {
        calls.push_back(QStringLiteral("allow"));
    });
    struct Case {
        const char* name;
        std::function<void(lib::MainWindow&)> set;
        const char* button;
        const char* call;
    };
    const Case cases[] = {
        {"create with the typed name", [](lib::MainWindow&) {}, "create_link_button", "make "},
        {"the password button asks for the link-set dialog",
            [](lib::MainWindow&) {},
            "link_password_button",
            "admin link-set"},
        {"look again", [](lib::MainWindow&) {}, "look_again_button", "look"},
        {"join the second sample row",
            [](lib::MainWindow& w) {
                lib::show_sample_joinable_links(w);
            },
            "join_link_button_1",
            "join 192.168.1.40 Server-Room"},
        {"deny the second request",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_group_name(QStringLiteral("Home"));
                w.link_page_state().set_link_requests({request_row("A"), request_row("B")});
            },
            "deny_button_1",
            "deny 1"},
        {"approve the first request",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_group_name(QStringLiteral("Home"));
                w.link_page_state().set_link_requests({request_row("A")});
            },
            "approve_button_0",
            "approve 0"},
        {"remove the second computer",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_group_name(QStringLiteral("Home"));
                w.link_page_state().set_linked_computers({member_row("A", true), member_row("B", true)});
            },
            "remove_member_button_1",
            "remove 1"},
        {"the fresh Link's notice opens the dialog",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_group_name(QStringLiteral("Home"));
            },
            "no_password_button",
            "admin link-set"},
        {"leave",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_group_name(QStringLiteral("Home"));
            },
            "leave_link_button",
            "leave"},
        {"update now with a member",
            [](lib::MainWindow& w) {
                w.link_page_state().set_link_group_name(QStringLiteral("Home"));
                w.link_page_state().set_linked_computers({member_row("A", true)});
            },
            "update_now_button",
            "update"},
        {"allow it through",
            [](lib::MainWindow& w) {
                w.link_page_state().set_firewall_link_text(QStringLiteral("Your firewall (ufw) may stop them."));
                w.set_firewall_may_block(true);
            },
            "allow_through_button",
            "allow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_inputs();
        c.set(*window);
        settle();
        calls.clear();
        click(c.button);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], QString::fromLatin1(c.call));
    }

    // A disabled button raises nothing: "Update now" in a Link without members, "Opening..." while a change runs.
    reset_inputs();
    window->link_page_state().set_link_group_name(QStringLiteral("Home"));
    window->link_page_state().set_firewall_link_text(QStringLiteral("Your firewall (ufw) may stop them."));
    window->set_firewall_may_block(true);
    window->set_firewall_busy(true);
    settle();
    calls.clear();
    for (const char* name : {"update_now_button", "allow_through_button"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(shown(name)) << "the button is on the page, greyed";
        EXPECT_FALSE(item(name)->isEnabled());
        click(name);
    }
    EXPECT_TRUE(calls.empty());

    // Enter in the name box and the button hand on the same text, as typed.
    reset_inputs();
    QQuickItem* name_box = item("link_name_field");
    ASSERT_NE(name_box, nullptr);
    ASSERT_FALSE(name_box->childItems().isEmpty());
    name_box->childItems().first()->forceActiveFocus();
    type_text("  Home  ");
    calls.clear();
    QTest::keyClick(window->window(), Qt::Key_Return);
    click("create_link_button");
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("make   Home  "), QStringLiteral("make   Home  ")}));
    EXPECT_FALSE(shown("link_name_placeholder"));
}

TEST_F(LinkPageTest, TheJoinPasswordIsMaskedKeptByTheWindowAndHiddenFromAccessibilityTools)
{
    reset_inputs();
    EXPECT_TRUE(shown("join_password_placeholder"));
    QQuickItem* input = item("link_join_password_input");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->property("echoMode").toInt(), 2) << "masked";
    input->forceActiveFocus();
    type_text("hunter22");
    EXPECT_EQ(window->link_page_state().link_join_password(), QStringLiteral("hunter22"));
    EXPECT_FALSE(shown("join_password_placeholder"));

    const test::AccessibleReach reach = test::reach_of_accessibility_tools(window->window(), QStringLiteral("hunter"));
    EXPECT_TRUE(reach.nodes_showing_secret.isEmpty()) << reach.nodes_showing_secret.join(u", ").toStdString();
    EXPECT_EQ(reach.password_entries, 1);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item("join_password_field"));
    ASSERT_NE(accessible, nullptr);
    accessible->setText(QAccessible::Value, QStringLiteral("from a tool"));
    settle();
    EXPECT_EQ(window->link_page_state().link_join_password(), QStringLiteral("from a tool"));

    // The window's copy survives leaving the page and comes back into the box; emptying it empties the box.
    window->set_main_page(lib::page_number(lib::Page::Status));
    window->set_main_page(lib::page_number(lib::Page::Link));
    settle();
    EXPECT_EQ(item("link_join_password_input")->property("text").toString(), QStringLiteral("from a tool"));
    window->link_page_state().set_link_join_password(QString());
    settle();
    EXPECT_TRUE(item("link_join_password_input")->property("text").toString().isEmpty());
    EXPECT_TRUE(shown("join_password_placeholder"));
}

TEST_F(LinkPageTest, ThePortPromptCoversTheWindowAndNotNowIsStored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto app = std::make_shared<lib::AppState>();
    app->start.real_network = false;
    app->start.data_folder = std::filesystem::path(dir.path().toStdString());
    lib::wire_check_handlers(*window, app);
    int below = 0;
    window->on_link_search_requested([&] {
        ++below;
    });

    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {{"the smallest window", 900, 600}, {"a tall window", 1000, 1300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resize(c.width, c.height);
        window->set_link_port_prompt_text(QStringLiteral("ufw"));
        window->set_link_port_prompt_open(true);
        settle();
        EXPECT_EQ(ui_test::scene_rect(item("link_port_backdrop")), QRectF(0, 0, c.width, c.height));
        EXPECT_EQ(hex(colour_of("link_port_backdrop")), QStringLiteral("#bb000000"));
        EXPECT_EQ(ui_test::scene_rect(item("link_port_box")),
            QRectF((c.width - 480) / 2.0, (c.height - 330) / 2.0, 480, 330));
        EXPECT_EQ(text_of("link_port_notice"),
            QStringLiteral("This computer's firewall (ufw) is switched on, so it may block the other computers you "
                           "share your map with."));
    }
    // A click on the backdrop over a page button reaches nothing beneath.
    resize(900, 1400);
    window->link_page_state().set_link_group_name(QStringLiteral("Home"));
    window->link_page_state().set_linked_computers({member_row("A", true)});
    settle();
    const QRectF update = ui_test::scene_rect(item("update_now_button"));
    QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, update.center().toPoint());
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(window->link_port_prompt_open());
    keep_picture(QStringLiteral("link-port-prompt.png"));

    click("link_port_not_now");
    EXPECT_FALSE(window->link_port_prompt_open());
    EXPECT_EQ(window->link_page_state().link_message(),
        QStringLiteral("Not opened. If your other computers cannot reach this one, press \"Allow it through\" below."));
    std::ifstream in(core::firewall_answers_path(*app->start.data_folder), std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(stored, "{\n  \"answer\": \"declined\",\n  \"kind\": null\n}");
}

} // namespace
