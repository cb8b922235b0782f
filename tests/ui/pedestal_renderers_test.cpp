#include "core/looks/themed_colour.h"
#include "lib/window/top_level_window.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/gl_display_run.h"
#include "support/own_namespace.h"
#include "support/picture_probe.h"
#include "support/qml_harness.h"

#include <QCoreApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

// The pedestal's top is filled with its light-to-dark gradient under every renderer a desktop may give the program:
// the software renderer that the other window tests use, and OpenGL, which an ordinary desktop uses; and under OpenGL
// its rim is as smooth on the screen as the software renderer draws it. Under both, a picture in a list scrolled to a
// fraction of a pixel stands on a whole pixel. The GL cases run this program again on a private X server (Xvfb),
// whose GL the graphics library draws in software.

namespace
{

constexpr const char* gl_inside_marker = "ZORVIK_PEDESTAL_GL_INSIDE";
constexpr const char* gl_inside_filter = "PedestalUnderGlInside.*";

struct PictureWay {
    const char* name;
    const char* qml;
};

// The widget draws its own shapes while few pictures are shown, and shows a shared image of the same picture
// (drawn once with the same shapes) while many are; both ways are looked at.
constexpr PictureWay picture_ways[] = {
    {"drawn with shapes", "import QtQuick\nimport Zorvik\nDevicePictureWidget { kind: \"\" }"},
    {"the shared image", "import QtQuick\nimport Zorvik\nDevicePictureWidget { kind: \"\"; as_image: true }"},
};

QColor colour_between(const QColor& from, const QColor& to, double at)
{
    const auto channel = [at](int a, int b) {
        return static_cast<int>(a + (b - a) * at + 0.5);
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QColor design_colour(float hue, float saturation, float value)
{
    const core::Rgba c = core::themed_plain_colour(core::LookValues{}, hue, saturation, value);
    return QColor(c.r, c.g, c.b, c.a);
}

// Points of the 110 x 84 box that only the top ellipse covers (clear of its rim, the highlight and the badge); the
// ellipse spans y 52 to 76, so its gradient runs from T1 at its top to T2 at its bottom.
void expect_top_gradient(const QImage& picture)
{
    const QColor t1 = design_colour(138, 0.531F, 0.761F);
    const QColor t2 = design_colour(139.8F, 0.746F, 0.478F);
    const QPoint points[] = {{55, 55}, {22, 64}, {90, 64}};
    for (const QPoint& point : points) {
        SCOPED_TRACE(testing::Message() << "at " << point.x() << "," << point.y());
        const QColor expected = colour_between(t1, t2, (point.y() + 0.5 - 52) / 24);
        const QColor drawn = QColor::fromRgba(picture.pixel(point));
        EXPECT_EQ(drawn.alpha(), 255);
        EXPECT_NEAR(drawn.red(), expected.red(), 8)
            << drawn.name().toStdString() << " for " << expected.name().toStdString();
        EXPECT_NEAR(drawn.green(), expected.green(), 8) << drawn.name().toStdString();
        EXPECT_NEAR(drawn.blue(), expected.blue(), 8) << drawn.name().toStdString();
    }
}

void expect_every_way_fills_the_top(QSGRendererInterface::GraphicsApi renderer)
{
    for (const PictureWay& way : picture_ways) {
        SCOPED_TRACE(way.name);
        test::QmlHarness harness;
        QString error;
        const QImage picture = test::render_on_transparent(harness, way.qml, &error);
        ASSERT_FALSE(picture.isNull()) << error.toStdString();
        ASSERT_EQ(picture.size(), QSize(110, 84));
        ASSERT_NE(harness.window()->rendererInterface(), nullptr);
        ASSERT_EQ(harness.window()->rendererInterface()->graphicsApi(), renderer) << "drawn by the renderer meant";
        expect_top_gradient(picture);
    }
}

// A window as the program makes its windows, on a plain background, with a picture drawn with shapes and one shown as
// its shared image, both with no kind: the pedestal and the trust mark alone.
constexpr const char* rim_window_qml = R"(
    import QtQuick
    import Zorvik
    Window {
        width: 260
        height: 100
        color: "#203040"
        DevicePictureWidget { objectName: "drawn"; x: 10; y: 8; trusted: true }
        DevicePictureWidget { objectName: "image"; x: 140; y: 8; trusted: true; as_image: true }
    })";

constexpr QRgb rim_window_background = 0xff203040;
constexpr QRgb online_rim = 0xffb6f26b;
// The glow under the rim: #b6f26b at 0x22 of 255.
constexpr double rim_glow_alpha = 0x22 / 255.0;

// How many colours of the row across the top of the pedestal's rim lie between what is behind the rim there (the
// glow over the window) and the rim's own colour. The rim's outer edge meets the row's top at the box's middle
// (x 55) and its foot 16 pixels to either side, so a rim drawn smooth covers the row's pixels more and more towards
// the middle, each pixel a mix of its own; a stepped rim covers each pixel of it wholly or not at all.
int mixed_colours_across_the_rim(const QImage& shown, QPoint box)
{
    const QColor back = QColor::fromRgb(rim_window_background);
    const QColor rim = QColor::fromRgb(online_rim);
    const double behind[] = {back.red() + (rim.red() - back.red()) * rim_glow_alpha,
        back.green() + (rim.green() - back.green()) * rim_glow_alpha,
        back.blue() + (rim.blue() - back.blue()) * rim_glow_alpha};
    const double towards[] = {rim.red() - behind[0], rim.green() - behind[1], rim.blue() - behind[2]};
    const double length = towards[0] * towards[0] + towards[1] * towards[1] + towards[2] * towards[2];
    std::set<QRgb> mixed;
    for (int x = 30; x <= 80; ++x) {
        const QColor pixel = QColor::fromRgb(shown.pixel(box + QPoint(x, 52)));
        const double from[] = {pixel.red() - behind[0], pixel.green() - behind[1], pixel.blue() - behind[2]};
        const double at = (from[0] * towards[0] + from[1] * towards[1] + from[2] * towards[2]) / length;
        double off = 0;
        for (int c = 0; c < 3; ++c)
            off += std::pow(from[c] - at * towards[c], 2);
        if (at > 0.1 && at < 0.9 && std::sqrt(off) < 20)
            mixed.insert(pixel.rgb());
    }
    return static_cast<int>(mixed.size());
}

void expect_smooth_rims_on_the_screen()
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("RimWindow.qml"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(rim_window_qml);
    }
    QString error;
    auto parts = lib::create_top_level_window(lib::own_window_engine(),
        {QUrl::fromLocalFile(file).toString(), QString(), QStringLiteral("rim window")},
        &error);
    ASSERT_TRUE(parts) << error.toStdString();
    QQuickWindow* window = parts->root.get();
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] {
        ++frames;
    });
    window->show();
    const QQuickItem* drawn = test::QmlHarness::find_item(window->contentItem(), QStringLiteral("drawn"));
    const QQuickItem* image = test::QmlHarness::find_item(window->contentItem(), QStringLiteral("image"));
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    const QPoint drawn_box = drawn->mapToScene(QPointF(0, 0)).toPoint();
    const QPoint image_box = image->mapToScene(QPointF(0, 0)).toPoint();
    // The pictures learn the window's renderer once its scene graph is up, and draw a frame after that.
    ASSERT_TRUE(test::wait_until([&] {
        return frames > 0 && window->isSceneGraphInitialized();
    }));
    QCoreApplication::processEvents();
    const int drawn_before = frames;
    window->update();
    ASSERT_TRUE(test::wait_until([&] {
        return frames > drawn_before;
    }));
    // What the screen shows, once both pictures' rims are on it: the middle of each rim's top row is all rim.
    QImage shown;
    const auto rims_shown = [&] {
        shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const auto rim_at = [&](QPoint box) {
            const QColor pixel = QColor::fromRgb(shown.pixel(box + QPoint(55, 52)));
            const QColor rim = QColor::fromRgb(online_rim);
            return std::abs(pixel.red() - rim.red()) < 24 && std::abs(pixel.green() - rim.green()) < 24
                && std::abs(pixel.blue() - rim.blue()) < 24;
        };
        return shown.width() >= window->width() && rim_at(drawn_box) && rim_at(image_box);
    };
    ASSERT_TRUE(test::wait_until(rims_shown)) << "the pictures never showed on the screen";
    EXPECT_GT(mixed_colours_across_the_rim(shown, drawn_box), 2) << "the drawn rim is stepped";
    EXPECT_GT(mixed_colours_across_the_rim(shown, image_box), 2) << "the shared image's rim is stepped";
    window->hide();
}

// A window with three laptop pictures at whole pixels (one drawn with shapes, one shown as its shared image, one
// faded at half opacity as one layer), and the same three in a list scrolled to a fraction of a pixel, as a wheel or
// the scroll bar leaves one: 50 px down the list, 120 px down the window, so with the list scrolled by f each
// picture's box starts at 170 - f.
constexpr const char* scrolled_window_qml = R"(
    import QtQuick
    import Zorvik
    Window {
        width: 390
        height: 300
        color: "#203040"
        DevicePictureWidget { objectName: "whole_drawn"; x: 10; y: 8; kind: "laptop"; trusted: true }
        DevicePictureWidget { objectName: "whole_image"; x: 140; y: 8; kind: "laptop"; trusted: true; as_image: true }
        Item {
            x: 270; y: 8; width: 110; height: 84; opacity: 0.5; layer.enabled: true
            DevicePictureWidget { kind: "laptop"; trusted: true }
        }
        Flickable {
            objectName: "scrolled_list"
            y: 120
            width: 390
            height: 180
            clip: true
            contentHeight: 1000
            interactive: false
            DevicePictureWidget { objectName: "scrolled_drawn"; x: 10; y: 50; kind: "laptop"; trusted: true }
            DevicePictureWidget {
                objectName: "scrolled_image"; x: 140; y: 50; kind: "laptop"; trusted: true; as_image: true
            }
            Item {
                x: 270; y: 50; width: 110; height: 84; opacity: 0.5; layer.enabled: true
                DevicePictureWidget { kind: "laptop"; trusted: true }
            }
        }
    })";

struct ScrollCase {
    const char* name;
    double scrolled_by;
};

constexpr ScrollCase scroll_cases[] = {
    {"a whole pixel", 1},
    {"half a pixel, the picture at y + 0.5", 0.5},
    {"a quarter of a pixel", 0.25},
    {"three quarters of a pixel", 0.75},
    {"a tenth of a pixel", 0.1},
    {"0.8 of a pixel", 0.8},
    // At these the place reaches the renderer a hair off its whole pixel (item places travel in single precision),
    // where the software renderer would round the drawing's half-pixel edges the other way than at a whole pixel.
    {"2.7 pixels", 2.7},
    {"8.8 pixels", 8.8},
    {"29.4 pixels", 29.4},
    {"600/17 pixels, as a drag of the scroll bar leaves it", 600.0 / 17},
};

// The laptop's keyboard: its light top meets its darker front in a straight edge across the box between rows 54
// and 55 (the software renderer draws it on that border, OpenGL with a row half of each between). How many pixels
// down that edge, at points along it, lie between the colours above (row 52) and below (row 56) it, further than a
// fifth of the way from both; a picture at a fraction of a pixel, shown smoothed, spreads it over one more.
int edge_width(const QImage& shown, QPoint box)
{
    int widest = 0;
    for (int x = 20; x <= 70; x += 5) {
        const QColor above = QColor::fromRgb(shown.pixel(box + QPoint(x, 52)));
        const QColor below = QColor::fromRgb(shown.pixel(box + QPoint(x, 56)));
        const int contrast = std::max({std::abs(below.red() - above.red()),
            std::abs(below.green() - above.green()),
            std::abs(below.blue() - above.blue())});
        int between = 0;
        for (int y = 53; y <= 55; ++y) {
            const QColor pixel = QColor::fromRgb(shown.pixel(box + QPoint(x, y)));
            const int from_above = std::max({std::abs(pixel.red() - above.red()),
                std::abs(pixel.green() - above.green()),
                std::abs(pixel.blue() - above.blue())});
            const int from_below = std::max({std::abs(pixel.red() - below.red()),
                std::abs(pixel.green() - below.green()),
                std::abs(pixel.blue() - below.blue())});
            if (from_above * 5 > contrast && from_below * 5 > contrast)
                ++between;
        }
        widest = std::max(widest, between);
    }
    return widest;
}

// How many pixels of the 110 x 84 boxes at `a` and `b` differ by more than eight levels in a channel: a place a
// 256th of a pixel past a whole pixel moves a few smoothed edge pixels of the software renderer's by that much.
int box_pixels_apart(const QImage& shown, QPoint a, QPoint b)
{
    int count = 0;
    for (int y = 0; y < 84; ++y) {
        for (int x = 0; x < 110; ++x) {
            const QColor p = QColor::fromRgb(shown.pixel(a + QPoint(x, y)));
            const QColor q = QColor::fromRgb(shown.pixel(b + QPoint(x, y)));
            if (std::abs(p.red() - q.red()) > 8 || std::abs(p.green() - q.green()) > 8
                || std::abs(p.blue() - q.blue()) > 8)
                ++count;
        }
    }
    return count;
}

// Under the window's renderer, for each fraction a list is scrolled by: each scrolled picture shows what the same
// picture shows at a whole pixel, on the whole pixel nearest to where the fraction would put it, and the straight
// edge of its keyboard is no wider there.
void expect_scrolled_pictures_on_whole_pixels(QSGRendererInterface::GraphicsApi renderer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("ScrolledWindow.qml"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(scrolled_window_qml);
    }
    QString error;
    auto parts = lib::create_top_level_window(lib::own_window_engine(),
        {QUrl::fromLocalFile(file).toString(), QString(), QStringLiteral("scrolled window")},
        &error);
    ASSERT_TRUE(parts) << error.toStdString();
    QQuickWindow* window = parts->root.get();
    window->show();
    ASSERT_EQ(window->rendererInterface()->graphicsApi(), renderer);
    QQuickItem* list = test::QmlHarness::find_item(window->contentItem(), QStringLiteral("scrolled_list"));
    ASSERT_NE(list, nullptr);
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] {
        ++frames;
    });
    ASSERT_TRUE(test::wait_until([&] {
        return window->isSceneGraphInitialized();
    }));
    const auto picture = [](QImage& into, QQuickWindow* shown) {
        // A frame may ask for one more to finish what it drew (a layer fills its texture a frame after it is made).
        into = shown->grabWindow().convertToFormat(QImage::Format_RGB32);
        for (int frame = 0; frame < 20; ++frame) {
            QCoreApplication::processEvents();
            QImage next = shown->grabWindow().convertToFormat(QImage::Format_RGB32);
            if (next == into)
                return;
            into = std::move(next);
        }
    };
    for (const ScrollCase& c : scroll_cases) {
        SCOPED_TRACE(c.name);
        // The pictures find their whole pixels as the window draws its next frame, as it does after each scroll.
        const int drawn_before = frames;
        list->setProperty("contentY", c.scrolled_by);
        ASSERT_TRUE(test::wait_until([&] {
            return frames > drawn_before;
        })) << "the window drew no frame";
        QImage shown;
        picture(shown, window);
        ASSERT_FALSE(shown.isNull());
        if (const char* shots = std::getenv("ZORVIK_SHOTS_DIR"))
            shown.save(QStringLiteral("%1/scrolled-%2.png").arg(QString::fromLocal8Bit(shots)).arg(c.scrolled_by));
        const int nearest_whole = static_cast<int>(std::lround(170 - c.scrolled_by));
        const bool half_way = std::abs(c.scrolled_by - std::floor(c.scrolled_by) - 0.5) < 1e-9;
        const struct {
            const char* way;
            int x;
            bool shown_half_way;
        } ways[] = {{"drawn with shapes", 10, true},
            {"the shared image", 140, true},
            // The layer itself stands where the list puts it, and half a pixel off its texture is read at the
            // borders of its rows; the picture inside stands on the layer's whole pixels.
            {"faded as one layer, as an offline device's row is", 270, false}};
        for (const auto& way : ways) {
            SCOPED_TRACE(way.way);
            if (half_way && !way.shown_half_way)
                continue;
            const QPoint whole(way.x, 8);
            const QPoint scrolled(way.x, nearest_whole);
            EXPECT_EQ(box_pixels_apart(shown, whole, scrolled), 0) << "not the picture at a whole pixel";
            EXPECT_LE(edge_width(shown, scrolled), edge_width(shown, whole)) << "the edge is spread";
        }
    }
    window->hide();
}

TEST(PedestalTop, ShowsItsGradientUnderTheSoftwareRenderer)
{
    expect_every_way_fills_the_top(QSGRendererInterface::Software);
}

TEST(PedestalTop, ShowsItsGradientAndASmoothRimUnderOpenGl)
{
    if (std::getenv(gl_inside_marker))
        GTEST_SKIP() << "this is the inner run";
    if (!test::private_display_possible())
        SKIP_OR_FAIL_BENCH() << "Xvfb (xvfb) is not installed, so the pedestal was not drawn with OpenGL";
    const test::InnerRun inner = test::run_self_on_private_display(gl_inside_marker, gl_inside_filter);
    if (inner.output.find(test::no_gl_context) != std::string::npos)
        SKIP_OR_FAIL_BENCH() << "Xvfb gives no OpenGL here (libgl1-mesa-dri missing?):\n" << inner.output;
    EXPECT_TRUE(test::every_inner_test_passed(inner, gl_inside_filter));
}

TEST(ScrolledPictures, StandOnWholePixelsUnderTheSoftwareRenderer)
{
    expect_scrolled_pictures_on_whole_pixels(QSGRendererInterface::Software);
}

TEST(PedestalUnderGlInside, TopShowsItsGradient)
{
    if (!std::getenv(gl_inside_marker))
        GTEST_SKIP() << "runs only on the X server that PedestalTop.ShowsItsGradientAndASmoothRimUnderOpenGl starts";
    if (!test::drawing_with_gl_inside(gl_inside_marker))
        GTEST_SKIP() << test::no_gl_context;
    expect_every_way_fills_the_top(QSGRendererInterface::OpenGL);
}

// On the screen a rim drawn with shapes and one shown as its shared image are both smooth.
TEST(PedestalUnderGlInside, RimIsSmoothOnTheScreen)
{
    if (!std::getenv(gl_inside_marker))
        GTEST_SKIP() << "runs only on the X server that PedestalTop.ShowsItsGradientAndASmoothRimUnderOpenGl starts";
    if (!test::drawing_with_gl_inside(gl_inside_marker))
        GTEST_SKIP() << test::no_gl_context;
    expect_smooth_rims_on_the_screen();
}

// A picture in a list scrolled to a fraction of a pixel stands on a whole pixel under OpenGL too, where it is drawn
// into a texture of its own and shown smoothed.
TEST(PedestalUnderGlInside, ScrolledPicturesStandOnWholePixels)
{
    if (!std::getenv(gl_inside_marker))
        GTEST_SKIP() << "runs only on the X server that PedestalTop.ShowsItsGradientAndASmoothRimUnderOpenGl starts";
    if (!test::drawing_with_gl_inside(gl_inside_marker))
        GTEST_SKIP() << test::no_gl_context;
    expect_scrolled_pictures_on_whole_pixels(QSGRendererInterface::OpenGL);
}

} // namespace
