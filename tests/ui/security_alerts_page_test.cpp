#include "lib/rows/alert_row.h"
#include "tasks_page_fixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

const QString all_clear =
    QStringLiteral("✔ Nothing needs your attention right now. You will see anything new here, and a "
                   "count at the top of the window.");
const QString firewall_sentence =
    QStringLiteral("[Firewall] Your firewall (ufw) is turned off, so this computer is not "
                   "protected. Click to fix it in Settings.");

lib::AlertRow alert(const char* text, const char* target, int device)
{
    lib::AlertRow row;
    row.text = QString::fromUtf8(text);
    row.level = QStringLiteral("warn");
    row.alert_kind = QString::fromLatin1(target);
    row.row_index = device;
    return row;
}

std::vector<lib::AlertRow> sample_alerts()
{
    return {alert("[Intruder] ESP_998877 (192.168.1.57) is online. You are watching it as an intruder.", "device", 7),
        alert("[New device] <b>Phone</b> (192.168.1.21) is not marked as trusted", "device", 4),
        alert("[Internet] No answer from the Internet.", "internet", 0),
        alert("[Network] Not connected to a network.", "network", 0),
        alert("[Office PC] [Internet] Your Internet is working but slow (as of 2 hours ago)", "computers", 0)};
}

class SecurityAlertsPageTest : public ui_test::TasksPageTest
{
protected:
    void open_page()
    {
        open_by_title(QStringLiteral("Security & Alerts"));
        ASSERT_NE(find(QStringLiteral("security_alerts_page")), nullptr);
        // Lists lay out only what is shown, so the frame must have slid fully in.
        ASSERT_TRUE(wait_until([&] {
            return page()->property("frame_reveal").toDouble() >= 1;
        }));
    }

    [[nodiscard]] QQuickItem* list_content() const
    {
        QQuickItem* list = item("alerts_list");
        return list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
    }
};

TEST_F(SecurityAlertsPageTest, NoteFirewallCardAndCardsFollowTheAlerts)
{
    struct Case {
        const char* name;
        std::size_t rows;
        bool firewall;
        int alert_count;
        bool note;
        double content_height;
    } const cases[] = {
        {"nothing to attend to", 0, false, 0, true, 0},
        {"a firewall warning alone", 0, true, 1, false, 58},
        {"alerts without a firewall warning", 5, false, 5, false, 260},
        {"a firewall warning and alerts", 2, true, 3, false, 58 + 104},
    };
    open_page();
    const auto all = sample_alerts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_alert_rows(std::vector<lib::AlertRow>(all.begin(), all.begin() + c.rows));
        window->set_firewall_alert_text(c.firewall ? firewall_sentence : QString());
        QCoreApplication::processEvents();
        EXPECT_EQ(window->window()->property("alert_count").toInt(), c.alert_count);
        EXPECT_EQ(find(QStringLiteral("alerts_empty_note")) != nullptr, c.note);
        if (c.note) {
            EXPECT_EQ(text_of("alerts_empty_note"), all_clear);
        }
        EXPECT_EQ(find(QStringLiteral("firewall_alert_card")) != nullptr, c.firewall);
        EXPECT_EQ(find(QStringLiteral("alert_card_%1").arg(c.rows)), nullptr);
        EXPECT_FALSE(item("alerts_scroll_bar")->isVisible()) << "a short list needs no scroll bar";
        EXPECT_TRUE(item("open_map_button")->isVisible());
    }
    // Slots are packed from the top, each card 6 px shorter than its slot and 3 px down in it.
    QQuickItem* firewall = item("firewall_alert_card");
    QQuickItem* second = item("alert_card_1");
    ASSERT_TRUE(firewall && second);
    EXPECT_EQ(rect_in(part(firewall, "alert_card_box"), list_content()), QRectF(0, 3, 976 - 48 - 14, 52));
    EXPECT_EQ(part(firewall, "alert_card_text")->property("text").toString(),
        QStringLiteral("⚠  ") + firewall_sentence);
    EXPECT_EQ(part(second, "alert_card_text")->property("text").toString(),
        QStringLiteral("⚠  [New device] <b>Phone</b> (192.168.1.21) is not marked as trusted"));
    EXPECT_EQ(part(second, "alert_card_text")->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(part(second, "alert_card_chevron")->property("text").toString(), QStringLiteral("›"));
}

TEST_F(SecurityAlertsPageTest, CardsLeadWhereTheMatterIsDealtWith)
{
    int internet_tests = 0;
    window->on_internet_test_requested([&] {
        ++internet_tests;
    });
    struct Case {
        const char* name;
        const char* click;
        int main_page;
        bool task_open;
        const char* task_title;
        int details_device;
        int internet_tests;
    } const cases[] = {
        {"an intruder shows the map and its details", "alert_card_0", 1, false, "Security & Alerts", 7, 0},
        {"a new device shows the map and its details", "alert_card_1", 1, false, "Security & Alerts", 4, 0},
        {"the Internet problem starts a new test", "alert_card_2", 3, false, "Security & Alerts", -1, 1},
        {"no network shows the Status page", "alert_card_3", 3, false, "Security & Alerts", -1, 0},
        {"another computer's alert shows the Link page", "alert_card_4", 5, false, "Security & Alerts", -1, 0},
        {"the firewall card opens Settings", "firewall_alert_card", 0, true, "Settings", -1, 0},
        {"Open the Map", "open_map_button", 1, false, "Security & Alerts", -1, 0},
    };
    window->set_alert_rows(sample_alerts());
    window->set_firewall_alert_text(firewall_sentence);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_details_device(-1);
        internet_tests = 0;
        window->set_main_page(0);
        open_page();
        click(c.click);
        EXPECT_EQ(window->main_page(), c.main_page);
        EXPECT_EQ(window->task_open(), c.task_open);
        EXPECT_EQ(window->task_title(), QString::fromUtf8(c.task_title));
        EXPECT_EQ(window->details_device(), c.details_device);
        EXPECT_EQ(internet_tests, c.internet_tests);
    }
    open_page();
    const QRectF button = rect_in(item("open_map_button"), item("security_alerts_page"));
    EXPECT_EQ(button.size(), QSizeF(170, 34));
    EXPECT_EQ(button.topLeft(), QPointF(24, 104 + item("alerts_body")->height() - 40));
    EXPECT_FALSE(item("open_map_button")->property("primary").toBool());
}

TEST_F(SecurityAlertsPageTest, DarkLooksAndALongListWithItsScrollBar)
{
    struct Case {
        const char* name;
        bool dark;
        const char* fill;
        const char* ink;
    } const cases[] = {
        {"light", false, "#fff4e0", "#5a3a00"},
        {"dark", true, "#4a3a12", "#ffd98a"},
    };
    std::vector<lib::AlertRow> many;
    for (int i = 0; i < 200; ++i)
        many.push_back(alert("[New device] Plug (10.0.0.9) is not marked as trusted", "device", i));
    window->set_alert_rows(many);
    open_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::LookValues looks = window->looks();
        looks.dark = c.dark;
        window->set_looks(looks);
        QCoreApplication::processEvents();
        QQuickItem* card = item("alert_card_0");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(part(card, "alert_card_box")->property("color").value<QColor>(), QColor(QString::fromLatin1(c.fill)));
        EXPECT_EQ(part(card, "alert_card_box")->property("border").value<QObject*>()->property("color").value<QColor>(),
            QColor(QStringLiteral("#e8b931")));
        EXPECT_EQ(part(card, "alert_card_text")->property("color").value<QColor>(), QColor(QString::fromLatin1(c.ink)));
        EXPECT_EQ(part(card, "alert_card_chevron")->property("color").value<QColor>(),
            QColor(QString::fromLatin1(c.ink)));
    }
    QQuickItem* bar = item("alerts_scroll_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->height(), item("alerts_list")->height());
    EXPECT_GE(part(bar, "scroll_handle")->height(), 34);
    // Pressing the track's end scrolls to the last card and no further.
    const QPointF bottom = bar->mapToScene(QPointF(5, bar->height() - 1));
    QTest::mousePress(window->window(), Qt::LeftButton, Qt::NoModifier, bottom.toPoint());
    QTest::mouseRelease(window->window(), Qt::LeftButton, Qt::NoModifier, bottom.toPoint());
    QQuickItem* list = item("alerts_list");
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 200 * 52 - list->height());
}

} // namespace
