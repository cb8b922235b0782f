#include "tasks_page_fixture.h"
#include "troubleshooting_page_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantList>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

QVariantMap module(const char* name, const char* note, const char* state)
{
    return {{QStringLiteral("description"), QStringLiteral("Browse the folders shared by the other computers.")},
        {QStringLiteral("name"), QString::fromUtf8(name)},
        {QStringLiteral("note"), QString::fromUtf8(note)},
        {QStringLiteral("state"), QString::fromUtf8(state)}};
}

/// The Modules page alone, as the task frame makes it.
class ModulesPageTest : public ui_test::TroubleshootingPageTest
{
protected:
    void load_page(const QVariantList& rows, int width = 1000, int height = 700)
    {
        load("modules/ModulesPage.qml",
            {{QStringLiteral("page_width"), width},
                {QStringLiteral("page_height"), height},
                {QStringLiteral("module_rows"), rows}});
    }
};

TEST_F(ModulesPageTest, CardTextsAndThePillFollowTheRowExactly)
{
    struct Case {
        const char* name;
        QVariantMap row;
        const char* title;
        const char* pill;
        QColor pill_colour;
    };
    const Case cases[] = {
        {"installed",
            module("Zorvik Shares", "Included by default", "Installed"),
            "Zorvik Shares  (Included by default)",
            "✓  Installed",
            themed_fill(136.2f, 0.108f, 0.941f)},
        {"the word in lower case is not the state",
            module("Zorvik Shares", "", "installed"),
            "Zorvik Shares  ()",
            "installed",
            QColor(0xee, 0xee, 0xee)},
        {"outside text shows as it is",
            module("<b>Tools</b>", "x", "<i>Missing</i>"),
            "<b>Tools</b>  (x)",
            "<i>Missing</i>",
            QColor(0xee, 0xee, 0xee)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_page({c.row});
        QQuickItem* card = item("module_row_0");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(part(card, "module_title")->property("text").toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(part(card, "module_state_label")->property("text").toString(), QString::fromUtf8(c.pill));
        EXPECT_EQ(part(card, "module_state_pill")->property("color").value<QColor>(), c.pill_colour);
        EXPECT_EQ(part(card, "module_title")->property("color").value<QColor>(), themed_text(137, 0.88f, 0.361f));
        EXPECT_EQ(part(card, "module_title")->property("textFormat").toInt(), Qt::PlainText);
    }
}

TEST_F(ModulesPageTest, CardsNarrowWithTheFrameAndAreCutAtTheBottom)
{
    struct Case {
        const char* name;
        int frame_width;
        double card;
    };
    const Case cases[] = {
        {"wide frame: 640 at most", 1000, 640},
        {"exactly wide enough", 688, 640},
        {"narrow frame", 448, 400},
    };
    const QVariantList rows{module("A", "a", "Installed"), module("B", "b", "Installed")};
    // The page height less 136 is 150: the second card shows only its top 54 pixels.
    load_page(rows, 1000, 286);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("page_width", c.frame_width);
        QQuickItem* card = item("module_row_0");
        EXPECT_DOUBLE_EQ(card->width(), c.card);
        EXPECT_DOUBLE_EQ(part(card, "module_title")->width(), c.card - 150);
        EXPECT_DOUBLE_EQ(part(card, "module_description")->width(), c.card - 150);
        EXPECT_DOUBLE_EQ(rect_in(part(card, "module_state_pill"), card).x(), c.card - 116);
        EXPECT_EQ(rect_in(part(card, "module_open_button"), card), QRectF(c.card - 116, 46, 100, 34));
    }
    EXPECT_EQ(page_rect("modules_view"), QRectF(24, 120, 400, 150));
    EXPECT_TRUE(item("modules_view")->clip());
    EXPECT_DOUBLE_EQ(rect_in(item("module_row_1"), item("modules_view")).y(), 96);
}

/// The Modules page in the real window's task frame.
using ModulesInWindow = ui_test::TasksPageTest;

TEST_F(ModulesInWindow, OpenShowsShareAFolderAndStartsItsTwoRequests)
{
    open_by_title(QStringLiteral("Modules"));
    ASSERT_TRUE(wait_until([&] {
        return page()->property("frame_reveal").toDouble() == 1;
    }));
    QQuickItem* card = find(QStringLiteral("module_row_0"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(part(card, "module_title")->property("text").toString(),
        QStringLiteral("Zorvik Shares  (Included by default)"));
    EXPECT_EQ(part(card, "module_state_label")->property("text").toString(), QStringLiteral("✓  Installed"));
    EXPECT_EQ(find(QStringLiteral("module_row_1")), nullptr) << "one module";

    QSignalSpy state(page(), SIGNAL(sharing_state_requested()));
    QSignalSpy search(page(), SIGNAL(share_search_requested()));
    QQuickItem* open = part(card, "module_open_button");
    QTest::mouseClick(window->window(),
        Qt::LeftButton,
        Qt::NoModifier,
        open->mapToScene(QPointF(open->width() / 2, open->height() / 2)).toPoint());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(state.size(), 1);
    EXPECT_EQ(search.size(), 1);
    EXPECT_EQ(window->task_title(), QStringLiteral("Share a Folder"));
    EXPECT_TRUE(window->task_open());
    EXPECT_NE(find(QStringLiteral("share_folder_page")), nullptr);
}

} // namespace
