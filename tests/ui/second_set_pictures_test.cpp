#include "support/picture_probe.h"
#include "support/qml_harness.h"

#include <QAccessible>
#include <QColor>
#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace
{

struct Probe {
    QPoint at;
    QColor colour; // with its alpha where the picture is see-through there
    int tolerance = 3;
};

struct KindCase {
    const char* component;
    QRectF span; // what the items' rectangles cover, in the 110 x 84 box
    std::vector<Probe> probes;
};

// A see-through colour laid over an opaque one, as the renderer blends them.
QColor over(const QColor& top, const QColor& under)
{
    const double a = top.alphaF();
    const auto mix = [a](int t, int u) {
        return static_cast<int>(std::lround(t * a + u * (1 - a)));
    };
    return QColor(mix(top.red(), under.red()), mix(top.green(), under.green()), mix(top.blue(), under.blue()));
}

QImage render_alone(test::QmlHarness& harness, const QByteArray& body, QString* error)
{
    return test::render_on_transparent(harness, "import QtQuick\nimport Zorvik\n" + body, error);
}

void expect_colour(const QImage& image, const Probe& probe)
{
    const QColor seen = QColor::fromRgba(image.pixel(probe.at));
    SCOPED_TRACE(testing::Message() << "at (" << probe.at.x() << ", " << probe.at.y() << ") seen "
                                    << seen.name(QColor::HexArgb).toStdString() << ", wanted "
                                    << probe.colour.name(QColor::HexArgb).toStdString());
    EXPECT_NEAR(seen.alpha(), probe.colour.alpha(), probe.tolerance);
    EXPECT_NEAR(seen.red(), probe.colour.red(), probe.tolerance);
    EXPECT_NEAR(seen.green(), probe.colour.green(), probe.tolerance);
    EXPECT_NEAR(seen.blue(), probe.colour.blue(), probe.tolerance);
}

// Stroked outlines may sit a fraction of a pixel off, and edges are anti-aliased: one pixel either way.
void expect_span(const QRect& bounds, const QRectF& span)
{
    EXPECT_NEAR(bounds.left(), std::floor(span.left()), 1);
    EXPECT_NEAR(bounds.top(), std::floor(span.top()), 1);
    EXPECT_NEAR(bounds.right() + 1, std::ceil(span.right()), 1);
    EXPECT_NEAR(bounds.bottom() + 1, std::ceil(span.bottom()), 1);
}

QRectF span(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

TEST(SecondSetPictures, EachKindDrawsInsideItsSpanWithItsColours)
{
    const QColor light("#3be07a");
    const std::vector<KindCase> cases = {
        {"NasPicture",
            span(30, 3, 82.8, 58),
            {{{31, 30}, QColor("#2a343d")},
                {{60, 5}, QColor("#6f7b86")},
                {{80, 30}, QColor("#0b1014")},
                {{37, 30}, QColor("#151b21")},
                {{36, 49}, light}}},
        {"ServerPicture",
            span(16, 13, 87, 56),
            {{{40, 53}, QColor("#2f3a44")},
                {{22, 23}, light},
                {{83, 32}, QColor("#0b1014")},
                {{60, 14}, QColor("#6f7b86")},
                {{63, 50}, QColor("#151b21")}}},
        {"MediaPcPicture",
            span(12, 33, 94.6, 53),
            {{{30, 50}, QColor("#2a343d")},
                {{43, 46}, QColor("#55e08a")},
                {{20, 46}, light},
                {{60, 34}, QColor("#85919d")},
                {{90, 44}, QColor("#10161b")}}},
        {"NestHubPicture",
            span(22, 5.5, 86.5, 61),
            {{{30, 14}, QColor("#ffd48a")},
                {{31, 25}, QColor("#f08c6a")},
                {{40, 38}, over(QColor("#bb2f3470"), QColor("#5e6fd0"))},
                {{62, 18}, QColor("#fff4cf")},
                {{50, 55}, QColor("#c9d0cc")},
                {{24, 30}, QColor("#e2e6e4")}}},
        {"EchoShowPicture",
            span(18, 3.5, 88.5, 61),
            {{{25, 40}, QColor("#1d49b8")},
                {{25, 20}, over(QColor("#555aa6ff"), QColor("#1d49b8"))},
                {{50, 7}, QColor("#56636f")},
                {{40, 58}, QColor("#3a444e")}}},
        {"NestPicture",
            span(28, 22, 82, 60),
            {{{60, 45}, QColor("#dde2df")},
                {{55, 55}, QColor("#c3cac6")},
                {{55, 25}, QColor("#f7f9f8")},
                {{43, 30}, QColor("#4285f4")},
                {{64, 30}, QColor("#34a853")}}},
        {"SpeakerPicture",
            span(36, 10, 74, 60),
            {{{70, 35}, QColor("#232b33")},
                {{55, 10}, QColor("#3fb4ff"), 6},
                {{55, 17}, QColor("#151b21")},
                {{43, 26}, over(QColor("#1cffffff"), over(QColor("#16ffffff"), QColor("#232b33")))}}},
        {"ScannerPicture",
            span(11, 12, 89.6, 56),
            {{{60, 54}, QColor("#b8c2ca")},
                {{18, 51}, light},
                {{50, 44}, QColor("#2a7096")},
                {{30, 20}, QColor("#f1f4f6")},
                {{55, 25}, QColor("#dde3e8")}}},
        {"AirconPicture",
            span(10, 4, 95.2, 49),
            {{{30, 27}, QColor("#dfe5ea")},
                {{76, 14}, QColor("#5ac8ff")},
                {{25, 37}, QColor("#aa8fd6f0")},
                {{50, 5}, QColor("#ffffff")},
                {{92, 20}, QColor("#a5b0b9")}}},
        {"HeaterPicture",
            span(29, 2.5, 81.1, 61),
            {{{36, 40}, QColor("#2a1d17")},
                {{39, 45}, QColor("#ff7a2a")},
                {{39, 30}, QColor("#ffc86a")},
                {{39, 15}, QColor("#ff9a3c")},
                {{40, 59}, QColor("#5b6770")},
                {{31, 45}, QColor("#c3ccd3")}}},
        {"PlugPicture",
            span(31, 12, 78, 53),
            {{{35, 40}, QColor("#eef1f4")},
                {{43, 30}, QColor("#2a343d")},
                {{49, 44}, light},
                {{46, 45}, QColor("#cfd6db")}}},
        {"TvPicture",
            span(13, 3.5, 93.5, 58),
            {{{20, 38}, QColor("#1b4fa6")},
                {{30, 36}, over(QColor("#30ffffff"), QColor("#1b4fa6"))},
                {{20, 12}, over(QColor("#555aa6ff"), QColor("#1b4fa6"))},
                {{50, 51}, QColor("#eef2f5"), 12},
                {{40, 57}, QColor("#c3ccd4")},
                {{50, 4}, QColor("#59656f")},
                {{91, 30}, QColor("#0a0e11")}}},
        {"RadioPicture",
            span(20, 4.5, 90, 65),
            {{{52, 50}, QColor("#7a4b2a")},
                {{30, 38}, QColor("#2b2118")},
                {{63, 48}, QColor("#5c6a75")},
                {{60, 33}, QColor("#5de39a")},
                {{61, 53}, QColor("#d9dde0")},
                {{78, 6}, QColor("#c3ccd4")},
                {{28, 63}, QColor("#3a2514")},
                {{62, 15}, QColor("#8f9ba5")}}},
        {"CameraPicture",
            span(24, 5, 81.2, 60),
            {{{32, 27}, QColor("#10161b")},
                {{52, 35}, QColor("#18407f")},
                {{63, 18}, light},
                {{27, 30}, QColor("#d3dae0")},
                {{40, 58}, QColor("#c3ccd4")},
                {{80, 25}, QColor("#8f9ba5")}}},
        {"RepeaterPicture",
            span(35, 9.25, 76.2, 54),
            {{{45, 50}, QColor("#eef1f4")},
                {{56, 45}, QColor("#ffb13c")},
                {{42, 45}, light},
                {{50, 36}, QColor("#b8c2ca")},
                {{53, 15}, QColor("#2f8f5b")}}},
        {"DoorbellPicture",
            span(39, 3.5, 70.5, 58),
            {{{41, 30}, QColor("#2a343d")},
                {{54, 45}, QColor("#9ad6ff")},
                {{52, 36}, QColor("#3b4752")},
                {{52, 21}, QColor("#18407f")}}},
        {"OtherDevicePicture",
            span(26, 17, 83, 52),
            {{{35, 43}, light},
                {{50, 48}, QColor("#c3ccd3")},
                {{60, 18}, QColor("#eef2f5")},
                {{80, 35}, QColor("#8f9ba5")}}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.component);
        test::QmlHarness harness;
        QString error;
        const QImage image = render_alone(harness, QByteArray(c.component) + " {}", &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(image.size(), QSize(110, 84));
        expect_span(test::drawn_bounds(image), c.span);
        for (const Probe& probe : c.probes)
            expect_colour(image, probe);
    }
}

// Layers thinner than their shading strip have a negative height: they must leave no trace, or the tv's plate
// would show grey shading bands at its right end and under its front face.
TEST(SecondSetPictures, LayersWithoutHeightDrawNothing)
{
    test::QmlHarness harness;
    QString error;
    const QImage image = render_alone(harness, "TvPicture {}", &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    // The bands would lie under the front face (below y 58) and at the plate's right end, where only the upper
    // layers reach, and no further than y 55 there.
    const QRect under_front(30, 58, 50, 3);
    const QRect right_end(73, 55, 6, 3);
    for (const QRect& area : {under_front, right_end}) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                SCOPED_TRACE(testing::Message() << "at (" << x << ", " << y << ")");
                EXPECT_EQ(qAlpha(image.pixel(x, y)), 0);
            }
        }
    }
}

// The white pixels whose centres lie inside a shape, away from its white outline: the rectangle that holds them.
QRect white_mark(const QImage& image, const std::function<bool(QPointF)>& inside)
{
    QRect mark;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inside(QPointF(x + 0.5, y + 0.5)))
                continue;
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() == 255 && std::min({c.red(), c.green(), c.blue()}) > 180)
                mark |= QRect(x, y, 1, 1);
        }
    }
    return mark;
}

std::vector<QQuickItem*> texts_under(QQuickItem* item)
{
    std::vector<QQuickItem*> found;
    if (item->inherits("QQuickText"))
        found.push_back(item);
    for (QQuickItem* child : item->childItems()) {
        const auto more = texts_under(child);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

void expect_read_out_as(QQuickItem* text, const QString& name)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), name);
}

TEST(SecondSetPictures, WarningBadgeIsARedTriangleWithAWhiteMark)
{
    test::QmlHarness harness;
    QString error;
    const QImage image = render_alone(harness,
        R"(Item {
            width: 110; height: 84
            WarningBadgePicture { objectName: "badge" }
        })",
        &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    QQuickItem* badge = harness.find_item(QStringLiteral("badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(test::QmlHarness::scene_geometry(badge), QRectF(6, 0, 26, 24));
    expect_span(test::drawn_bounds(image), QRectF(6, 0, 26, 24));
    for (const QPoint at : {QPoint(12, 20), QPoint(26, 20), QPoint(21, 12)})
        expect_colour(image, {at, QColor("#e02424")});
    // The "!" stands on the apex line x = 19 of the widget box: a narrow white bar in the triangle's middle.
    const QRect mark = white_mark(image, [](QPointF at) {
        const double below_apex = at.y() - 1;
        return at.y() < 21 && std::abs(at.x() - 19) < below_apex * 12 / 22 - 2.5;
    });
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_LE(mark.width(), 4);
    EXPECT_GE(mark.height(), 7);
    EXPECT_NEAR(mark.center().x() + 0.5, 19, 1);

    const auto texts = texts_under(badge);
    ASSERT_EQ(texts.size(), 1u);
    expect_read_out_as(texts.front(), QStringLiteral("!"));
    EXPECT_NEAR(test::QmlHarness::scene_geometry(texts.front()).center().x(), 19, 0.01);
}

TEST(SecondSetPictures, TrustBadgeFollowsTrustedInTheSameInstance)
{
    struct Case {
        const char* name;
        bool trusted;
        QColor disc;
        QString sign;
        int min_mark_width;
        int max_mark_width;
    };
    const Case cases[] = {
        {"not trusted: orange with !", false, QColor("#e08a1e"), QStringLiteral("!"), 1, 4},
        {"trusted: green with a tick", true, QColor("#2fa84f"), QStringLiteral("✓"), 6, 14},
        {"trust taken back: orange with ! again", false, QColor("#e08a1e"), QStringLiteral("!"), 1, 4},
    };
    test::QmlHarness harness;
    QString error;
    ASSERT_TRUE(harness.load_text(R"(
        import QtQuick
        import Zorvik
        Item {
            width: 110; height: 84
            property bool trusted: false
            TrustBadgePicture { objectName: "badge"; trusted: parent.trusted }
        })",
        {},
        &error))
        << error.toStdString();
    QQuickItem* const badge = harness.find_item(QStringLiteral("badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(test::QmlHarness::scene_geometry(badge), QRectF(86, 2, 20, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(harness.set_property("trusted", c.trusted));
        ASSERT_EQ(harness.find_item(QStringLiteral("badge")), badge);
        const QImage image = harness.grab();
        ASSERT_FALSE(image.isNull());
        for (const QPoint at : {QPoint(96, 4), QPoint(89, 12), QPoint(96, 19)})
            expect_colour(image, {at, c.disc});
        const QRect mark = white_mark(image, [](QPointF at) {
            return std::hypot(at.x() - 96, at.y() - 12) < 7.5;
        });
        ASSERT_FALSE(mark.isEmpty());
        EXPECT_GE(mark.width(), c.min_mark_width);
        EXPECT_LE(mark.width(), c.max_mark_width);
        EXPECT_NEAR(mark.center().x() + 0.5, 96, 1.5);

        const auto texts = texts_under(badge);
        ASSERT_EQ(texts.size(), 1u);
        expect_read_out_as(texts.front(), c.sign);
        const QRectF text_box = test::QmlHarness::scene_geometry(texts.front());
        EXPECT_NEAR(text_box.center().x(), 96, 0.01);
        EXPECT_NEAR(text_box.center().y(), 12, 0.01);
    }
}

TEST(SecondSetPictures, TrustBadgeDrawsOnlyItsDisc)
{
    test::QmlHarness harness;
    QString error;
    const QImage image = render_alone(harness, "Item { width: 110; height: 84; TrustBadgePicture {} }", &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    expect_span(test::drawn_bounds(image), QRectF(86, 2, 20, 20));
    // The rim is white, one pixel inside the outline.
    expect_colour(image, {{96, 2}, QColor("#ffffff"), 40});
}

TEST(SecondSetPictures, EchoShowClockReadsTenPastNine)
{
    test::QmlHarness harness;
    QString error;
    const QImage image = render_alone(harness, "EchoShowPicture { objectName: \"picture\" }", &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    QQuickItem* picture = harness.find_item(QStringLiteral("picture"));
    ASSERT_NE(picture, nullptr);
    const auto texts = texts_under(picture);
    ASSERT_EQ(texts.size(), 1u);
    expect_read_out_as(texts.front(), QStringLiteral("10:09"));
    // The time is drawn in white across the middle of the screen, above the bar at y 33.5.
    const QRect mark = white_mark(image, [](QPointF at) {
        return QRectF(21, 9, 60, 24).contains(at);
    });
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_NEAR(mark.center().x() + 0.5, 51, 2);
    EXPECT_GE(mark.width(), 25);
    EXPECT_LT(mark.bottom(), 33);
}

} // namespace
