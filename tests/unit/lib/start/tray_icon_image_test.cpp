#include "lib/start/tray_icon_image.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{

TEST(TrayIconImage, BothPicturesBecomeIconsWithTheirPixels)
{
    for (const bool alert : {false, true}) {
        SCOPED_TRACE(alert);
        const auto icon = lib::tray_icon_image(alert);
        ASSERT_TRUE(icon);
        ASSERT_FALSE(icon->isNull());
        const QImage image = icon->pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGBA8888);
        ASSERT_EQ(image.size(), QSize(32, 32));
        const QColor centre = image.pixelColor(24, 24);
        if (alert)
            EXPECT_EQ(centre, QColor(255, 176, 32));
        else
            EXPECT_NE(centre, QColor(255, 176, 32));
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }
}

} // namespace
