#include "support/picture_probe.h"
#include "support/qml_harness.h"

#include <gtest/gtest.h>

namespace
{

// The probe itself: only what an item draws counts, the window behind it does not.
TEST(PictureProbe, BoundsHoldExactlyWhatTheItemDrew)
{
    test::QmlHarness harness;
    QString error;
    const QImage image = test::render_on_transparent(harness,
        R"(
        import QtQuick
        Item {
            width: 110; height: 84
            Rectangle { x: 16; y: 3; width: 20; height: 10; color: "#14975a" }
        })",
        &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.size(), QSize(110, 84));
    EXPECT_EQ(test::drawn_bounds(image), QRect(16, 3, 20, 10));
    EXPECT_EQ(QColor(image.pixel(20, 5)), QColor("#14975a"));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

} // namespace
