#include "lib/map/stroke_painter.h"

#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace
{

struct Line {
    QPolygonF points;
    QPen pen;
};

QPen pen_of(const QColor& colour,
    double width,
    Qt::PenCapStyle cap = Qt::FlatCap,
    Qt::PenJoinStyle join = Qt::MiterJoin)
{
    QPen pen(colour);
    pen.setWidthF(width);
    pen.setCapStyle(cap);
    pen.setJoinStyle(join);
    pen.setMiterLimit(4);
    return pen;
}

QImage empty_image(QSize size, double ratio)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// The lines as a plain QPainter strokes them, one path each.
QImage painted(const std::vector<Line>& lines, QSize size, double ratio, const QTransform& transform)
{
    QImage image = empty_image(size, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setTransform(transform);
    for (const Line& line : lines) {
        QPainterPath path(line.points.first());
        for (qsizetype k = 1; k < line.points.size(); ++k)
            path.lineTo(line.points[k]);
        painter.setPen(line.pen);
        painter.drawPath(path);
    }
    return image;
}

QImage stroked(const std::vector<Line>& lines, QSize size, double ratio, const QTransform& transform)
{
    QImage image = empty_image(size, ratio);
    lib::StrokePainter painter(image);
    painter.set_transform(transform);
    for (const Line& line : lines)
        painter.stroke(line.points, line.pen);
    return image;
}

// A map's links: from the centre to devices all round it, some bent at a shared corner, each drawn as a translucent
// shadow, an opaque body and a highlight, layer by layer.
std::vector<Line> map_links(const QColor& body, const QColor& highlight)
{
    std::vector<Line> lines;
    const Line shapes[] = {{{}, pen_of(QColor(0, 0, 0, 0x66), 7)}, {{}, pen_of(body, 6)}, {{}, pen_of(highlight, 2)}};
    const double offsets[] = {4, 0, -1};
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 1; i < 120; ++i) {
            const double angle = i * 0.7;
            const double ring = 60 + 9 * (i % 10);
            QPolygonF points{QPointF(200, 150 + offsets[layer])};
            if (i % 4 == 0)
                points << QPointF(160, 100 + offsets[layer]);
            points << QPointF(200 + ring * std::cos(angle), 150 + ring * std::sin(angle) + offsets[layer]);
            lines.push_back({points, shapes[layer].pen});
        }
    }
    return lines;
}

// Lines in random places, colours, widths, caps and joins, many reaching past the edges.
std::vector<Line> random_lines()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-60, 460);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_real_distribution<double> width(0.5, 24);
    const Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::SquareCap, Qt::RoundCap};
    const Qt::PenJoinStyle joins[] = {Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin, Qt::SvgMiterJoin};
    std::vector<Line> lines;
    for (int i = 0; i < 300; ++i) {
        QPolygonF points;
        for (int k = 0; k < 2 + i % 4; ++k)
            points << QPointF(place(random), place(random) * 0.75);
        const QColor colour(channel(random), channel(random), channel(random), i % 3 == 0 ? 255 : channel(random));
        lines.push_back({points, pen_of(colour, width(random), caps[i % 3], joins[i % 4])});
    }
    return lines;
}

TEST(StrokePainter, DrawsEveryPixelAsAPlainPainterDoes)
{
    struct Case {
        const char* name;
        std::vector<Line> lines;
        double ratio;
        QTransform transform;
    };
    std::vector<Line> sharp;
    for (int i = 0; i < 40; ++i) {
        // Corners from nearly straight to nearly turning back, the mitre cut off at its limit or not.
        const double turn = 0.05 + i * 0.075;
        sharp.push_back({QPolygonF{QPointF(20 + i * 9, 280),
                             QPointF(20 + i * 9, 150),
                             QPointF(20 + i * 9 + 120 * std::sin(turn), 150 + 120 * std::cos(turn))},
            pen_of(QColor(30, 60, 200, 0x66), 7)});
    }
    std::vector<Line> edges;
    for (const QPolygonF& points : {QPolygonF{QPointF(-50, -20), QPointF(450, 320)},
             QPolygonF{QPointF(200, 150), QPointF(-30, 140), QPointF(200, 400)},
             QPolygonF{QPointF(399.5, 0), QPointF(399.5, 300)},
             QPolygonF{QPointF(0.25, 299.5), QPointF(400, 299.5)}})
        edges.push_back({points, pen_of(QColor(0, 0, 0, 0x66), 9, Qt::SquareCap)});
    std::vector<Line> faint;
    for (int alpha : {1, 2, 3, 128, 254}) {
        faint.push_back(
            {QPolygonF{QPointF(10, 10 + alpha), QPointF(390, 290 - alpha)}, pen_of(QColor(255, 0, 0, alpha), 7)});
        faint.push_back(
            {QPolygonF{QPointF(10, 290 - alpha), QPointF(390, 10 + alpha)}, pen_of(QColor(0, 0, 255, alpha), 5)});
    }
    std::vector<Line> cosmetic = map_links(QColor(60, 180, 90), QColor(190, 240, 120));
    for (Line& line : cosmetic)
        line.pen.setCosmetic(true);

    const std::vector<Case> cases = {
        {"the map's links, overlapping shadows darkening each other",
            map_links(QColor(60, 180, 90), QColor(190, 240, 120)),
            1,
            {}},
        {"translucent bodies and highlights", map_links(QColor(60, 180, 90, 200), QColor(190, 240, 120, 90)), 1, {}},
        {"sharp corners mitred up to their limit", sharp, 1, {}},
        {"lines reaching past the edges", edges, 1, {}},
        {"nearly transparent colours", faint, 1, {}},
        {"random lines, caps and joins", random_lines(), 1, {}},
        {"two pixels to a unit, moved down",
            map_links(QColor(60, 180, 90), QColor(190, 240, 120)),
            2,
            QTransform::fromTranslate(0, 4)},
        {"a turned and stretched transform", random_lines(), 1.5, QTransform().rotate(20).scale(1.3, 0.8)},
        {"cosmetic pens", cosmetic, 1, {}},
    };
    const QSize size(400, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QSize pixels = size * c.ratio;
        const QImage expected = painted(c.lines, pixels, c.ratio, c.transform);
        const QImage drawn = stroked(c.lines, pixels, c.ratio, c.transform);
        ASSERT_EQ(drawn.size(), expected.size());
        ASSERT_NE(expected, empty_image(pixels, c.ratio)) << "something is drawn";
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x)
                differing += expected.pixel(x, y) != drawn.pixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
