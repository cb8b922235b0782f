#include "tasks_page_fixture.h"

#include <QPointer>
#include <QQuickItem>

#include <algorithm>

#include <gtest/gtest.h>

namespace
{

using ui_test::TasksPageTest;

class TaskFrameTest : public TasksPageTest
{
protected:
    [[nodiscard]] double reveal() const
    {
        const QQuickItem* tasks = page();
        return tasks ? tasks->property("frame_reveal").toDouble() : -1;
    }

    [[nodiscard]] QString back_text() const
    {
        const QQuickItem* tasks = page();
        return tasks ? tasks->property("back_link_text").toString() : QString();
    }

    /// Waits for the slide to end, so clicks land where the frame finally is.
    void settle_frame()
    {
        EXPECT_TRUE(wait_until([&] {
            const double r = reveal();
            return r == 0 || r == 1;
        }));
    }
};

TEST_F(TaskFrameTest, FirstVisitFromStatusShowsTheTilesWithTheFrameClosed)
{
    EXPECT_EQ(window->main_page(), 0);
    EXPECT_FALSE(window->task_open());
    EXPECT_EQ(reveal(), 0);
    QQuickItem* frame = item("task_frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(find(QStringLiteral("back_link")), nullptr);
    // The empty title names no page: the placeholder exists, hidden with the closed frame.
    EXPECT_NE(find(QStringLiteral("placeholder_card")), nullptr);
    EXPECT_TRUE(item("task_tile_Settings")->isVisible());
}

TEST_F(TaskFrameTest, PageIsTheWindowWidthLessTwentyFour)
{
    struct Case {
        const char* name;
        int window_width;
        double page_width;
    } const cases[] = {
        {"1000-wide window", 1000, 976},
        {"narrowest window", 900, 876},
        {"wide window", 1437, 1413},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resize(c.window_width, 800);
        QQuickItem* tasks = page();
        ASSERT_NE(tasks, nullptr);
        EXPECT_DOUBLE_EQ(tasks->property("page_width").toDouble(), c.page_width);
        EXPECT_DOUBLE_EQ(tasks->property("page_height").toDouble(), item("page_host")->height());
        EXPECT_DOUBLE_EQ(item("frame_header")->width(), c.page_width);
    }
}

TEST_F(TaskFrameTest, HeaderMakesRoomForTheBackLink)
{
    struct Case {
        const char* name;
        bool from_status; // opened from the Status page, else by a tile of the Tasks page
        const char* back_text;
        double all_tasks_x, title_x, title_width;
    } const cases[] = {
        {"opened from Status", true, "‹  Back to Status", 160, 268, 976 - 286},
        {"opened by a tile", false, "", 14, 122, 976 - 140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_task_open(false);
        window->set_task_page(-1);
        if (c.from_status) {
            window->set_main_page(3);
            open_by_title(QStringLiteral("Settings"));
        } else {
            show_tasks();
            open_with_start(QStringLiteral("Settings"));
        }
        EXPECT_EQ(window->main_page(), 0);
        EXPECT_EQ(back_text(), QString::fromUtf8(c.back_text));
        QQuickItem* header = item("frame_header");
        QQuickItem* back = find(QStringLiteral("back_link"));
        EXPECT_EQ(back != nullptr, c.from_status);
        if (back) {
            EXPECT_EQ(rect_in(back, header), QRectF(14, 12, 138, 32));
            EXPECT_EQ(part(back, "link_label")->property("text").toString(), QString::fromUtf8(c.back_text));
        }
        EXPECT_EQ(rect_in(item("all_tasks_link"), header), QRectF(c.all_tasks_x, 12, 92, 32));
        EXPECT_EQ(part(item("all_tasks_link"), "link_label")->property("text").toString(),
            QString::fromUtf8("‹  All tasks"));
        EXPECT_EQ(rect_in(item("frame_title"), header), QRectF(c.title_x, 0, c.title_width, 56));
        EXPECT_EQ(text_of("frame_title"), QStringLiteral("Settings"));
    }
}

TEST_F(TaskFrameTest, BackLinkTextNamesTheReturnPage)
{
    struct Case {
        const char* name;
        int return_page;
        const char* text;
    } const cases[] = {
        {"none", -1, ""},
        {"Tasks itself", 0, "‹  Back to Tasks"},
        {"Map", 1, "‹  Back to Map"},
        {"Status", 3, "‹  Back to Status"},
        {"Devices", 6, "‹  Back to Devices"},
        {"past the names", 7, "‹  Back to "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_task_page(c.return_page);
        QCoreApplication::processEvents();
        EXPECT_EQ(back_text(), QString::fromUtf8(c.text));
        EXPECT_EQ(find(QStringLiteral("back_link")) != nullptr, c.return_page >= 0);
    }
}

TEST_F(TaskFrameTest, BackLinkReturnsToThePageTheTaskWasOpenedFrom)
{
    for (int from : {3, 1, 6}) {
        SCOPED_TRACE(from);
        window->set_main_page(from);
        open_by_title(QStringLiteral("Settings"));
        ASSERT_EQ(window->main_page(), 0);
        // Made while the frame is already open, the page shows it fully in at once.
        EXPECT_EQ(reveal(), 1);
        click("back_link");
        EXPECT_EQ(window->main_page(), from);
        EXPECT_FALSE(window->task_open());
        EXPECT_EQ(window->task_page(), -1);
        // A later visit shows the tiles.
        show_tasks();
        EXPECT_EQ(reveal(), 0);
        EXPECT_FALSE(item("task_frame")->isVisible());
    }
}

TEST_F(TaskFrameTest, AllTasksClosesTheFrameAndForgetsTheWayBack)
{
    window->set_main_page(3);
    open_by_title(QStringLiteral("Net Troubleshooting"));
    QPointer<QQuickItem> hosted = find(QStringLiteral("net_troubleshooting_page"));
    ASSERT_FALSE(hosted.isNull());
    click("all_tasks_link");
    EXPECT_FALSE(window->task_open());
    EXPECT_EQ(window->task_page(), -1);
    EXPECT_EQ(window->main_page(), 0);
    EXPECT_EQ(find(QStringLiteral("back_link")), nullptr);
    // The title and its page stay, so opening the same task again finds the same page.
    EXPECT_EQ(window->task_title(), QStringLiteral("Net Troubleshooting"));
    EXPECT_TRUE(wait_until([&] {
        return reveal() == 0;
    }));
    EXPECT_FALSE(item("task_frame")->isVisible());
    open_with_start(QStringLiteral("Net Troubleshooting"));
    EXPECT_EQ(find(QStringLiteral("net_troubleshooting_page")), hosted.data());
    // Another title drops it.
    open_with_start(QStringLiteral("Settings"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(hosted.isNull());
    EXPECT_EQ(find(QStringLiteral("net_troubleshooting_page")), nullptr);
}

TEST_F(TaskFrameTest, FrameSlidesInAndOutOverTheTiles)
{
    QQuickItem* panel = item("frame_panel");
    ASSERT_NE(panel, nullptr);
    // Closed, the panel lies 4 px past the right edge of the tile area.
    EXPECT_DOUBLE_EQ(panel->x(), 980);
    open_with_start(QStringLiteral("Settings"));
    EXPECT_LT(reveal(), 1);
    EXPECT_TRUE(item("task_frame")->isVisible() || reveal() == 0);
    EXPECT_TRUE(wait_until([&] {
        return reveal() > 0 && reveal() < 1;
    }));
    EXPECT_DOUBLE_EQ(panel->x(), 980 * (1 - reveal()));
    EXPECT_TRUE(item("task_frame")->isVisible());
    EXPECT_TRUE(wait_until([&] {
        return reveal() == 1;
    }));
    EXPECT_DOUBLE_EQ(panel->x(), 0);
    EXPECT_EQ(rect_in(panel, page()), QRectF(0, 0, 976, page()->height()));
    window->set_task_open(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(item("task_frame")->isVisible());
    EXPECT_TRUE(wait_until([&] {
        return reveal() == 0;
    }));
    EXPECT_DOUBLE_EQ(panel->x(), 980);
    EXPECT_FALSE(item("task_frame")->isVisible());
}

TEST_F(TaskFrameTest, DescriptionFollowsTheExactTitle)
{
    struct Case {
        const char* title;
        const char* description; // empty: no line, zero height
    } const cases[] = {
        {"Settings",
            "Your choices for this program: how closely it looks at devices, the link port, alert sounds, start at "
            "login and groups."},
        {"Net Troubleshooting",
            "Checks the Internet connection, the response time and the download speed, and says what it means."},
        {"Help & Info", ""},
        {"settings", ""},
        {"Settings ", ""},
        {"constructor", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        open_with_start(QString::fromUtf8(c.title));
        QQuickItem* description = item("frame_description");
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->property("text").toString(), QString::fromUtf8(c.description));
        EXPECT_EQ(rect_in(description, item("frame_panel")).topLeft(), QPointF(24, 68));
        EXPECT_DOUBLE_EQ(description->width(), 976 - 48);
        if (*c.description)
            EXPECT_GT(description->height(), 0);
        else
            EXPECT_EQ(description->height(), 0);
    }
}

TEST_F(TaskFrameTest, TitlesNoPageServesShowThePlaceholderCard)
{
    struct Case {
        const char* title;
        bool placeholder;
    } const cases[] = {
        {"", true},
        {"settings", true},
        {"Settings ", true},
        {"Share a Folder", false},
        {"Shares Troubleshooting", false},
        {"Security & Alerts", false},
        {"Help & Info", false},
        {"Net Troubleshooting", false},
        {"LAN Troubleshooting", false},
        {"Wired Connection", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        open_with_start(QString::fromUtf8(c.title));
        QQuickItem* card = find(QStringLiteral("placeholder_card"));
        EXPECT_EQ(card != nullptr, c.placeholder);
        if (!card)
            continue;
        EXPECT_EQ(rect_in(card, item("frame_panel")), QRectF(24, 130, 520, 64));
        QQuickItem* text = part(card, "placeholder_text");
        EXPECT_EQ(text->property("text").toString(),
            QStringLiteral("This job is still being built. It will work right here, in this space, and \"All tasks\" "
                           "brings you back to the list."));
        EXPECT_DOUBLE_EQ(text->x(), 14);
        EXPECT_DOUBLE_EQ(text->width(), 492);
        EXPECT_DOUBLE_EQ(text->y(), (64 - text->height()) / 2);
    }
}

TEST_F(TaskFrameTest, PlaceholderCardNarrowsWithThePage)
{
    struct Case {
        const char* name;
        double page_width;
        double card_width, text_width;
    } const cases[] = {
        {"capped at 520", 1000, 520, 492},
        {"exactly the cap", 568, 520, 492},
        {"narrower page", 500, 452, 424},
    };
    open_with_start(QStringLiteral("No such task"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page()->setProperty("page_width", c.page_width);
        QCoreApplication::processEvents();
        QQuickItem* card = item("placeholder_card");
        ASSERT_NE(card, nullptr);
        EXPECT_DOUBLE_EQ(card->width(), c.card_width);
        EXPECT_DOUBLE_EQ(card->height(), 64);
        EXPECT_DOUBLE_EQ(part(card, "placeholder_text")->width(), c.text_width);
    }
}

TEST_F(TaskFrameTest, HostedPagesGetTheTaskArea)
{
    for (const char* title : {"Net Troubleshooting", "LAN Troubleshooting", "Wired Connection"}) {
        SCOPED_TRACE(title);
        open_with_start(QString::fromUtf8(title));
        QQuickItem* hosted = nullptr;
        for (const char* name : {"net_troubleshooting_page", "lan_troubleshooting_page", "wired_connection_page"})
            if (QQuickItem* found = find(QString::fromLatin1(name)))
                hosted = found;
        ASSERT_NE(hosted, nullptr);
        EXPECT_DOUBLE_EQ(hosted->property("page_width").toDouble(), 976);
        EXPECT_DOUBLE_EQ(hosted->property("page_height").toDouble(), item("page_host")->height());
    }
}

TEST_F(TaskFrameTest, OpenPanelTakesTheClicksMeantForTheTilesBeneath)
{
    open_with_start(QStringLiteral("Settings"));
    ASSERT_TRUE(wait_until([&] {
        return reveal() == 1;
    }));
    for (const char* hidden_tile : {"task_tile_Modules", "task_tile_Wired Connection"}) {
        SCOPED_TRACE(hidden_tile);
        click(hidden_tile);
        EXPECT_EQ(window->task_title(), QStringLiteral("Settings"));
        EXPECT_TRUE(window->task_open());
    }
}

TEST_F(TaskFrameTest, AnotherTaskDuringTheSlideOutReplacesThePageAndSlidesBackFromWhereItIs)
{
    open_with_start(QStringLiteral("Net Troubleshooting"));
    ASSERT_TRUE(wait_until([&] {
        return reveal() == 1;
    }));
    window->set_task_open(false);
    ASSERT_TRUE(wait_until([&] {
        return reveal() < 0.9;
    }));
    open_with_start(QStringLiteral("Wired Connection"));
    const double from = reveal();
    EXPECT_GT(from, 0);
    EXPECT_LT(from, 1);
    // The new page is there at once; the old one is gone.
    EXPECT_NE(find(QStringLiteral("wired_connection_page")), nullptr);
    EXPECT_EQ(find(QStringLiteral("net_troubleshooting_page")), nullptr);
    double lowest = from;
    EXPECT_TRUE(wait_until([&] {
        lowest = std::min(lowest, reveal());
        return reveal() == 1;
    }));
    EXPECT_GT(lowest, 0) << "the frame never slid all the way out";
}

} // namespace
