#include "lib/window/top_level_window.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/gl_display_run.h"
#include "support/own_namespace.h"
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
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

// The windows' line drawings (a toolbar icon, a task tile's rounded box and its picture, the Appearance page's map
// preview, a Devices row's picture frame) are drawn with shapes, whose edges the software renderer smooths and a
// graphics API draws stepped unless each pixel is sampled more than once. Under OpenGL they must come out as smooth
// as under the software renderer: the GL case draws them on a private X server (Xvfb), whose GL the graphics library
// draws in software, and holds what the screen shows against the software renderer's picture of the same window.

namespace
{

constexpr const char* gl_inside_marker = "ZORVIK_SMOOTH_DRAWING_GL_INSIDE";
constexpr const char* gl_inside_filter = "SmoothDrawingUnderGlInside.*";
constexpr const char* reference_variable = "ZORVIK_SMOOTH_DRAWING_REFERENCE";

// Each drawing on a plain background of its own, clear of the others.
constexpr const char* scene_qml = R"(
    import QtQuick
    import Zorvik
    Window {
        width: 640
        height: 260
        color: "#ffffff"
        SharesToolbarButton { objectName: "toolbar_button"; x: 10; y: 10; caption: "Cut"; icon: "cut" }
        TaskTile { objectName: "task_tile"; x: 90; y: 10; width: 60; icon: "LAN Troubleshooting"; accent: "#e89a1c" }
        MapBackgroundChoice { objectName: "map_preview_choice"; x: 170; y: 14; width: 120; key: "glow" }
        DeviceRow { objectName: "device_row"; x: 10; y: 90; width: 620 }
    })";

struct Drawing {
    const char* name;
    /// The drawing's part to look at, in the named item's coordinates.
    QRect area;
    /// How many of its pixels may lie off the software renderer's edges: where the two renderers round a curve's
    /// coverage a little apart. Drawn stepped, each of these drawings has several times as many (30, 112, 8 and 28
    /// on this project's machines).
    int most_off;
};

constexpr Drawing drawings[] = {
    {"toolbar_button", {17, 8, 24, 24}, 8},
    {"task_tile", {0, 4, 44, 44}, 40},
    {"map_preview_choice", {8, 6, 28, 20}, 3},
    {"device_row", {0, 0, 160, 140}, 14},
};

/// Shows the scene and gives its picture once drawn: what the screen shows (`from_screen`), or the window's own
/// rendering. Null when it could not be shown; `parts` keep the window for its items' places.
QImage show_scene(std::unique_ptr<lib::TopLevelWindowParts>& parts, bool from_screen, std::string& error)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("SmoothScene.qml"));
    {
        QFile out(file);
        if (!folder.isValid() || !out.open(QIODevice::WriteOnly)) {
            error = "the scene could not be written";
            return {};
        }
        out.write(scene_qml);
    }
    QString failure;
    auto made = lib::create_top_level_window(lib::own_window_engine(),
        {QUrl::fromLocalFile(file).toString(), QString(), QStringLiteral("smooth drawing scene")},
        &failure);
    if (!made) {
        error = failure.toStdString();
        return {};
    }
    parts = std::make_unique<lib::TopLevelWindowParts>(std::move(*made));
    QQuickWindow* window = parts->root.get();
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] {
        ++frames;
    });
    window->show();
    // The drawings learn the window's renderer once it is there, and draw a frame after that.
    if (!test::wait_until([&] {
            return frames > 0 && window->isSceneGraphInitialized();
        })) {
        error = "the scene drew no frame";
        return {};
    }
    QCoreApplication::processEvents();
    const int drawn_before = frames;
    window->update();
    if (!test::wait_until([&] {
            return frames > drawn_before;
        })) {
        error = "the scene drew no second frame";
        return {};
    }
    if (!from_screen)
        return window->grabWindow().convertToFormat(QImage::Format_RGB32);
    // What the screen shows, once the window is on it whole: the toolbar button's face is there.
    QImage shown;
    const QQuickItem* button =
        test::QmlHarness::find_item(window->contentItem(), QString::fromLatin1(drawings[0].name));
    const QPoint face = button ? button->mapToScene(QPointF(4, 30)).toPoint() : QPoint();
    const QRgb reference = window->grabWindow().convertToFormat(QImage::Format_RGB32).pixel(face);
    if (!test::wait_until([&] {
            shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            return shown.width() >= window->width() && shown.height() >= window->height()
                && shown.pixel(face) == reference;
        })) {
        error = "the scene never showed on the screen";
        return {};
    }
    return shown.copy(0, 0, window->width(), window->height());
}

/// How many pixels of `area` differ from the smooth picture by more than a stepped edge may: a stepped edge puts
/// each of its pixels wholly in or out of the line, where a smooth one mixes the two by how much the line covers.
int pixels_off_the_smooth_edge(const QImage& drawn, const QImage& smooth, QRect area)
{
    int off = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor a = QColor::fromRgb(drawn.pixel(x, y));
            const QColor b = QColor::fromRgb(smooth.pixel(x, y));
            const int difference =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            if (difference > 64)
                ++off;
        }
    }
    return off;
}

TEST(SmoothDrawing, LinesAreAsSmoothUnderOpenGlAsUnderTheSoftwareRenderer)
{
    if (std::getenv(gl_inside_marker))
        GTEST_SKIP() << "this is the inner run";
    if (!test::private_display_possible())
        SKIP_OR_FAIL_BENCH() << "Xvfb (xvfb) is not installed, so nothing was drawn with OpenGL";
    // The software renderer's picture, which the inner run holds the screen's against.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString reference_file = folder.filePath(QStringLiteral("software.png"));
    {
        std::unique_ptr<lib::TopLevelWindowParts> parts;
        std::string error;
        const QImage smooth = show_scene(parts, false, error);
        ASSERT_FALSE(smooth.isNull()) << error;
        ASSERT_EQ(parts->root->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        ASSERT_TRUE(smooth.save(reference_file));
        parts->root->hide();
    }
    QProcessEnvironment reference;
    reference.insert(QString::fromLatin1(reference_variable), reference_file);
    const test::InnerRun inner = test::run_self_on_private_display(gl_inside_marker, gl_inside_filter, reference);
    if (inner.output.find(test::no_gl_context) != std::string::npos)
        SKIP_OR_FAIL_BENCH() << "Xvfb gives no OpenGL here (libgl1-mesa-dri missing?):\n" << inner.output;
    EXPECT_TRUE(test::every_inner_test_passed(inner, gl_inside_filter));
}

TEST(SmoothDrawingUnderGlInside, EachDrawingMatchesTheSoftwareRenderersEdges)
{
    if (!std::getenv(gl_inside_marker))
        GTEST_SKIP() << "runs only on the X server that the outer case starts";
    if (!test::drawing_with_gl_inside(gl_inside_marker))
        GTEST_SKIP() << test::no_gl_context;
    const QImage smooth(QString::fromLocal8Bit(qgetenv(reference_variable)));
    ASSERT_FALSE(smooth.isNull()) << "no picture from the software renderer";
    std::unique_ptr<lib::TopLevelWindowParts> parts;
    std::string error;
    const QImage shown = show_scene(parts, true, error);
    ASSERT_FALSE(shown.isNull()) << error;
    ASSERT_EQ(parts->root->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    ASSERT_EQ(shown.size(), smooth.size());
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        const QQuickItem* item =
            test::QmlHarness::find_item(parts->root->contentItem(), QString::fromLatin1(drawing.name));
        ASSERT_NE(item, nullptr);
        const QRect area = QRect(item->mapToScene(QPointF(drawing.area.topLeft())).toPoint(), drawing.area.size());
        const int off = pixels_off_the_smooth_edge(shown, smooth, area);
        std::printf("%s: %d pixels off the smooth edge\n", drawing.name, off);
        EXPECT_LE(off, drawing.most_off) << "its edges are stepped";
    }
    parts->root->hide();
}

} // namespace
