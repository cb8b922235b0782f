#include "core/wifi/wifi.h"
#include "lib/admin/admin_dialog.h"
#include "lib/app/app_state.h"
#include "lib/app/state_parts.h"
#include "lib/checks/check_rows.h"
#include "support/accessible_tree.h"
#include "wifi_page_fixture.h"

#include <QAccessible>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

struct CardLook {
    const char* name;
    const char* title;
    const char* detail;
    const char* right; // "badge", or the join button's label
    bool primary;
    int border;
};

class WifiConnectionPageTest : public ui_test::WifiPageTest
{
protected:
    void open_page()
    {
        open_with_start(QStringLiteral("Wi-Fi Connection"));
        ASSERT_TRUE(wait_until([&] {
            return page()->property("frame_reveal").toDouble() == 1;
        }));
        settle();
    }

    [[nodiscard]] QQuickItem* card(int index) const
    {
        return find(QStringLiteral("wifi_card_%1").arg(index));
    }

    [[nodiscard]] QQuickItem* input() const
    {
        return find(QStringLiteral("join_password_input"));
    }

    /// Types as a user does, into the focused password box.
    void type(const QString& text)
    {
        QQuickItem* box = input();
        ASSERT_NE(box, nullptr);
        box->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window->window(), c.toLatin1());
        settle();
    }

    void click_part(int index, const char* part_name)
    {
        QQuickItem* found = card(index) ? maybe_part(card(index), part_name) : nullptr;
        ASSERT_NE(found, nullptr) << part_name;
        click_item(found);
    }

    /// Shows these networks as a scan result would.
    void show_networks(const std::vector<core::WifiNetwork>& networks)
    {
        std::vector<lib::WifiRow> rows;
        for (const auto& network : networks)
            rows.push_back(lib::wifi_row(network));
        window->set_wifi_networks(std::move(rows));
        settle();
    }
};

TEST_F(WifiConnectionPageTest, DemoListShowsEveryNetworkInOrder)
{
    const CardLook cards[] = {
        {"Home-5G",
            "Home-5G",
            "Excellent signal (87%)  ·  Secured with WPA2  ·  5 GHz, channel 36  ·  866 Mbps",
            "badge",
            true,
            2},
        {"Home-2.4",
            "Home-2.4",
            "Good signal (74%)  ·  Secured with WPA2  ·  2.4 GHz, channel 6  ·  144 Mbps",
            "Connect",
            true,
            1},
        {"Neighbours_WiFi",
            "Neighbours_WiFi",
            "Fair signal (46%)  ·  Secured with WPA2  ·  2.4 GHz, channel 11  ·  130 Mbps",
            "Join",
            false,
            1},
        {"Corner Cafe Guest",
            "Corner Cafe Guest   (open)",
            "Fair signal (33%)  ·  No password  ·  2.4 GHz, channel 1  ·  54 Mbps",
            "Join",
            true,
            1},
        {"TP-Link_4A21",
            "TP-Link_4A21",
            "Weak signal (21%)  ·  Secured with WPA3  ·  5 GHz, channel 149  ·  433 Mbps",
            "Join",
            false,
            1},
    };
    open_page();
    EXPECT_EQ(text_of("wifi_heading"),
        QStringLiteral("Wi-Fi card wlp2s0: connected to Home-5G. 5 network(s) in range."));
    EXPECT_EQ(text_of("wifi_scan_button"), QStringLiteral("Scan again"));
    EXPECT_TRUE(item("wifi_scan_button")->isEnabled()) << "the demonstration answers at once";
    EXPECT_EQ(text_of("wifi_message_line"), QString());
    EXPECT_EQ(window->wifi_selected(), -1);

    QQuickItem* list = item("wifi_list");
    const QRectF area = ui_test::scene_rect(page());
    EXPECT_EQ(ui_test::scene_rect(list), QRectF(area.x() + 24, area.y() + 180, 914, area.height() - 196));
    for (int i = 0; i < 5; ++i) {
        const CardLook& c = cards[i];
        SCOPED_TRACE(c.name);
        QQuickItem* shown = card(i);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(rect_in(shown, list->property("contentItem").value<QQuickItem*>()), QRectF(0, 54 * i, 914, 54));
        EXPECT_EQ(text_in(shown, "card_title"), QString::fromUtf8(c.title));
        EXPECT_EQ(text_in(shown, "card_detail"), QString::fromUtf8(c.detail));
        QQuickItem* body = maybe_part(shown, "card_body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->property("border").value<QObject*>()->property("width").toInt(), c.border);
        EXPECT_EQ(body->property("color").value<QColor>(),
            c.border == 2 ? themed_fill(137.1f, 0.117f, 0.941f) : themed_fill(140, 0.036f, 0.969f));
        EXPECT_EQ(body->height(), 48);
        QQuickItem* badge = maybe_part(shown, "connected_badge");
        QQuickItem* button = maybe_part(shown, "join_button");
        if (std::string(c.right) == "badge") {
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(button, nullptr);
            EXPECT_EQ(rect_in(badge, body), QRectF(914 - 118, 11, 104, 26));
            EXPECT_EQ(text_in(badge, "badge_label"), QStringLiteral("Connected"));
        } else {
            EXPECT_EQ(badge, nullptr);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(rect_in(button, body), QRectF(914 - 118, 7, 104, 32));
            EXPECT_EQ(button->property("text").toString(), QString::fromUtf8(c.right));
            EXPECT_EQ(button->property("primary").toBool(), c.primary);
        }
    }
    EXPECT_EQ(card(5), nullptr);
}

TEST_F(WifiConnectionPageTest, SignalBandsLightBarsByStrength)
{
    struct Case {
        int signal;
        const char* word;
        int lit;
        bool orange;
    } const cases[] = {
        {24, "Weak", 1, true},
        {25, "Fair", 2, false},
        {49, "Fair", 2, false},
        {50, "Good", 3, false},
        {74, "Good", 3, false},
        {75, "Excellent", 4, false},
    };
    open_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        show_networks({core::
                demo_wifi_network("Net", static_cast<std::uint8_t>(c.signal), "WPA2", "", "5 GHz", "", false, false)});
        QQuickItem* shown = card(0);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(text_in(shown, "card_detail"),
            QStringLiteral("%1 signal (%2%)  ·  Secured with WPA2  ·  5 GHz")
                .arg(QString::fromLatin1(c.word))
                .arg(c.signal))
            << "an empty channel and rate end the line at the band";
        for (int bar = 0; bar < 4; ++bar) {
            SCOPED_TRACE(bar);
            QQuickItem* drawn = maybe_part(shown, QStringLiteral("signal_bar_%1").arg(bar).toLatin1().constData());
            ASSERT_NE(drawn, nullptr);
            EXPECT_EQ(drawn->y() + drawn->height(), 36) << "bars stand on one line";
            const QColor expected = bar >= c.lit ? themed_fill(142.5f, 0.076f, 0.827f)
                : c.orange                       ? QColor(QStringLiteral("#e8892f"))
                                                 : themed_fill(135.9f, 0.72f, 0.659f);
            EXPECT_EQ(drawn->property("color").value<QColor>(), expected);
        }
    }
}

TEST_F(WifiConnectionPageTest, MessageLineFollowsBusyAndFailure)
{
    struct Case {
        const char* name;
        bool busy;
        bool failed;
        const char* message;
        const char* shown;
        const char* button;
    } const cases[] = {
        {"scanning", true, false, "", "Looking for networks...", "Working..."},
        {"joining", true, false, "Connecting to Cafe...", "Connecting to Cafe...", "Working..."},
        {"failed", false, true, "Windows could not be asked.", "Windows could not be asked.", "Scan again"},
        {"idle", false, false, "", "", "Scan again"},
    };
    open_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_wifi_busy(c.busy);
        window->set_wifi_list_failed(c.failed);
        window->set_wifi_message(QString::fromUtf8(c.message));
        settle();
        EXPECT_EQ(text_of("wifi_message_line"), QString::fromUtf8(c.shown));
        EXPECT_EQ(colour_of("wifi_message_line"),
            c.failed ? QColor(QStringLiteral("#b3261e")) : themed_text(141, 0.726f, 0.416f));
        EXPECT_EQ(text_of("wifi_scan_button"), QString::fromUtf8(c.button));
        EXPECT_EQ(item("wifi_scan_button")->isEnabled(), !c.busy);
        EXPECT_EQ(maybe_part(card(1), "join_button")->isEnabled(), !c.busy);
    }
    window->set_wifi_card_text(QString());
    settle();
    EXPECT_EQ(text_of("wifi_heading"), QStringLiteral("Wireless networks this computer can see."));
}

TEST_F(WifiConnectionPageTest, JoiningThroughTheCards)
{
    open_page();
    // A network with a saved profile joins at once: no form opens.
    click_part(1, "join_button");
    EXPECT_EQ(window->wifi_message(), QStringLiteral("Connected to Home-2.4. (Demonstration only.)"));
    EXPECT_EQ(find(QStringLiteral("join_form")), nullptr);
    EXPECT_TRUE(window->wifi_networks()->rows()[1].is_connected);

    open_page();
    click_part(2, "join_button");
    EXPECT_EQ(window->wifi_selected(), 2);
    EXPECT_EQ(card(2)->height(), 126);
    EXPECT_EQ(card(3)->y(), 54 * 2 + 126) << "the cards below move down";
    QQuickItem* form = find(QStringLiteral("join_form"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(text_in(form, "join_label"), QStringLiteral("Password for Neighbours_WiFi"));
    EXPECT_EQ(input()->property("text").toString(), QString());
    QQuickItem* join = maybe_part(form, "join_confirm_button");
    ASSERT_NE(join, nullptr);
    EXPECT_FALSE(join->isEnabled());

    struct Step {
        const char* name;
        const char* keys;
        bool enabled;
    } const steps[] = {{"one character", "x", true}, {"deleted again", "\b", false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (std::string(s.keys) == "\b") {
            QTest::keyClick(window->window(), Qt::Key_Backspace);
            settle();
        } else {
            type(QString::fromLatin1(s.keys));
        }
        EXPECT_EQ(join->isEnabled(), s.enabled);
    }

    type(QStringLiteral("typed"));
    click_item(maybe_part(form, "join_cancel_button"));
    EXPECT_EQ(window->wifi_selected(), -1);
    EXPECT_TRUE(window->wifi_join_password().isEmpty());
    EXPECT_EQ(find(QStringLiteral("join_form")), nullptr);

    // Opening a second card's form closes the first and starts empty.
    click_part(2, "join_button");
    type(QStringLiteral("first"));
    click_part(4, "join_button");
    EXPECT_EQ(window->wifi_selected(), 4);
    EXPECT_EQ(card(2)->height(), 54);
    EXPECT_TRUE(window->wifi_join_password().isEmpty());
    EXPECT_EQ(input()->property("text").toString(), QString());
    // Enter in the empty box still asks to join (the handler decides); only the button needs text.
    input()->forceActiveFocus();
    QTest::keyClick(window->window(), Qt::Key_Return);
    settle();
    EXPECT_EQ(window->wifi_message(), QStringLiteral("Connected to TP-Link_4A21. (Demonstration only.)"));

    click_part(2, "join_button");
    type(QStringLiteral("s3cret"));
    EXPECT_EQ(window->wifi_join_password(), QStringLiteral("s3cret"));
    click_item(maybe_part(find(QStringLiteral("join_form")), "join_confirm_button"));
    EXPECT_EQ(window->wifi_message(), QStringLiteral("Connected to Neighbours_WiFi. (Demonstration only.)"));
    EXPECT_TRUE(window->wifi_join_password().isEmpty()) << "a join takes the typed password off the window";
    EXPECT_EQ(window->wifi_selected(), -1);
}

TEST_F(WifiConnectionPageTest, FormOpensUnderTheCardsFirstLine)
{
    for (const int window_width : {900, 1000}) {
        SCOPED_TRACE(window_width);
        resize(window_width, 800);
        open_page();
        click_part(2, "join_button");
        QQuickItem* form = find(QStringLiteral("join_form"));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(rect_in(form, card(2)), QRectF(0, 55, window_width - 24 - 62, 68));
        EXPECT_EQ(rect_in(maybe_part(form, "join_box"), form), QRectF(16, 22, 360, 32));
    }
}

/// The form alone, as a card of any width makes it.
class WifiJoinPanelTest : public ui_test::TroubleshootingPageTest
{
};

TEST_F(WifiJoinPanelTest, BoxAndButtonsFollowTheCardWidth)
{
    struct Case {
        double card_width;
        double box;
        double join_x;
        double cancel_x;
    } const cases[] = {
        {500, 248, 274, 376},
        {611, 359, 385, 487},
        {612, 360, 386, 488},
        {900, 360, 386, 488},
    };
    load("wifi/WifiJoinPanel.qml",
        {{QStringLiteral("width"), 500},
            {QStringLiteral("height"), 68},
            {QStringLiteral("network_name"), QStringLiteral("Cafe")}});
    QQuickItem* panel = qobject_cast<QQuickItem*>(harness.root());
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card_width);
        set("width", c.card_width);
        EXPECT_EQ(rect_in(item("join_box"), panel), QRectF(16, 22, c.box, 32));
        EXPECT_EQ(item("join_password_input")->width(), c.box - 20);
        EXPECT_EQ(rect_in(item("join_confirm_button"), panel), QRectF(c.join_x, 22, 94, 32));
        EXPECT_EQ(rect_in(item("join_cancel_button"), panel), QRectF(c.cancel_x, 22, 94, 32));
    }
    EXPECT_EQ(colour_of("join_label"), themed_text(140, 0.506f, 0.302f));
    EXPECT_EQ(colour_of("join_password_input"), QColor(QStringLiteral("#10264d")));
}

TEST_F(WifiConnectionPageTest, TypedPasswordStaysSecret)
{
    open_page();
    click_part(2, "join_button");
    type(QStringLiteral("hunter22"));
    QQuickItem* box = input();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->property("echoMode").toInt(), 2) << "masked";
    // What an accessibility tool can reach of the window: the entry is there, the password nowhere.
    const test::AccessibleReach reach = test::reach_of_accessibility_tools(window->window(), QStringLiteral("hunter"));
    EXPECT_TRUE(reach.nodes_showing_secret.isEmpty()) << reach.nodes_showing_secret.join(u", ").toStdString();
    EXPECT_EQ(reach.password_entries, 1);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(find(QStringLiteral("join_box")));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);

    // A tool's set-value acts as typing would.
    accessible->setText(QAccessible::Value, QStringLiteral("from a tool"));
    settle();
    EXPECT_EQ(window->wifi_join_password(), QStringLiteral("from a tool"));

    struct Case {
        const char* name;
        void (*end)(lib::MainWindow&, lib::AppState&);
    } const cases[] = {
        {"lock",
            [](lib::MainWindow& w, lib::AppState&) {
                w.invoke_admin_action(QStringLiteral("lock"));
            }},
        {"sign-in ran out",
            [](lib::MainWindow& w, lib::AppState& a) {
                a.admin.store.record = core::AdminFile{};
                a.admin.deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
                lib::show_password_states(w, a);
                a.admin.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
                lib::show_password_states(w, a);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->admin.store.record.reset();
        click_part(2, "join_button");
        type(QStringLiteral("hunter22"));
        ASSERT_EQ(window->wifi_join_password(), QStringLiteral("hunter22"));
        c.end(*window, *app);
        settle();
        EXPECT_TRUE(window->wifi_join_password().isEmpty());
        EXPECT_EQ(input()->property("text").toString(), QString());
    }
    // Without a sign-in that ended, the periodic state line leaves the typing alone.
    app->admin.store.record = core::AdminFile{};
    app->admin.deadline.reset();
    lib::show_password_states(*window, *app);
    type(QStringLiteral("kept"));
    lib::show_password_states(*window, *app);
    EXPECT_EQ(window->wifi_join_password(), QStringLiteral("kept"));
}

TEST_F(WifiConnectionPageTest, OutsideNamesShowLiterallyAndLongListsScroll)
{
    open_page();
    const std::string invalid(32, '\xff');
    struct Case {
        const char* name;
        std::string ssid;
        QString title;
    } const cases[] = {
        {"markup", "<b>Free</b> &amp; <i>fast</i>", QStringLiteral("<b>Free</b> &amp; <i>fast</i>")},
        {"control characters",
            "a\x01"
            "b\tc\nd",
            QString::fromUtf8("a\x01"
                              "b\tc\nd")},
        {"invalid UTF-8", invalid, QString::fromStdString(invalid)},
        {"emoji", "Caf\xc3\xa9 \xf0\x9f\x93\xb6\xf0\x9f\x98\x80", QString::fromUtf8("Café 📶😀")},
    };
    std::vector<core::WifiNetwork> networks;
    for (const auto& c : cases)
        networks.push_back(core::demo_wifi_network(c.ssid, 60, "WPA2", "6", "2.4 GHz", "", false, false));
    show_networks(networks);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        QQuickItem* shown = card(static_cast<int>(i));
        ASSERT_NE(shown, nullptr);
        QQuickItem* title = maybe_part(shown, "card_title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), c.title);
        EXPECT_EQ(title->property("textFormat").toInt(), Qt::PlainText);
        EXPECT_LE(title->height(), 24) << "one line";
        EXPECT_EQ(shown->height(), 54);
    }

    std::vector<core::WifiNetwork> many;
    for (int i = 0; i < 500; ++i)
        many.push_back(
            core::demo_wifi_network("Net " + std::to_string(i), 50, "WPA2", "1", "2.4 GHz", "", false, false));
    show_networks(many);
    QQuickItem* list = item("wifi_list");
    EXPECT_EQ(list->property("contentHeight").toDouble(), 500 * 54 + 8);
    ASSERT_NE(card(499), nullptr);
    QQuickItem* bar = item("wifi_scroll_bar");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(maybe_part(bar, "scroll_handle")->height(), 34) << "never shorter than 34 px";
    EXPECT_EQ(bar->height(), list->height());
}

} // namespace
