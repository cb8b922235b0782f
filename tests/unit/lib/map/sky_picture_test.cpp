#include "lib/map/sky_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

constexpr QSize sky_size(60, 40);

// A background as the map's: a rounded box of a gradient, its corners transparent.
QImage rounded_background(QColor from = QColor(10, 80, 40), QColor to = QColor(0, 20, 10))
{
    QImage image(sky_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, sky_size.width(), sky_size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    QPainterPath box;
    box.addRoundedRect(QRectF(QPointF(0, 0), sky_size), 6, 6);
    painter.fillPath(box, gradient);
    return image;
}

// Pixels of `a` and `b` that differ, counted inside and outside `area`.
std::pair<int, int> differing(const QImage& a, const QImage& b, const QRect& area)
{
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                ++(area.contains(x, y) ? inside : outside);
        }
    }
    return {inside, outside};
}

TEST(SkyPicture, StarsDrawnOnItLeaveNoTraceOnceTheirPlacesAreCleared)
{
    const QImage background = rounded_background();
    lib::SkyPicture sky;
    EXPECT_TRUE(sky.set_background(sky_size, background));
    EXPECT_EQ(sky.picture(), background);
    EXPECT_FALSE(sky.set_background(sky_size, background)) << "the same background keeps what is drawn";

    struct Case {
        const char* name;
        std::vector<QRect> stars;
    };
    const std::vector<Case> cases = {
        {"one star", {QRect(10, 10, 5, 3)}},
        {"overlapping stars", {QRect(20, 5, 8, 8), QRect(24, 9, 8, 8)}},
        {"stars past the edges", {QRect(-3, -2, 6, 5), QRect(56, 36, 10, 10)}},
        {"no star", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QPainter painter(&sky.picture());
            for (const QRect& star : c.stars)
                painter.fillRect(star, QColor(255, 255, 240, 200));
        }
        QRect drawn;
        for (const QRect& star : c.stars)
            drawn |= star;
        EXPECT_EQ(differing(sky.picture(), background, drawn).second, 0);
        sky.clear(c.stars);
        EXPECT_EQ(sky.picture(), background);
    }
}

// What a picture over the sky draws keeps the stars out from under it: in a star's place the sky gets its background
// back exactly where that picture has a pixel, and keeps the star everywhere else, whatever the two pictures' sizes,
// wherever a pixel drawn over it stands, and whether the sky and the picture over it are new or were given other
// pixels before.
TEST(SkyPicture, StarsAreKeptOutFromUnderWhatIsDrawnOverThem)
{
    struct Case {
        const char* name;
        QSize over_size;
        QRect over_drawn; // what the picture over the sky draws
        QRect star;
    };
    const std::vector<Case> cases = {
        {"a star crossing what is drawn over it", sky_size, QRect(20, 10, 10, 4), QRect(15, 8, 30, 8)},
        {"a star clear of it", sky_size, QRect(20, 10, 10, 4), QRect(40, 25, 10, 5)},
        {"a star past the edges", sky_size, QRect(0, 0, 8, 8), QRect(-5, -5, 12, 12)},
        {"a picture over the sky smaller than the sky", QSize(30, 20), QRect(25, 15, 10, 10), QRect(10, 10, 40, 20)},
        {"one pixel drawn over, the last of its row and column of eight",
            sky_size,
            QRect(7, 7, 1, 1),
            QRect(0, 0, 20, 20)},
        {"one pixel drawn over, the first of its row and column of eight",
            sky_size,
            QRect(8, 16, 1, 1),
            QRect(5, 13, 10, 10)},
        {"a star over a far corner of the picture over it", sky_size, QRect(0, 0, 60, 40), QRect(50, 33, 20, 20)},
        {"nothing drawn over the sky", sky_size, QRect(), QRect(10, 10, 30, 20)},
    };
    const QImage background = rounded_background();
    const QColor star_colour(255, 255, 240);
    // One sky and one picture over it kept from case to case, as a shown map keeps them from tick to tick.
    lib::SkyPicture kept_sky;
    kept_sky.set_background(sky_size, background);
    QImage kept_over;
    for (const bool kept : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kept ? ", kept" : ", new"));
            lib::SkyPicture new_sky;
            new_sky.set_background(sky_size, background);
            lib::SkyPicture& sky = kept ? kept_sky : new_sky;
            QImage new_over;
            QImage& over = kept ? kept_over : new_over;
            if (over.size() != c.over_size)
                over = QImage(c.over_size, QImage::Format_ARGB32_Premultiplied);
            over.fill(Qt::transparent);
            {
                QPainter painter(&over);
                painter.fillRect(c.over_drawn, QColor(200, 230, 210, 90));
            }
            {
                QPainter painter(&sky.picture());
                painter.fillRect(c.star, star_colour);
            }
            sky.clear_under({c.star}, over);
            for (int y = 0; y < sky_size.height(); ++y) {
                for (int x = 0; x < sky_size.width(); ++x) {
                    const bool under = over.rect().contains(x, y) && over.pixel(x, y) != 0;
                    const bool starred = c.star.contains(x, y) && !under;
                    const QRgb expected = starred ? star_colour.rgba() : background.pixel(x, y);
                    ASSERT_EQ(sky.picture().pixel(x, y), expected) << x << "," << y;
                }
            }
            // The star goes, for the next case.
            sky.clear({c.star});
        }
    }
}

TEST(SkyPicture, ANewBackgroundOrSizeStartsTheWholePictureAgain)
{
    const QImage first = rounded_background();
    const QImage second = rounded_background(QColor(90, 20, 20), QColor(20, 0, 0));
    lib::SkyPicture sky;
    sky.set_background(sky_size, first);
    QPainter(&sky.picture()).fillRect(QRect(5, 5, 10, 10), Qt::white);

    EXPECT_TRUE(sky.set_background(sky_size, second));
    EXPECT_EQ(sky.picture(), second);
    // A background of another size counts as none: the picture is transparent, and nothing is opaque.
    const QSize larger(80, 50);
    EXPECT_TRUE(sky.set_background(larger, second));
    EXPECT_EQ(sky.picture().size(), larger);
    EXPECT_EQ(sky.picture().pixel(40, 25), 0U);
    EXPECT_EQ(sky.opaque_rows().first, sky.opaque_rows().second);
    QPainter(&sky.picture()).fillRect(QRect(5, 5, 10, 10), Qt::white);
    sky.clear({QRect(0, 0, 80, 50)});
    EXPECT_EQ(sky.picture().pixel(8, 8), 0U);
}

TEST(SkyPicture, OnlyTheRowsTheBackgroundCoversWhollyAreOpaque)
{
    struct Case {
        std::string name;
        QImage background;
        bool some_opaque;
        bool all_opaque;
    };
    QImage plain(sky_size, QImage::Format_ARGB32_Premultiplied);
    plain.fill(QColor(10, 80, 40));
    QImage see_through(sky_size, QImage::Format_ARGB32_Premultiplied);
    see_through.fill(QColor(10, 80, 40, 200));
    QImage rgb(sky_size, QImage::Format_RGB32);
    rgb.fill(QColor(10, 80, 40));
    const std::vector<Case> cases = {
        // The rounded corners leave the first and the last rows partly transparent.
        {"rounded corners", rounded_background(), true, false},
        {"opaque throughout", plain, true, true},
        {"another format, opaque", rgb, true, true},
        {"translucent", see_through, false, false},
        {"none", QImage(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::SkyPicture sky;
        sky.set_background(sky_size, c.background);
        const auto [first, end] = sky.opaque_rows();
        EXPECT_EQ(end > first, c.some_opaque);
        EXPECT_EQ(first == 0 && end == sky_size.height(), c.all_opaque);
        if (c.some_opaque) {
            // Every row in the band is wholly opaque, and the rows just outside it are not.
            EXPECT_GE(first, 0);
            EXPECT_LE(end, sky_size.height());
            const auto row_opaque = [&sky](int y) {
                for (int x = 0; x < sky_size.width(); ++x) {
                    if (qAlpha(sky.picture().pixel(x, y)) != 255)
                        return false;
                }
                return true;
            };
            for (int y = first; y < end; ++y)
                EXPECT_TRUE(row_opaque(y)) << y;
            if (first > 0) {
                EXPECT_FALSE(row_opaque(first - 1));
            }
            if (end < sky_size.height()) {
                EXPECT_FALSE(row_opaque(end));
            }
        }
    }
}

} // namespace
