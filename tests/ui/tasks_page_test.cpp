#include "lib/view/view_alerts.h"
#include "tasks_page_fixture.h"

#include <QQuickItem>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::TasksPageTest;

struct TileText {
    const char* title;
    const char* description;
    const char* accent;
};

class TaskTilesTest : public TasksPageTest
{
protected:
    void set_alert_count(int count)
    {
        std::vector<lib::AlertRow> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(lib::alert_row(QStringLiteral("[New device] Phone"), QStringLiteral("device"), i));
        window->set_alert_rows(rows);
        QCoreApplication::processEvents();
    }

    void move_to(QQuickItem* target, QPointF local) const
    {
        QTest::mouseMove(window->window(), target->mapToScene(local).toPoint());
        QCoreApplication::processEvents();
    }
};

TEST_F(TaskTilesTest, ColumnsHoldTheCatalogueByTopic)
{
    // W = 976: W - 60 shared 1 : 1 : 1 : 0.72 after paddings and spacings of 12.
    const double unit = (976.0 - 60) / 3.72;
    struct Column {
        const char* heading;
        double x, width;
        std::vector<TileText> tiles;
    } const columns[] = {
        {"Connections",
            12,
            unit,
            {{"LAN Troubleshooting", "Find and fix problems with the connection to your home network", "#d98b1f"},
                {"Net Troubleshooting", "Check your Internet connection, its response time and speed", "#6b7a93"},
                {"Add a Device", "Get help connecting a new device to your network", "#2fa84f"},
                {"Wired Connection", "Check the network cable (Ethernet port) and the speed of the link", "#3a7bd5"},
                {"Wi-Fi Connection", "View and connect to available wireless networks", "#2fd130"}}},
        {"Share",
            24 + unit,
            unit,
            {{"Share a Folder", "Let other computers open a folder on this computer", "#d9a21f"},
                {"Share a Printer", "Let other computers use a printer connected to this computer", "#6b7a93"},
                {"Shares Troubleshooting", "Get help diagnosing a sharing problem", "#d98b1f"}}},
        {"Control and Monitor",
            36 + 2 * unit,
            unit,
            {{"Security & Alerts", "Nothing needs your attention right now", "#e8892f"},
                {"Net Access Control", "Schedule when a device on your network can reach the Internet", "#c84a4a"},
                {"Network History", "See recent activity of devices and unknown visitors on your network", "#2fcf5a"},
                {"Wi-Fi Defence", "Check your wireless network for weak settings and unwanted visitors", "#8a5cc8"},
                {"Admin & Passwords",
                    "Choose who can change things, and the password for joining the link",
                    "#b0612a"}}},
        {"Operations",
            48 + 3 * unit,
            0.72 * unit,
            {{"Settings", "Devices, link port, sounds, login and groups", "#6b7a93"},
                {"Appearance", "Colours, buttons, folders and the map", "#8a5cc8"},
                {"Modules", "See which add-on modules are installed", "#2f8f8f"}}},
    };
    QQuickItem* tasks = page();
    ASSERT_NE(tasks, nullptr);
    for (int i = 0; i < 4; ++i) {
        const Column& c = columns[i];
        SCOPED_TRACE(c.heading);
        QQuickItem* column = item(QStringLiteral("tile_column_%1").arg(i).toLatin1().constData());
        ASSERT_NE(column, nullptr);
        const QRectF area = rect_in(column, tasks);
        EXPECT_NEAR(area.x(), c.x, 0.01);
        EXPECT_DOUBLE_EQ(area.y(), 12);
        EXPECT_NEAR(area.width(), c.width, 0.01);
        QQuickItem* heading = item(QStringLiteral("topic_heading_%1").arg(i).toLatin1().constData());
        EXPECT_EQ(rect_in(heading, column), QRectF(0, 0, column->width(), 30));
        EXPECT_EQ(part(heading, "heading_text")->property("text").toString(), QString::fromUtf8(c.heading));
        for (std::size_t t = 0; t < c.tiles.size(); ++t) {
            const TileText& tile_text = c.tiles[t];
            SCOPED_TRACE(tile_text.title);
            QQuickItem* tile = item((QByteArray("task_tile_") + tile_text.title).constData());
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(rect_in(tile, column), QRectF(0, 40 + 80.0 * static_cast<double>(t), column->width(), 70));
            EXPECT_EQ(tile->property("title").toString(), QString::fromUtf8(tile_text.title));
            EXPECT_EQ(tile->property("description").toString(), QString::fromUtf8(tile_text.description));
            EXPECT_EQ(ui_test::hex(tile->property("accent").value<QColor>()),
                QStringLiteral("#ff") + QString::fromLatin1(tile_text.accent + 1));
            EXPECT_DOUBLE_EQ(part(tile, "tile_title")->width(), column->width() - 54);
            EXPECT_DOUBLE_EQ(part(tile, "tile_description")->width(), column->width() - 54);
        }
    }
    EXPECT_NEAR(item("tile_column_0")->width(), 246.2, 0.05);
    EXPECT_NEAR(item("tile_column_3")->width(), 177.3, 0.05);
}

TEST_F(TaskTilesTest, EveryTileShowsWholeDownToTheSmallestWindow)
{
    struct Case {
        const char* name;
        int width, height;
        double tile_height;
    } const cases[] = {
        {"the smallest window: the tiles give up height", 900, 600, 64},
        {"the first window size: full tiles", 900, 700, 70},
        {"exactly tall enough for full tiles", 900, 630, 70},
    };
    const char* const bottom_tiles[] = {"Wi-Fi Connection", "Shares Troubleshooting", "Admin & Passwords", "Modules"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resize(c.width, c.height);
        QQuickItem* tasks = page();
        ASSERT_NE(tasks, nullptr);
        for (const char* title : bottom_tiles) {
            SCOPED_TRACE(title);
            QQuickItem* tile = item((QByteArray("task_tile_") + title).constData());
            ASSERT_NE(tile, nullptr);
            const QRectF area = rect_in(tile, tasks);
            EXPECT_DOUBLE_EQ(area.height(), c.tile_height);
            EXPECT_LE(area.bottom(), tasks->height() - 12) << "inside the page's bottom padding, not cut off";
            EXPECT_LE(rect_in(part(tile, "tile_description"), tasks).bottom(), area.bottom());
            EXPECT_DOUBLE_EQ(part(tile, "tile_touch_area")->height(), c.tile_height);
        }
    }
}

TEST_F(TaskTilesTest, SecurityAndAlertsTileCountsTheAlerts)
{
    struct Case {
        const char* name;
        int alerts;
        bool firewall_notice;
        const char* title;
        const char* description;
    } const cases[] = {
        {"nothing", 0, false, "Security & Alerts", "Nothing needs your attention right now"},
        {"one alert", 1, false, "Security & Alerts (1)", "See what needs your attention on your network"},
        {"twelve alerts", 12, false, "Security & Alerts (12)", "See what needs your attention on your network"},
        {"the firewall notice counts",
            0,
            true,
            "Security & Alerts (1)",
            "See what needs your attention on your network"},
        {"back to none", 0, false, "Security & Alerts", "Nothing needs your attention right now"},
    };
    QQuickItem* tile = item("task_tile_Security & Alerts");
    ASSERT_NE(tile, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_alert_count(c.alerts);
        window->set_firewall_alert_text(c.firewall_notice ? QStringLiteral("[Firewall] Off") : QString());
        QCoreApplication::processEvents();
        EXPECT_EQ(part(tile, "tile_title")->property("text").toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(part(tile, "tile_description")->property("text").toString(), QString::fromUtf8(c.description));
    }
    // Whatever its title shows, it opens the page of the plain title.
    set_alert_count(3);
    click("task_tile_Security & Alerts");
    EXPECT_EQ(window->task_title(), QStringLiteral("Security & Alerts"));
    EXPECT_TRUE(window->task_open());
}

TEST_F(TaskTilesTest, ClickingATileOpensItsTask)
{
    for (const char* title : {"Settings", "Modules", "Wired Connection"}) {
        SCOPED_TRACE(title);
        window->set_task_open(false);
        ASSERT_TRUE(wait_until([&] {
            return page()->property("frame_reveal").toDouble() == 0;
        }));
        click((QByteArray("task_tile_") + title).constData());
        EXPECT_EQ(window->task_title(), QString::fromUtf8(title));
        EXPECT_TRUE(window->task_open());
        EXPECT_EQ(window->main_page(), 0);
    }
}

TEST_F(TaskTilesTest, HoverLiftsTheIconBox)
{
    QQuickItem* tile = item("task_tile_Appearance");
    ASSERT_NE(tile, nullptr);
    QQuickItem* box = part(tile, "icon_box");
    QQuickItem* title = part(tile, "tile_title");
    const QColor resting_title = title->property("color").value<QColor>();
    EXPECT_DOUBLE_EQ(box->y(), 4);
    EXPECT_DOUBLE_EQ(part(tile, "icon_shadow")->y(), 7);

    move_to(tile, QPointF(100, 35));
    EXPECT_TRUE(tile->property("tile_hovered").toBool());
    // The colours change at once; the box rises over 90 ms.
    EXPECT_NE(title->property("color").value<QColor>(), resting_title);
    EXPECT_GT(box->y(), 2);
    EXPECT_TRUE(wait_until([&] {
        return box->y() == 2;
    }));
    EXPECT_DOUBLE_EQ(part(tile, "icon_shadow")->y(), 7);

    move_to(item("tasks_background"), QPointF(5, 5));
    EXPECT_FALSE(tile->property("tile_hovered").toBool());
    EXPECT_EQ(title->property("color").value<QColor>(), resting_title);
    EXPECT_TRUE(wait_until([&] {
        return box->y() == 4;
    }));
}

TEST_F(TaskTilesTest, ModulesListHoldsTheOneModule)
{
    const QVariantList rows = page()->property("module_rows").toList();
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap row = rows.front().toMap();
    EXPECT_EQ(row.value(QStringLiteral("description")).toString(),
        QStringLiteral("Browse the folders shared by the other computers on your network, copy files between them, "
                       "and share your own folders."));
    EXPECT_EQ(row.value(QStringLiteral("name")).toString(), QStringLiteral("Zorvik Shares"));
    EXPECT_EQ(row.value(QStringLiteral("note")).toString(), QStringLiteral("Included by default"));
    EXPECT_EQ(row.value(QStringLiteral("state")).toString(), QStringLiteral("Installed"));
}

TEST_F(TaskTilesTest, NarrowColumnsCutTheTitleAndTheDescription)
{
    // The narrowest window gives the Operations column 0.72 of (876 - 60) / 3.72.
    resize(900, 800);
    QQuickItem* tile = item("task_tile_Shares Troubleshooting");
    ASSERT_NE(tile, nullptr);
    QQuickItem* title = part(tile, "tile_title");
    QQuickItem* description = part(tile, "tile_description");
    EXPECT_DOUBLE_EQ(title->width(), tile->width() - 54);
    EXPECT_TRUE(title->property("truncated").toBool()) << "a title too long for the column is elided";
    EXPECT_DOUBLE_EQ(description->height(), 48);
    QQuickItem* box = part(tile, "icon_box");
    EXPECT_EQ(QSizeF(box->width(), box->height()), QSizeF(44, 44));
    tile = item("task_tile_Settings");
    EXPECT_NEAR(tile->width(), 0.72 * (876.0 - 60) / 3.72, 0.01);
    EXPECT_FALSE(part(tile, "tile_title")->property("truncated").toBool());
}

} // namespace
