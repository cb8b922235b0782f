#include "lib/rows/check_result_row.h"
#include "troubleshooting_page_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

lib::CheckResultRow finding(const char* title, bool ok, bool failed, const char* detail = "Some detail")
{
    return {QString::fromUtf8(detail), QString::fromUtf8(title), failed, ok};
}

class SharesTroubleshootingPageTest : public ui_test::TroubleshootingPageTest
{
protected:
    void load_page(int width = 1000, int height = 700)
    {
        load("troubleshooting/SharesTroubleshootingPage.qml",
            {{QStringLiteral("page_width"), width},
                {QStringLiteral("page_height"), height},
                {QStringLiteral("sharing_check_list"), ui_test::model_value(model.get())}});
    }

    [[nodiscard]] QQuickItem* column() const
    {
        return item("sharing_check_column");
    }

    std::unique_ptr<lib::RowModel<lib::CheckResultRow>> model = ui_test::rows_of<lib::CheckResultRow>({});
};

TEST_F(SharesTroubleshootingPageTest, BusyAndIdleStatesAndTheButtons)
{
    model->set_rows({finding("This computer is on the network", true, false),
        finding("Lounge Laptop is not offering file sharing", false, false)});
    load_page();
    set("sharing_check_text", QStringLiteral("1 thing to look at."));
    struct Case {
        const char* name;
        bool busy;
        const char* heading;
        const char* button;
        double row_opacity;
    } const cases[] = {
        {"idle", false, "1 thing to look at.", "Check again", 1},
        {"checking", true, "Checking sharing...", "Checking...", 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("sharing_check_busy", c.busy);
        EXPECT_EQ(text_of("sharing_check_heading"), QString::fromLatin1(c.heading));
        EXPECT_EQ(text_of("sharing_check_button"), QString::fromLatin1(c.button));
        EXPECT_EQ(item("sharing_check_button")->isEnabled(), !c.busy);
        EXPECT_EQ(item("sharing_check_busy_bar")->property("busy").toBool(), c.busy);
        EXPECT_EQ(item("sharing_check_row_0")->opacity(), c.row_opacity);
        EXPECT_EQ(item("sharing_check_row_1")->opacity(), c.row_opacity);
    }
    set("sharing_check_busy", false);

    QSignalSpy checks(harness.root(), SIGNAL(sharing_check_requested()));
    QSignalSpy pages(harness.root(), SIGNAL(task_page_requested(QString)));
    const struct Click {
        const char* button;
        const char* page; // none: a new check
    } clicks[] = {
        {"sharing_check_button", nullptr},
        {"go_share_folder_button", "Share a Folder"},
        {"go_share_printer_button", "Share a Printer"},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.button);
        QQuickItem* button = item(click.button);
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(button->window(), Qt::LeftButton, {}, centre.toPoint());
        settle();
        if (click.page) {
            ASSERT_FALSE(pages.isEmpty());
            EXPECT_EQ(pages.takeLast().at(0).toString(), QString::fromLatin1(click.page));
        }
    }
    EXPECT_EQ(checks.count(), 1);
}

TEST_F(SharesTroubleshootingPageTest, GeometryRowsAndColours)
{
    const int width = 1000;
    const int height = 700;
    model->set_rows({finding("Fine", true, false), finding("Broken", false, true), finding("Odd", false, false)});
    load_page(width, height);
    set("sharing_check_text", QStringLiteral("1 problem to fix, and 1 to look at."));
    const double w = width - 62;
    EXPECT_EQ(page_rect("sharing_check_scroll_area"), QRectF(24, 116, w, height - 132));
    EXPECT_EQ(page_rect("sharing_check_scroll_bar"), QRectF(width - 35, 116, 11, height - 132));
    QQuickItem* heading = item("sharing_check_heading");
    EXPECT_EQ(rect_in(heading, column()).topLeft(), QPointF(0, 0));
    EXPECT_EQ(heading->property("color").value<QColor>(), themed_text(144, 0.82f, 0.239f));
    const double bar_y = heading->height() + 8;
    EXPECT_EQ(rect_in(item("sharing_check_busy_bar"), column()), QRectF(0, bar_y, w, 4));
    EXPECT_EQ(rect_in(item("sharing_check_buttons"), column()), QRectF(0, bar_y + 12, w, 36));
    QQuickItem* buttons = item("sharing_check_buttons");
    EXPECT_EQ(rect_in(item("sharing_check_button"), buttons), QRectF(0, 0, 150, 34));
    EXPECT_EQ(rect_in(item("go_share_folder_button"), buttons), QRectF(160, 0, 170, 34));
    EXPECT_EQ(rect_in(item("go_share_printer_button"), buttons), QRectF(340, 0, 170, 34));
    EXPECT_EQ(item("go_share_folder_button")->property("primary").toBool(), false);

    struct Case {
        const char* row;
        const char* title;
        QColor fill;
        QColor border;
        QColor title_colour;
    } const cases[] = {
        {"sharing_check_row_0",
            "\u2714  Fine",
            themed_fill(137.1f, 0.058f, 0.949f),
            themed_fill(140, 0.166f, 0.851f),
            themed_text(144, 0.82f, 0.239f)},
        {"sharing_check_row_1", "\u2716  Broken", themed_fill(0, 0.124f, 0.984f), QColor("#d9534f"), QColor("#7a1212")},
        {"sharing_check_row_2", "\u26a0  Odd", QColor("#fff4e0"), QColor("#e8b931"), QColor("#5a3a00")},
    };
    double row_y = bar_y + 12 + 36 + 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QQuickItem* row = item(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(rect_in(row, column()), QRectF(0, row_y, w, 66));
        row_y += 66 + 8;
        QQuickItem* card = part(row, "check_card");
        EXPECT_EQ(rect_in(card, row), QRectF(0, 3, w, 60));
        EXPECT_EQ(card->property("color").value<QColor>(), c.fill);
        EXPECT_EQ(card->property("border").value<QObject*>()->property("color").value<QColor>(), c.border);
        QQuickItem* title = part(row, "check_title");
        EXPECT_EQ(title->property("text").toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(title->property("color").value<QColor>(), c.title_colour);
        EXPECT_EQ(rect_in(title, row), QRectF(12, 7, w - 24, title->height()));
        QQuickItem* detail = part(row, "check_detail");
        EXPECT_EQ(rect_in(detail, row), QRectF(12, 26, w - 24, 32));
        EXPECT_EQ(detail->property("color").value<QColor>(), themed_text(151, 0.354f, 0.322f));
    }
}

} // namespace
