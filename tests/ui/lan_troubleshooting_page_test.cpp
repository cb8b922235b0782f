#include "lib/rows/check_result_row.h"
#include "troubleshooting_page_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

lib::CheckResultRow finding(const char* title, const char* detail, bool ok)
{
    return {QString::fromUtf8(detail), QString::fromUtf8(title), false, ok};
}

std::vector<lib::CheckResultRow> findings(int count)
{
    std::vector<lib::CheckResultRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(finding("Other devices", "2 other device(s) answered.", true));
    return rows;
}

class LanPageTest : public ui_test::TroubleshootingPageTest
{
protected:
    void load_page(int width = 1000, int height = 700)
    {
        load("troubleshooting/LanTroubleshootingPage.qml",
            {{QStringLiteral("page_width"), width},
                {QStringLiteral("page_height"), height},
                {QStringLiteral("lan_check_list"), ui_test::model_value(model.get())}});
    }

    [[nodiscard]] QQuickItem* content() const
    {
        return item("lan_content");
    }

    std::unique_ptr<lib::RowModel<lib::CheckResultRow>> model = ui_test::rows_of(findings(0));
};

TEST_F(LanPageTest, BusyAndDoneTexts)
{
    struct Case {
        const char* name;
        bool busy;
        const char* summary;
        const char* button;
        const char* result;
        QColor result_colour;
        double opacity;
    } const cases[] = {
        {"checking",
            true,
            "Checking your network...",
            "Checking...",
            "Working on it. This takes a moment.",
            themed_text(146.2f, 0.302f, 0.416f),
            0.4},
        {"done",
            false,
            "1 thing needs a look.",
            "Check again",
            "Finished: 3 checks done, 1 needs your attention.",
            themed_text(141, 0.726f, 0.416f),
            1},
    };
    model->set_rows({finding("Router", "Your router at 10.77.0.1 is answering.", true),
        finding("Router", "No router was found.", false),
        finding("Other devices", "None.", true)});
    load_page();
    set("lan_check_done_text", QStringLiteral("1 thing needs a look."));
    set("lan_check_text", QStringLiteral("Finished: 3 checks done, 1 needs your attention."));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("lan_check_busy", c.busy);
        EXPECT_EQ(text_of("lan_summary"), QString::fromLatin1(c.summary));
        EXPECT_EQ(text_of("lan_check_button"), QString::fromLatin1(c.button));
        EXPECT_EQ(item("lan_check_button")->isEnabled(), !c.busy);
        EXPECT_EQ(text_of("lan_result_line"), QString::fromLatin1(c.result));
        EXPECT_EQ(colour_of("lan_result_line"), c.result_colour);
        EXPECT_EQ(item("lan_busy_bar")->property("busy").toBool(), c.busy);
        EXPECT_DOUBLE_EQ(item("lan_list")->opacity(), c.opacity);
        EXPECT_DOUBLE_EQ(item("lan_scroll_bar")->opacity(), 1) << "the scroll bar is not dimmed";
        EXPECT_NE(find(QStringLiteral("lan_row_2")), nullptr) << "the rows of the last check stay listed";
    }
    EXPECT_EQ(colour_of("lan_summary"), themed_text(144, 0.82f, 0.239f));
}

TEST_F(LanPageTest, CheckAgainAsksOnlyWhenIdle)
{
    load_page();
    QSignalSpy requests(harness.root(), SIGNAL(lan_check_requested()));
    const auto press = [&] {
        QQuickItem* button = item("lan_check_button");
        QTest::mouseClick(harness.window(),
            Qt::LeftButton,
            Qt::NoModifier,
            button->mapToScene(QPointF(80, 17)).toPoint());
    };
    press();
    EXPECT_EQ(requests.size(), 1);
    set("lan_check_busy", true);
    press();
    EXPECT_EQ(requests.size(), 1) << "a disabled button asks nothing";
}

TEST_F(LanPageTest, LayoutFollowsTheTaskArea)
{
    for (const int width : {1000, 600}) {
        SCOPED_TRACE(width);
        load_page(width, 700);
        EXPECT_EQ(page_rect("lan_content"), QRectF(24, 100, width - 48, 700 - 116));
        EXPECT_EQ(rect_in(item("lan_summary"), content()).topLeft(), QPointF(0, 0));
        EXPECT_EQ(rect_in(item("lan_busy_bar"), content()), QRectF(0, 28, width - 48, 4));
        EXPECT_EQ(rect_in(item("lan_list"), content()), QRectF(0, 38, width - 62, 700 - 204));
        EXPECT_EQ(rect_in(item("lan_check_button"), content()), QRectF(0, 700 - 156, 160, 34));
        EXPECT_EQ(rect_in(item("lan_result_line"), content()), QRectF(174, 700 - 156, width - 222, 32));
        EXPECT_EQ(rect_in(item("lan_scroll_bar"), content()), QRectF(width - 59, 38, 11, 700 - 204));
    }
}

TEST_F(LanPageTest, RowsAreSixtyTwoHighWithSignAndColours)
{
    struct Case {
        const char* name;
        bool ok;
        const char* title;
        QColor fill;
        QColor border;
        QColor title_colour;
    } const cases[] = {
        {"fine",
            true,
            "\u2714  Router",
            themed_fill(137.1f, 0.058f, 0.949f),
            themed_fill(140, 0.166f, 0.851f),
            themed_text(144, 0.82f, 0.239f)},
        {"needs a look", false, "\u26a0  Router", QColor("#fff4e0"), QColor("#e8b931"), QColor("#5a3a00")},
    };
    load_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->set_rows({finding("Router", "Some detail", c.ok), finding("Other devices", "", true)});
        settle();
        QQuickItem* row = item("lan_row_0");
        ASSERT_NE(row, nullptr);
        QQuickItem* list_content = item("lan_list")->property("contentItem").value<QQuickItem*>();
        EXPECT_EQ(rect_in(row, list_content), QRectF(0, 0, 938, 62));
        EXPECT_EQ(rect_in(item("lan_row_1"), list_content), QRectF(0, 62, 938, 62));
        QQuickItem* card = part(row, "check_card");
        EXPECT_EQ(rect_in(card, row), QRectF(0, 3, 938, 56));
        EXPECT_EQ(card->property("color").value<QColor>(), c.fill);
        EXPECT_EQ(card->property("border").value<QObject*>()->property("color").value<QColor>(), c.border);
        QQuickItem* title = part(row, "check_title");
        EXPECT_EQ(title->property("text").toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(title->property("color").value<QColor>(), c.title_colour);
        EXPECT_EQ(rect_in(title, row).topLeft(), QPointF(12, 7));
        QQuickItem* detail = part(row, "check_detail");
        EXPECT_EQ(rect_in(detail, row), QRectF(12, 25, 938 - 24, 28));
        EXPECT_EQ(detail->property("color").value<QColor>(), themed_text(151, 0.354f, 0.322f));
    }
    EXPECT_EQ(item("lan_list")->property("contentHeight").toDouble(), 124);
}

TEST_F(LanPageTest, LongDetailIsCutAndTheListScrolls)
{
    const QString long_detail = QStringLiteral("word ").repeated(200).trimmed();
    std::vector<lib::CheckResultRow> rows = findings(12);
    rows[0].detail_text = long_detail;
    model->set_rows(rows);
    load_page(1000, 700);
    QQuickItem* detail = part(item("lan_row_0"), "check_detail");
    EXPECT_EQ(detail->height(), 28) << "the card does not grow";
    EXPECT_TRUE(detail->property("truncated").toBool()) << "the cut text ends in an ellipsis";
    EXPECT_EQ(item("lan_list")->property("contentHeight").toDouble(), 62 * 12);
    QQuickItem* bar = item("lan_scroll_bar");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GE(part(bar, "scroll_handle")->height(), 34);

    model->set_rows(findings(8)); // 496 = 700 - 204: fits
    settle();
    EXPECT_FALSE(bar->isVisible());
}

} // namespace

namespace
{

// The warning colours are a fixed pair chosen by the looks' dark flag; the themed ones follow the looks.
TEST(TroubleshootingWarningColours, DarkLooksPickTheDarkPair)
{
    struct Case {
        const char* name;
        const char* component;
        const char* card_part; // none: the root is the card
        const char* title_part;
        const char* fill;
        const char* title;
    } const cases[] = {
        {"check row, light",
            "LanCheckRow { index: 0; width: 600; title: \"Router\"; ok: false }",
            "check_card",
            "check_title",
            "#fff4e0",
            "#5a3a00"},
        {"check row, dark",
            "LanCheckRow { index: 0; width: 600; title: \"Router\"; ok: false; "
            "Component.onCompleted: Looks.dark = true }",
            "check_card",
            "check_title",
            "#4a3a12",
            "#ffd98a"},
        {"sharing check row, dark",
            "ShareCheckRow { width: 600; title: \"Lounge Laptop is not offering file sharing\"; "
            "Component.onCompleted: Looks.dark = true }",
            "check_card",
            "check_title",
            "#4a3a12",
            "#ffd98a"},
        {"port card, dark",
            "WiredPortCard { index: 0; width: 680; title: \"No cable detected\"; ok: false; "
            "Component.onCompleted: Looks.dark = true }",
            nullptr,
            "port_title",
            "#4a3a12",
            "#ffd98a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::QmlHarness harness;
        QString error;
        ASSERT_TRUE(harness.load_text(QByteArray("import QtQuick\nimport Zorvik\n") + c.component, {}, &error))
            << error.toStdString();
        QCoreApplication::processEvents();
        auto* root = qobject_cast<QQuickItem*>(harness.root());
        ASSERT_NE(root, nullptr);
        QQuickItem* card = c.card_part ? test::QmlHarness::find_item(root, QString::fromLatin1(c.card_part)) : root;
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->property("color").value<QColor>(), QColor(QString::fromLatin1(c.fill)));
        EXPECT_EQ(card->property("border").value<QObject*>()->property("color").value<QColor>(), QColor("#e8b931"));
        QQuickItem* title = test::QmlHarness::find_item(root, QString::fromLatin1(c.title_part));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("color").value<QColor>(), QColor(QString::fromLatin1(c.title)));
    }
}

} // namespace
