#include "core/looks/themed_colour.h"
#include "support/bench_skip.h"
#include "support/own_namespace.h"
#include "support/picture_probe.h"
#include "support/program_run.h"
#include "support/qml_harness.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// The pedestal's top is filled with its light-to-dark gradient under every renderer a desktop may give the program:
// the software renderer that the other window tests use, and OpenGL, which an ordinary desktop uses. The GL case runs
// this program again on a private X server (Xvfb), whose GL the graphics library draws in software.

namespace
{

constexpr const char* gl_inside_marker = "ZORVIK_PEDESTAL_GL_INSIDE";
constexpr const char* gl_inside_filter = "PedestalUnderGlInside.*";
constexpr const char* no_gl_context = "no GL context can be made here";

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

TEST(PedestalTop, ShowsItsGradientUnderTheSoftwareRenderer)
{
    expect_every_way_fills_the_top(QSGRendererInterface::Software);
}

TEST(PedestalTop, ShowsItsGradientUnderOpenGl)
{
    if (std::getenv(gl_inside_marker))
        GTEST_SKIP() << "this is the inner run";
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
        SKIP_OR_FAIL_BENCH() << "Xvfb (xvfb) is not installed, so the pedestal was not drawn with OpenGL";
    // The X server goes with the inner run, whatever its end.
    const std::string script =
        "f=$(mktemp); Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>\"$f\" 2>/dev/null & x=$!; i=0; "
        "while [ ! -s \"$f\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done; "
        "export DISPLAY=\":$(cat \"$f\")\"; \"$0\" \"$@\"; r=$?; kill $x; wait $x 2>/dev/null; rm -f \"$f\"; exit $r";
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(gl_inside_marker), QStringLiteral("1"));
    environment.insert(QStringLiteral("ZORVIK_TEST_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    const auto result = test::run_program("/bin/sh",
        {"-c",
            script,
            std::filesystem::read_symlink("/proc/self/exe").string(),
            std::string("--gtest_filter=") + gl_inside_filter},
        environment,
        3 * test::hang_limit_ms);
    const test::InnerRun inner{result.finished, result.exit_code, result.out + result.err};
    if (inner.output.find(no_gl_context) != std::string::npos)
        SKIP_OR_FAIL_BENCH() << "Xvfb gives no OpenGL here (libgl1-mesa-dri missing?):\n" << inner.output;
    EXPECT_TRUE(test::every_inner_test_passed(inner, gl_inside_filter));
}

// Runs only in the program that PedestalTop.ShowsItsGradientUnderOpenGl starts on its X server, before any Qt Quick
// window was made: the renderer is chosen once, for the first one.
TEST(PedestalUnderGlInside, TopShowsItsGradient)
{
    if (!std::getenv(gl_inside_marker))
        GTEST_SKIP() << "runs only on the X server that PedestalTop.ShowsItsGradientUnderOpenGl starts";
    // The test program asks every window for the software renderer; this one wants a desktop's default.
    qunsetenv("QT_QUICK_BACKEND");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QOpenGLContext context;
    if (!context.create())
        GTEST_SKIP() << no_gl_context;
    expect_every_way_fills_the_top(QSGRendererInterface::OpenGL);
}

} // namespace
