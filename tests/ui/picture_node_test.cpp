#include "lib/map/image_node.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTest>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// A clear picture with a white band over rows [first, end), at `ratio` pixels to a point.
QImage band_picture(QSize size, int first, int end, double ratio = 1.0)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int y = first; y < end; ++y)
        picture.setPixel(size.width() / 2, y, 0xffffffffU);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QSGImageNode* image_of(QSGNode* node)
{
    return node ? static_cast<QSGImageNode*>(node->firstChild()) : nullptr;
}

} // namespace

TEST(PictureNode, TheSoftwareRendererIsGivenOnlyTheRowsThatHoldSomething)
{
    QQuickWindow window;
    window.resize(200, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::hang_limit_ms));
    ASSERT_EQ(window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);

    struct Case {
        const char* name;
        QImage picture;
        QRectF source; // empty for no node
        QRectF shown;
    };
    const std::vector<Case> cases = {
        {"a band in the middle", band_picture({100, 100}, 10, 21), {0, 10, 100, 11}, {0, 10, 100, 11}},
        {"the whole picture", band_picture({100, 100}, 0, 100), {0, 0, 100, 100}, {0, 0, 100, 100}},
        {"one row at the foot", band_picture({100, 100}, 99, 100), {0, 99, 100, 1}, {0, 99, 100, 1}},
        {"two pixels to a point", band_picture({200, 200}, 40, 60, 2.0), {0, 40, 200, 20}, {0, 20, 100, 10}},
        {"nothing drawn", band_picture({100, 100}, 0, 0), {}, {}},
    };
    // Each picture is shown by the node the last one made, as an item shows its new pictures.
    QSGNode* node = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node = lib::PictureNode::show(&window, node, c.picture);
        if (c.source.isEmpty()) {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        QSGImageNode* image = image_of(node);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sourceRect(), c.source);
        EXPECT_EQ(image->rect(), c.shown);
        ASSERT_NE(image->texture(), nullptr);
    }
    delete node;
}
