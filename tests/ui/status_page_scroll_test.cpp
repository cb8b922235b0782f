#include "status_page_fixture.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::hex;
using ui_test::StatusPageTest;

class StatusScrollTest : public StatusPageTest
{
protected:
    [[nodiscard]] double content_height() const
    {
        settle();
        return item("status_scroll_area")->property("contentHeight").toDouble();
    }

    [[nodiscard]] double page_height() const
    {
        return page()->height();
    }

    [[nodiscard]] QRectF handle() const
    {
        return rect_in(item("scroll_handle"), item("status_scroll_bar"));
    }

    void press_move_release(double press_y, double move_y)
    {
        settle();
        QQuickItem* bar = item("status_scroll_bar");
        const QPoint press = bar->mapToScene(QPointF(5, press_y)).toPoint();
        const QPoint move = bar->mapToScene(QPointF(5, move_y)).toPoint();
        QTest::mousePress(window->window(), Qt::LeftButton, Qt::NoModifier, press);
        pressed_handle = handle();
        pressed_colour = hex(item("scroll_handle")->property("color").value<QColor>());
        QTest::mouseMove(window->window(), move);
        moved_handle = handle();
        QTest::mouseRelease(window->window(), Qt::LeftButton, Qt::NoModifier, move);
        QCoreApplication::processEvents();
    }

    QRectF pressed_handle;
    QRectF moved_handle;
    QString pressed_colour;
};

TEST_F(StatusScrollTest, BarShowsOnlyWhenContentExceedsThePageByMoreThanTwo)
{
    const double content = content_height();
    struct Case {
        const char* name;
        double excess;
        bool shown;
    } const cases[] = {
        {"page taller", -40, false},
        {"exactly as tall", 0, false},
        {"two px taller", 2, false},
        {"three px taller", 3, true},
        {"much taller", 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resize(900, static_cast<int>(content - c.excess + 176));
        ASSERT_EQ(page_height(), content - c.excess);
        ASSERT_EQ(content_height(), content);
        EXPECT_EQ(item("status_scroll_bar")->isVisible(), c.shown);
        if (c.shown) {
            const double visible = page_height();
            EXPECT_EQ(rect_in(item("status_scroll_bar"), page()), QRectF(page()->width() - 11, 0, 11, visible));
            EXPECT_EQ(rect_in(item("scroll_track"), item("status_scroll_bar")), QRectF(3, 0, 5, visible));
            EXPECT_DOUBLE_EQ(handle().height(), std::max(34.0, visible * visible / content));
            EXPECT_EQ(handle().x(), 1);
            EXPECT_EQ(handle().width(), 9);
        }
    }
}

TEST_F(StatusScrollTest, HandleIsNeverShorterThan34AndReachesTheEnd)
{
    resize(900, 600);
    set_alert_count(*window, 300);
    const double visible = page_height();
    ASSERT_GT(content_height(), visible * visible / 34);
    EXPECT_EQ(handle(), QRectF(1, 0, 9, 34));
    auto* area = item("status_scroll_area");
    area->setProperty("contentY", content_height() - visible);
    EXPECT_DOUBLE_EQ(handle().y() + handle().height(), visible);
}

TEST_F(StatusScrollTest, PressOnTheTrackCentresTheHandleAndADragKeepsTheGrip)
{
    resize(900, 600);
    set_alert_count(*window, 40);
    const double visible = page_height();
    const double length = handle().height();
    const double range = content_height() - visible;
    auto* area = item("status_scroll_area");

    EXPECT_EQ(hex(item("scroll_handle")->property("color").value<QColor>()), QStringLiteral("#ff7fae92"));
    // Below the handle: it jumps so that its middle is under the pointer, then follows the drag.
    press_move_release(200, 260);
    EXPECT_EQ(pressed_colour, QStringLiteral("#ff4f8a68"));
    EXPECT_NEAR(pressed_handle.center().y(), 200, 0.5);
    EXPECT_NEAR(moved_handle.center().y(), 260, 0.5);
    EXPECT_NEAR(area->property("contentY").toDouble(), (260 - length / 2) / (visible - length) * range, 0.5);

    // On the handle: nothing moves on the press, and the grabbed point stays under the pointer.
    const double top = handle().y();
    press_move_release(top + 5, top + 45);
    EXPECT_NEAR(pressed_handle.y(), top, 0.5);
    EXPECT_NEAR(moved_handle.y(), top + 40, 0.5);

    // Past either end the jump is clamped.
    press_move_release(2, 2);
    EXPECT_EQ(area->property("contentY").toDouble(), 0);
    EXPECT_EQ(handle().y(), 0);
    press_move_release(visible - 1, visible - 1);
    EXPECT_NEAR(area->property("contentY").toDouble(), range, 0.5);
    EXPECT_NEAR(handle().bottom(), visible, 0.5);
}

TEST_F(StatusScrollTest, HiddenBarTakesNoClicks)
{
    resize(900, 1400);
    ASSERT_FALSE(item("status_scroll_bar")->isVisible());
    press_move_release(300, 300);
    EXPECT_EQ(item("status_scroll_area")->property("contentY").toDouble(), 0);
}

} // namespace
