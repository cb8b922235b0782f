#include "core/devices/security_review.h"
#include "lib/checks/check_panels.h"
#include "lib/rows/short_device_row.h"
#include "wifi_page_fixture.h"

#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

const QColor amber_border(QStringLiteral("#e8b931"));

class WifiDefencePageTest : public ui_test::WifiPageTest
{
protected:
    void open_page()
    {
        open_with_start(QStringLiteral("Wi-Fi Defence"));
        ASSERT_TRUE(wait_until([&] {
            return page()->property("frame_reveal").toDouble() == 1;
        }));
        settle();
    }

    [[nodiscard]] QQuickItem* column() const
    {
        return find(QStringLiteral("defence_column"));
    }

    /// An item's rectangle in the scrolled column's coordinates.
    [[nodiscard]] QRectF in_column(const QString& name) const
    {
        return rect_in(named(name), column());
    }

    void set_dark(bool dark)
    {
        core::LookValues looks = window->looks();
        looks.dark = dark;
        window->set_looks(looks);
        settle();
    }
};

TEST_F(WifiDefencePageTest, CheckingDimsTheLastRunAndLocksTheButtons)
{
    struct Case {
        const char* name;
        bool busy;
        bool reading;
        const char* headline;
        const char* check_button;
        const char* password_button;
        bool check_enabled;
        bool password_enabled;
        const char* status;
        double opacity;
    } const cases[] = {
        {"checking",
            true,
            false,
            "Checking your Wi-Fi...",
            "Checking...",
            "Check my Wi-Fi password",
            false,
            false,
            "Working on it. This takes a moment.",
            0.4},
        {"reading the password",
            false,
            true,
            "Your Wi-Fi could be safer.",
            "Check again",
            "Reading...",
            true,
            false,
            "Finished: 2 checks done, 1 to look at.",
            1},
        {"both",
            true,
            true,
            "Checking your Wi-Fi...",
            "Checking...",
            "Reading...",
            false,
            false,
            "Working on it. This takes a moment.",
            0.4},
        {"finished",
            false,
            false,
            "Your Wi-Fi could be safer.",
            "Check again",
            "Check my Wi-Fi password",
            true,
            true,
            "Finished: 2 checks done, 1 to look at.",
            1},
    };
    open_page();
    lib::finish_wifi_defence_check(*window,
        {{"Encryption", "WPA2 is in use.", true, false},
            {"Look-alike networks", "One open network nearby.", false, false}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_wifi_review_busy(c.busy);
        window->set_password_check_busy(c.reading);
        settle();
        EXPECT_EQ(text_of("defence_headline"), QString::fromUtf8(c.headline));
        EXPECT_EQ(text_of("defence_check_button"), QString::fromUtf8(c.check_button));
        EXPECT_EQ(text_of("password_check_button"), QString::fromUtf8(c.password_button));
        EXPECT_EQ(item("defence_check_button")->isEnabled(), c.check_enabled);
        EXPECT_EQ(item("password_check_button")->isEnabled(), c.password_enabled);
        EXPECT_EQ(text_of("defence_status"), QString::fromUtf8(c.status));
        EXPECT_EQ(item("defence_busy_bar")->property("busy").toBool(), c.busy);
        for (const char* card : {"defence_card_0", "defence_card_1"})
            EXPECT_DOUBLE_EQ(item(card)->opacity(), c.opacity) << card;
    }
}

TEST_F(WifiDefencePageTest, FindingsBecomeCardsUnderTheHeadline)
{
    using Items = std::vector<core::ReviewItem>;
    struct Case {
        const char* name;
        Items items;
        const char* headline;
        const char* status;
    } const cases[] = {
        {"serious",
            Items{{"Encryption", "The network is open.", false, true}, {"Router", "Fine.", true, false}},
            "Your Wi-Fi has a serious weakness.",
            "Finished: 2 checks done, 1 to look at."},
        {"to look at",
            Items{{"Look-alike", "An open twin.", false, false}, {"A", "B", false, false}, {"C", "D", true, false}},
            "Your Wi-Fi could be safer.",
            "Finished: 3 checks done, 2 to look at."},
        {"all fine",
            Items{{"Encryption", "WPA3.", true, false}},
            "Your Wi-Fi looks well protected.",
            "Finished: 1 checks done, nothing to fix."},
    };
    open_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lib::finish_wifi_defence_check(*window, c.items);
        settle();
        EXPECT_EQ(text_of("defence_headline"), QString::fromUtf8(c.headline));
        EXPECT_EQ(text_of("defence_status"), QString::fromUtf8(c.status)) << "one line, no break before it";
        const QRectF row = in_column(QStringLiteral("defence_button_row"));
        for (std::size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(in_column(QStringLiteral("defence_card_%1").arg(i)),
                QRectF(0, row.bottom() + 8 + 84 * i, 914, 76));
        EXPECT_EQ(find(QStringLiteral("defence_card_%1").arg(c.items.size())), nullptr);
    }

    struct Look {
        const char* name;
        bool ok;
        bool serious;
        bool dark;
        const char* mark;
        QColor fill;
        QColor border;
        QColor title;
    } const looks[] = {
        {"passed",
            true,
            false,
            false,
            "✔  ",
            themed_fill(137.1f, 0.058f, 0.949f),
            themed_fill(140, 0.166f, 0.851f),
            themed_text(144, 0.82f, 0.239f)},
        {"both flags: passed wins",
            true,
            true,
            false,
            "✔  ",
            themed_fill(137.1f, 0.058f, 0.949f),
            themed_fill(140, 0.166f, 0.851f),
            themed_text(144, 0.82f, 0.239f)},
        {"serious",
            false,
            true,
            false,
            "✖  ",
            themed_fill(0, 0.124f, 0.984f),
            QColor(QStringLiteral("#d9534f")),
            QColor(QStringLiteral("#7a1212"))},
        {"to look at",
            false,
            false,
            false,
            "⚠  ",
            QColor(QStringLiteral("#fff4e0")),
            amber_border,
            QColor(QStringLiteral("#5a3a00"))},
        {"to look at, dark",
            false,
            false,
            true,
            "⚠  ",
            QColor(QStringLiteral("#4a3a12")),
            amber_border,
            QColor(QStringLiteral("#ffd98a"))},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.name);
        set_dark(l.dark);
        lib::finish_wifi_defence_check(*window, {{"Title", "Detail", l.ok, l.serious}});
        settle();
        QQuickItem* card = named(QStringLiteral("defence_card_0"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(text_in(card, "check_card_title"), QString::fromUtf8(l.mark) + QStringLiteral("Title"));
        EXPECT_EQ(colour_in(card, "check_card_title"), l.title);
        EXPECT_EQ(colour_in(card, "check_card_box"), l.fill);
        QQuickItem* box = maybe_part(card, "check_card_box");
        EXPECT_EQ(box->property("border").value<QObject*>()->property("color").value<QColor>(), l.border);
    }
    set_dark(false);
}

TEST_F(WifiDefencePageTest, PasswordVerdictPanel)
{
    open_page();
    window->set_password_check_text(QString());
    settle();
    EXPECT_EQ(find(QStringLiteral("password_check_panel")), nullptr);
    const QRectF row = in_column(QStringLiteral("defence_button_row"));
    EXPECT_EQ(in_column(QStringLiteral("defence_card_0")).y(), row.bottom() + 8) << "no 44 px cell without a verdict";

    click_item(named(QStringLiteral("password_check_button")));
    EXPECT_EQ(text_in(named(QStringLiteral("password_check_panel")), "password_check_label"),
        QStringLiteral("Password check: Strong: 18 characters."));

    struct Case {
        const char* name;
        bool good;
        bool dark;
        QColor fill;
        QColor border;
        QColor text;
    } const cases[] = {
        {"good",
            true,
            false,
            themed_fill(137.1f, 0.058f, 0.949f),
            themed_fill(140, 0.166f, 0.851f),
            themed_text(144, 0.82f, 0.239f)},
        {"weak", false, false, QColor(QStringLiteral("#fff4e0")), amber_border, QColor(QStringLiteral("#5a3a00"))},
        {"weak, dark", false, true, QColor(QStringLiteral("#4a3a12")), amber_border, QColor(QStringLiteral("#ffd98a"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_dark(c.dark);
        window->set_password_check_ok(c.good);
        settle();
        QQuickItem* panel = named(QStringLiteral("password_check_panel"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(in_column(QStringLiteral("password_check_panel")), QRectF(0, row.bottom() + 8, 914, 44));
        EXPECT_EQ(colour_in(panel, "password_check_box"), c.fill);
        EXPECT_EQ(maybe_part(panel, "password_check_box")
                      ->property("border")
                      .value<QObject*>()
                      ->property("color")
                      .value<QColor>(),
            c.border);
        EXPECT_EQ(colour_in(panel, "password_check_label"), c.text);
        EXPECT_EQ(in_column(QStringLiteral("defence_card_0")).y(), row.bottom() + 8 + 44 + 8);
    }
    set_dark(false);
}

TEST_F(WifiDefencePageTest, UnapprovedDevicesAndTheirActions)
{
    open_page();
    window->set_unapproved_device_list({});
    settle();
    EXPECT_EQ(text_of("devices_explanation"), QStringLiteral("None. Every device on your network is trusted."));
    EXPECT_EQ(find(QStringLiteral("unapproved_row_0")), nullptr);

    struct Case {
        const char* name;
        lib::ShortDeviceRow row;
        const char* title;
        const char* detail;
        const char* watch;
        QColor fill;
        QColor border;
        QColor title_colour;
    } const cases[] = {
        {"plain",
            {QStringLiteral("192.168.1.40"), QStringLiteral("Phone"), QStringLiteral("Acme"), 7, false, false},
            "Phone",
            "192.168.1.40   ·   Acme",
            "Watch as intruder",
            themed_fill(140, 0.024f, 0.969f),
            themed_fill(140, 0.166f, 0.851f),
            themed_text(144, 0.82f, 0.239f)},
        {"intruder",
            {QStringLiteral("192.168.1.66"),
                QStringLiteral("<b>Stranger</b>"),
                QStringLiteral("Unknown"),
                9,
                true,
                false},
            "<b>Stranger</b>   (watched as an intruder)",
            "192.168.1.66   ·   Unknown",
            "Stop watching",
            themed_fill(0, 0.124f, 0.984f),
            QColor(QStringLiteral("#d9534f")),
            QColor(QStringLiteral("#7a1212"))},
        {"no address",
            {QStringLiteral("-"), QStringLiteral("Tablet"), QString(), 11, false, false},
            "Tablet",
            "-   ·   ",
            "Watch as intruder",
            themed_fill(140, 0.024f, 0.969f),
            themed_fill(140, 0.166f, 0.851f),
            themed_text(144, 0.82f, 0.239f)},
    };
    std::vector<lib::ShortDeviceRow> rows;
    for (const auto& c : cases)
        rows.push_back(c.row);
    window->set_unapproved_device_list(rows);
    std::vector<std::pair<std::string, int>> raised;
    window->on_device_trust_toggled([&](int device) {
        raised.emplace_back("trust", device);
    });
    window->on_device_intruder_toggled([&](int device) {
        raised.emplace_back("watch", device);
    });
    settle();
    EXPECT_TRUE(text_of("devices_explanation").startsWith(QStringLiteral("Mark the ones you know as trusted.")));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        QQuickItem* row = named(QStringLiteral("unapproved_row_%1").arg(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->height(), 58);
        EXPECT_EQ(text_in(row, "device_row_name"), QString::fromUtf8(c.title));
        EXPECT_EQ(text_in(row, "device_row_detail"), QString::fromUtf8(c.detail));
        EXPECT_EQ(text_in(row, "watch_button"), QString::fromUtf8(c.watch));
        EXPECT_EQ(colour_in(row, "device_row_box"), c.fill);
        EXPECT_EQ(
            maybe_part(row, "device_row_box")->property("border").value<QObject*>()->property("color").value<QColor>(),
            c.border);
        EXPECT_EQ(colour_in(row, "device_row_name"), c.title_colour);
        EXPECT_EQ(maybe_part(row, "device_row_name")->width(), 914 - 430);
        EXPECT_EQ(rect_in(maybe_part(row, "trust_button"), row), QRectF(914 - 412, 10, 140, 32));
        EXPECT_EQ(rect_in(maybe_part(row, "watch_button"), row), QRectF(914 - 264, 10, 150, 32));
        EXPECT_EQ(rect_in(maybe_part(row, "details_button"), row), QRectF(914 - 106, 10, 94, 32));
    }

    // The buttons pass the device's place in the main list, not the row's.
    QQuickItem* area = named(QStringLiteral("defence_scroll_area"));
    QQuickItem* second = named(QStringLiteral("unapproved_row_1"));
    area->setProperty("contentY", std::max(0.0, rect_in(second, column()).y() - 20));
    settle();
    click_item(maybe_part(second, "trust_button"));
    click_item(maybe_part(second, "watch_button"));
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, int>>{{"trust", 9}, {"watch", 9}}));
    click_item(maybe_part(second, "details_button"));
    EXPECT_FALSE(window->task_open());
    EXPECT_EQ(window->main_page(), 1) << "the Map page";
    EXPECT_EQ(window->details_device(), 9);
}

TEST_F(WifiDefencePageTest, RouterChecklistAndItsButton)
{
    open_page();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QString line = text_of(QStringLiteral("router_line_%1").arg(i).toLatin1().constData());
        EXPECT_TRUE(line.startsWith(QString::fromUtf8("•  "))) << line.toStdString();
        EXPECT_GT(line.size(), 10);
    }
    EXPECT_EQ(find(QStringLiteral("router_line_6")), nullptr);
    EXPECT_EQ(text_of("router_line_0"),
        QString::fromUtf8("•  Change the router's own login (the admin password) if it still has the one printed on "
                          "its label."));
    const QRectF last = in_column(QStringLiteral("router_line_5"));
    EXPECT_EQ(in_column(QStringLiteral("router_button_row")).y(), last.bottom() + 8);

    std::vector<int> opened;
    window->on_device_page_opened([&](int device) {
        opened.push_back(device);
    });
    struct Case {
        int router;
        const char* label;
        bool enabled;
    } const cases[] = {
        {-1, "Router page not found", false},
        {0, "Open my router's settings page", true},
        {3, "Open my router's settings page", true},
    };
    QQuickItem* area = named(QStringLiteral("defence_scroll_area"));
    area->setProperty("contentY", area->property("contentHeight").toDouble() - area->height());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.router);
        window->set_router_index(c.router);
        settle();
        EXPECT_EQ(text_of("router_button"), QString::fromUtf8(c.label));
        EXPECT_EQ(item("router_button")->isEnabled(), c.enabled);
        EXPECT_EQ(rect_in(item("router_button"), item("router_button_row")), QRectF((914 - 260) / 2.0, 6, 260, 34));
        opened.clear();
        click_item(item("router_button"));
        EXPECT_EQ(opened, c.enabled ? std::vector<int>{c.router} : std::vector<int>{});
    }
}

} // namespace
