#include "core/devices/device_texts.h"
#include "lib/app/app_state.h"
#include "lib/app/device_wiring.h"
#include "lib/app/state_parts.h"
#include "lib/devices/device_handlers.h"
#include "lib/rows/access_row.h"
#include "lib/view/view_refresh.h"
#include "support/standins.h"
#include "tasks_page_fixture.h"
#include "troubleshooting_page_fixture.h"

#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

core::DeviceEntry entry(const char* kind, const char* name, const char* mac, const char* address)
{
    core::DeviceEntry e;
    e.kind = kind;
    e.name = name;
    e.mac = mac;
    e.address = address;
    e.online = true;
    return e;
}

/// The Net Access Control page over a small network with the window's real handlers: a router of an unknown maker,
/// this computer, a laptop and a phone. The clock of the curfews is a `date` stand-in showing noon.
class NetAccessControlPageTest : public ui_test::TasksPageTest
{
protected:
    void SetUp() override
    {
        TasksPageTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        standins.add_program("date");
        standins.set_answer("date", {"12:00\n", "", 0});
        app = std::make_shared<lib::AppState>();
        app->start.config_path = std::filesystem::path(m_dir.path().toStdString()) / "network.json";
        app->link.link_name = "Office PC";
        app->devices.connected = true;
        core::DeviceEntry router = entry("router", "Router", "10:00:00:00:00:01", "192.168.1.1");
        router.maker = "Acme Networks";
        app->devices.entries = {entry("internet", "Internet", "", ""),
            router,
            entry("this-pc", "Office PC", "50:00:00:00:00:05", "192.168.1.10"),
            entry("device", "Laptop", "20:00:00:00:00:02", "192.168.1.20"),
            entry("device", "Phone", "", "192.168.1.21")};
        app->devices.live_entry_count = app->devices.entries.size();
        lib::wire_device_handlers(*window, app);
        lib::refresh_network_view(*window, *app);
        open_by_title(QStringLiteral("Net Access Control"));
        ASSERT_NE(find(QStringLiteral("net_access_control_page")), nullptr);
        // Lists lay out only what is shown, so the frame must have slid fully in.
        ASSERT_TRUE(wait_until([&] {
            return page()->property("frame_reveal").toDouble() >= 1;
        }));
    }

    void TearDown() override
    {
        if (app)
            app->admin.drop_held();
    }

    /// The row of the device with that name; rows with a rule move to the top.
    [[nodiscard]] QQuickItem* row_named(const QString& name) const
    {
        for (int i = 0; i < 10; ++i) {
            QQuickItem* row = find(QStringLiteral("access_row_%1").arg(i));
            if (row && row->property("shown_name").toString() == name)
                return row;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }

    [[nodiscard]] static QString text_in(QQuickItem* row, const char* name)
    {
        QQuickItem* found = row ? ui_test::find_item(row, QString::fromLatin1(name)) : nullptr;
        return found ? found->property("text").toString() : QStringLiteral("(absent)");
    }

    void click_in(QQuickItem* row, const char* name) const
    {
        QQuickItem* found = row ? part(row, name) : nullptr;
        ASSERT_NE(found, nullptr);
        const QPointF centre = found->mapToScene(QPointF(found->width() / 2, found->height() / 2));
        QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCoreApplication::processEvents();
    }

    test::Standins standins;
    QTemporaryDir m_dir;
    std::shared_ptr<lib::AppState> app;
};

TEST_F(NetAccessControlPageTest, RuleCurfewDoneAndPauseWalkThroughTheHandlers)
{
    struct Step {
        const char* name;
        const char* click; // a part of the laptop's row
        const char* rule;
        const char* curfew; // "(absent)" while the curfew button is not there
        const char* done; // "(absent)", "unticked" or "ticked"
        const char* pause;
        const char* status;
    } const steps[] = {
        {"the rule button blocks",
            "access_rule_button",
            "Blocked",
            "(absent)",
            "unticked",
            "Pause 1 h",
            "Blocked by your plan"},
        {"ticking Done on router",
            "access_done_box",
            "Blocked",
            "(absent)",
            "ticked",
            "Pause 1 h",
            "Blocked by your plan"},
        {"a curfew unticks Done",
            "access_rule_button",
            "Curfew",
            "21:00 to 07:00",
            "unticked",
            "Pause 1 h",
            "Allowed now; curfew starts at 21:00"},
        {"ticking again",
            "access_done_box",
            "Curfew",
            "21:00 to 07:00",
            "ticked",
            "Pause 1 h",
            "Allowed now; curfew starts at 21:00"},
        {"pausing keeps the tick",
            "access_pause_button",
            "Curfew",
            "21:00 to 07:00",
            "ticked",
            "Resume",
            "Paused: blocked for another 60 min"},
        {"resuming",
            "access_pause_button",
            "Curfew",
            "21:00 to 07:00",
            "ticked",
            "Pause 1 h",
            "Allowed now; curfew starts at 21:00"},
        {"the next curfew unticks Done",
            "access_curfew_button",
            "Curfew",
            "22:00 to 06:00",
            "unticked",
            "Pause 1 h",
            "Allowed now; curfew starts at 22:00"},
        {"then 20:00",
            "access_curfew_button",
            "Curfew",
            "20:00 to 08:00",
            "unticked",
            "Pause 1 h",
            "Allowed now; curfew starts at 20:00"},
        {"then 23:00",
            "access_curfew_button",
            "Curfew",
            "23:00 to 05:00",
            "unticked",
            "Pause 1 h",
            "Allowed now; curfew starts at 23:00"},
        {"and round to 21:00",
            "access_curfew_button",
            "Curfew",
            "21:00 to 07:00",
            "unticked",
            "Pause 1 h",
            "Allowed now; curfew starts at 21:00"},
        {"the rule button allows again",
            "access_rule_button",
            "Always allowed",
            "(absent)",
            "(absent)",
            "Pause 1 h",
            "Always allowed"},
    };
    const QString laptop = QStringLiteral("Laptop");
    EXPECT_EQ(text_of("access_summary"),
        QStringLiteral("No rules yet: every device can reach the Internet. Click \"Always allowed\" on a device to "
                       "start a plan."));
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        QQuickItem* row = row_named(laptop);
        ASSERT_NE(row, nullptr);
        const QString request = QString::fromLatin1(s.click)
                                    .mid(7)
                                    .replace(QStringLiteral("_button"), QString())
                                    .replace(QStringLiteral("_box"), QString())
            + QStringLiteral("_clicked");
        ASSERT_TRUE(raise(row, request, {}));
        QCoreApplication::processEvents();
        row = row_named(laptop);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(part(row, "access_rule_button")->property("text").toString(), QString::fromUtf8(s.rule));
        QQuickItem* curfew = ui_test::find_item(row, QStringLiteral("access_curfew_button"));
        EXPECT_EQ(curfew ? curfew->property("text").toString() : QStringLiteral("(absent)"),
            QString::fromUtf8(s.curfew));
        QQuickItem* done = ui_test::find_item(row, QStringLiteral("access_done_box"));
        const QString done_state = !done        ? QStringLiteral("(absent)")
            : done->property("ticked").toBool() ? QStringLiteral("ticked")
                                                : QStringLiteral("unticked");
        EXPECT_EQ(done_state, QString::fromLatin1(s.done));
        if (done) {
            EXPECT_EQ(ui_test::find_item(done, QStringLiteral("done_mark")) != nullptr,
                done_state == QLatin1String("ticked"));
        }
        EXPECT_EQ(part(row, "access_pause_button")->property("text").toString(), QString::fromLatin1(s.pause));
        EXPECT_EQ(text_in(row, "access_status"), QString::fromUtf8(s.status));
        EXPECT_EQ(part(row, "access_rule_button")->property("primary").toBool(),
            QString::fromUtf8(s.rule) != QStringLiteral("Always allowed"));
    }
}

TEST_F(NetAccessControlPageTest, PausedRowsSummaryButtonsAndRouterCard)
{
    EXPECT_EQ(text_of("router_sentence"),
        QStringLiteral("Your router does the blocking. This program keeps the plan and helps you carry it out on your "
                       "router."));
    EXPECT_TRUE(text_of("router_steps").startsWith(QStringLiteral("1. Open your router's page and sign in")));
    EXPECT_FALSE(item("router_page_button")->isEnabled()) << "the router has no web page";
    EXPECT_EQ(text_of("pause_everyone_button"), QStringLiteral("Pause everyone for 1 hour"));

    QQuickItem* phone = row_named(QStringLiteral("Phone"));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(text_in(phone, "access_address"), QStringLiteral("192.168.1.21   "));
    click_in(phone, "access_pause_button");
    phone = row_named(QStringLiteral("Phone"));
    ASSERT_NE(phone, nullptr);
    struct Look {
        const char* part;
        const char* property;
        QColor expected;
    } const looks[] = {
        {"access_status", "color", QColor(QStringLiteral("#a62222"))},
        {"access_card", "color", themed_fill(0, 0.059F, 0.992F)},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.part);
        EXPECT_EQ(part(phone, l.part)->property(l.property).value<QColor>(), l.expected);
    }
    EXPECT_EQ(text_in(phone, "access_status"), QStringLiteral("Paused: blocked for another 60 min"));
    EXPECT_EQ(part(phone, "access_rule_button")->property("text").toString(), QStringLiteral("Always allowed"));
    EXPECT_FALSE(part(phone, "access_rule_button")->property("primary").toBool());
    EXPECT_EQ(text_of("pause_everyone_button"), QStringLiteral("Resume everyone now"));
    EXPECT_EQ(text_of("access_summary"),
        QStringLiteral("No rules yet: every device can reach the Internet. Click \"Always allowed\" on a device to "
                       "start a plan."));

    click("pause_everyone_button");
    EXPECT_EQ(text_of("pause_everyone_button"), QStringLiteral("Pause everyone for 1 hour"));
    EXPECT_EQ(text_in(row_named(QStringLiteral("Phone")), "access_status"), QStringLiteral("Always allowed"));
    EXPECT_EQ(part(row_named(QStringLiteral("Laptop")), "access_card")->property("color").value<QColor>(),
        QColor(Qt::white));

    // Geometry of the card's buttons and a row.
    QQuickItem* page = item("net_access_control_page");
    EXPECT_EQ(rect_in(item("access_scroll_area"), page), QRectF(24, 116, 976 - 62, page->height() - 132));
    EXPECT_EQ(item("router_card")->height(), 190);
    EXPECT_EQ(item("router_page_button")->size(), QSizeF(190, 34));
    EXPECT_EQ(item("pause_everyone_button")->size(), QSizeF(230, 34));
    EXPECT_EQ(rect_in(item("pause_everyone_button"), item("router_page_button")->parentItem()).x(), 200);
    QQuickItem* row = item("access_row_0");
    EXPECT_EQ(row->size(), QSizeF(976 - 62, 66));
    EXPECT_EQ(rect_in(part(row, "access_pause_button"), row), QRectF(586, 16, 100, 32));
}

TEST_F(NetAccessControlPageTest, NoDevicesAndAKnownMaker)
{
    struct Case {
        const char* name;
        std::vector<lib::AccessRow> rows;
        const char* summary;
        const char* router;
        int router_index;
        bool note;
    } const cases[] = {
        {"no devices", {}, "No devices found yet.", "your router", -1, true},
        {"a known maker with a router page", {lib::AccessRow{}}, "1 device with a rule.", "FRITZ!Box", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_access_rows(c.rows);
        window->set_access_summary_text(QString::fromLatin1(c.summary));
        window->set_router_maker_name(QString::fromUtf8(c.router));
        window->set_router_index(c.router_index);
        QCoreApplication::processEvents();
        EXPECT_EQ(text_of("access_summary"), QString::fromLatin1(c.summary));
        EXPECT_TRUE(text_of("router_sentence").endsWith(QString::fromUtf8(c.router) + QStringLiteral(".")));
        EXPECT_EQ(find(QStringLiteral("access_empty_note")) != nullptr, c.note);
        EXPECT_EQ(find(QStringLiteral("access_row_0")) != nullptr, !c.note);
        EXPECT_EQ(item("pause_everyone_button")->isEnabled(), !c.note);
        EXPECT_EQ(item("router_page_button")->isEnabled(), c.router_index >= 0);
    }
    window->set_access_rows({});
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("access_empty_note"),
        QStringLiteral("No devices to list yet. Press Refresh on the Map page once the network has been scanned."));
    int opened = -2;
    window->on_device_page_opened([&](int device) {
        opened = device;
    });
    click("router_page_button");
    EXPECT_EQ(opened, 1);
}

} // namespace
