#include "lib/looks/look_choices.h"
#include "lib/rows/short_device_row.h"
#include "lib/settings/settings_handlers.h"
#include "lib/shares_window/shares_window.h"
#include "lib/window/page.h"
#include "tasks_page_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include <gtest/gtest.h>

// Every page draws under the software renderer, which these tests use and which a machine without OpenGL or a remote
// desktop gets (QT_QUICK_BACKEND=software): no item leans on a shader effect or a masked layer, which that renderer
// leaves undrawn, and each page's area shows its content rather than one plain colour.

namespace
{

using ui_test::find_item;
using ui_test::scene_rect;

/// The distinct colours within `area` of a picture, counted up to `enough`.
int colours_in(const QImage& picture, const QRect& area, int enough = 16)
{
    QSet<QRgb> seen;
    const QRect within = area.intersected(picture.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            seen.insert(picture.pixel(x, y));
            if (seen.size() >= enough)
                return enough;
        }
    }
    return static_cast<int>(seen.size());
}

/// The items below `from` (itself included) that the software renderer cannot draw: shader effects, and layers
/// drawn through an effect. Each by its objectName, or its type where it has none.
QStringList undrawable_below(QQuickItem* from)
{
    QStringList found;
    if (!from)
        return found;
    const auto name = [from] {
        return from->objectName().isEmpty() ? QString::fromLatin1(from->metaObject()->className()) : from->objectName();
    };
    if (from->inherits("QQuickShaderEffect"))
        found.append(name());
    if (const QObject* layer = from->property("layer").value<QObject*>()) {
        if (layer->property("enabled").toBool() && layer->property("effect").value<QObject*>() != nullptr)
            found.append(name() + QStringLiteral(" (layer effect)"));
    }
    for (QQuickItem* child : from->childItems())
        found.append(undrawable_below(child));
    return found;
}

/// Runs the event loop until `done` holds, within a deadline generous for a loaded machine.
template <class Condition>
bool wait_long(Condition done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000)
        QTest::qWait(10);
    return done();
}

void keep_shot(const QImage& picture, const QString& name)
{
    if (const char* shots = std::getenv("ZORVIK_SHOTS_DIR"))
        picture.save(QDir(QString::fromLocal8Bit(shots)).filePath(name + QStringLiteral(".png")));
}

QString file_name_of(QString title)
{
    title.replace(QLatin1Char('&'), QLatin1Char('-'));
    return title.replace(QLatin1Char(' '), QLatin1Char('-')).toLower();
}

/// The pixels within `area` where two pictures of one size differ.
int differing_pixels(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    const QRect within = area.intersected(a.rect()).intersected(b.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

/// The window as drawn once a frame changes nothing more: a frame may ask for one more to finish what it drew.
QImage settled_picture(QQuickWindow* window)
{
    QImage last = window->grabWindow();
    for (int frame = 0; frame < 20; ++frame) {
        QCoreApplication::processEvents();
        QImage next = window->grabWindow();
        if (next == last)
            return next;
        last = std::move(next);
    }
    return last;
}

class SoftwareRendererPages : public ui_test::TasksPageTest
{
protected:
    void SetUp() override
    {
        TasksPageTest::SetUp();
        ASSERT_EQ(window->window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        window->on_help_document_opened([this](const QString& id) {
            lib::open_help_document(*window, id);
        });
    }

    [[nodiscard]] double reveal() const
    {
        const QQuickItem* tasks = page();
        return tasks ? tasks->property("frame_reveal").toDouble() : -1;
    }

    /// Opens a task page and waits until the frame has slid in whole.
    void open_task(const QString& title)
    {
        open_by_title(title);
        ASSERT_TRUE(wait_long([&] {
            return reveal() == 1;
        }));
        QCoreApplication::processEvents();
    }
};

TEST_F(SoftwareRendererPages, EveryTaskPageDrawsItsContent)
{
    QQuickItem* frame = item("task_frame");
    ASSERT_NE(frame, nullptr);
    const QStringList titles = frame->property("served_titles").toStringList();
    ASSERT_GE(titles.size(), 16);
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        open_task(title);
        EXPECT_EQ(undrawable_below(page()), QStringList());
        const QImage picture = window->window()->grabWindow();
        ASSERT_FALSE(picture.isNull());
        keep_shot(picture, QStringLiteral("software-task-") + file_name_of(title));
        const QRect panel = scene_rect(item("frame_panel")).toRect();
        // The green header with its title, and below it the page: both drawn, not the page's plain background.
        EXPECT_GE(colours_in(picture, QRect(panel.left() + 8, panel.top() + 8, panel.width() - 16, 40)), 3);
        EXPECT_GE(colours_in(picture, panel.adjusted(8, 64, -8, -8)), 3);
        // The page keeps its rounded corners: the corner pixels are the window's, not the page's fill.
        const QColor page_fill = colour_of("tasks_background");
        for (const QPoint corner : {panel.topLeft(), panel.topRight(), panel.bottomLeft(), panel.bottomRight()}) {
            EXPECT_NE(QColor(picture.pixel(corner)), page_fill) << corner.x() << "," << corner.y();
        }
        EXPECT_EQ(QColor(picture.pixel(panel.bottomLeft() + QPoint(6, -6))), page_fill);
    }
}

TEST_F(SoftwareRendererPages, EveryMainPageDrawsItsContent)
{
    const lib::Page pages[] = {lib::Page::Tasks,
        lib::Page::Map,
        lib::Page::Shares,
        lib::Page::Status,
        lib::Page::Guide,
        lib::Page::Link,
        lib::Page::Devices};
    for (const lib::Page shown : pages) {
        SCOPED_TRACE(static_cast<int>(shown));
        window->set_main_page(lib::page_number(shown));
        QCoreApplication::processEvents();
        QQuickItem* host = item("page_host");
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(undrawable_below(host), QStringList());
        const QImage picture = window->window()->grabWindow();
        ASSERT_FALSE(picture.isNull());
        keep_shot(picture, QStringLiteral("software-main-%1").arg(lib::page_number(shown)));
        EXPECT_GE(colours_in(picture, scene_rect(host).toRect().adjusted(8, 8, -8, -8)), 3);
    }
}

// The two places that cut their content to rounded corners: the button style samples of Appearance and an open help
// document's box.
TEST_F(SoftwareRendererPages, StyleSamplesAndHelpTextDraw)
{
    // Tall enough for the whole page to show without scrolling.
    resize(1000, 1800);
    open_task(QStringLiteral("Appearance"));
    const QImage appearance = window->window()->grabWindow();
    keep_shot(appearance, QStringLiteral("software-appearance-tall"));
    int strips = 0;
    for (int i = 0; i < 16; ++i) {
        QQuickItem* tile = find(QStringLiteral("%1_button_style_choice_%2")
                                    .arg(i < 8 ? QStringLiteral("main") : QStringLiteral("shares"))
                                    .arg(i % 8));
        if (!tile)
            continue;
        QQuickItem* strip = find_item(tile, QStringLiteral("style_strip"));
        if (!strip || !strip->isVisible())
            continue;
        SCOPED_TRACE(tile->objectName().toStdString());
        ++strips;
        const QRect area = scene_rect(strip).toRect();
        ASSERT_TRUE(appearance.rect().contains(area));
        // Four stripes, each a gradient: many colours, none of them missing.
        EXPECT_GE(colours_in(appearance, area.adjusted(1, 1, -1, -1)), 8);
        // The strip's corners are rounded: the tile shows at the very corner, the stripe a little inside it.
        EXPECT_NE(appearance.pixel(area.topLeft()), appearance.pixel(area.topLeft() + QPoint(3, 3)));
        EXPECT_NE(appearance.pixel(area.bottomRight()), appearance.pixel(area.bottomRight() - QPoint(3, 3)));
    }
    EXPECT_GE(strips, 4);

    open_task(QStringLiteral("Help & Info"));
    click("info_topic_3");
    QQuickItem* box = find(QStringLiteral("help_box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(undrawable_below(page()), QStringList());
    const QImage help = window->window()->grabWindow();
    keep_shot(help, QStringLiteral("software-help-document"));
    EXPECT_GE(colours_in(help, scene_rect(box).toRect().adjusted(10, 10, -10, -10)), 8) << "the document's text";
}

/// The items below `from` (itself included) drawn as Qt Quick shapes, shown or not.
void shapes_below(QQuickItem* from, std::vector<QQuickItem*>& found)
{
    if (!from)
        return;
    if (from->inherits("QQuickShape"))
        found.push_back(from);
    for (QQuickItem* child : from->childItems())
        shapes_below(child, found);
}

/// The scroll positions of `area` to draw on the way down: every 9 px, and for each shape of its content the
/// positions where it has just come in or just gone out at the top or the bottom, by a part of a pixel, fractions
/// included, as a wheel's smooth scrolling passes them.
std::vector<double> scroll_positions(QQuickItem* area, double most)
{
    std::set<double> positions{0.0, most};
    for (double y = 0; y < most; y += 9)
        positions.insert(y);
    std::vector<QQuickItem*> shapes;
    const auto content = area->property("contentItem").value<QQuickItem*>();
    shapes_below(content, shapes);
    const double shown = area->height();
    for (QQuickItem* shape : shapes) {
        const QRectF place = shape->mapRectToItem(content, QRectF(0, 0, shape->width(), shape->height()));
        for (const double part : {-0.75, -0.25, 0.25, 0.75}) {
            for (const double y : {place.bottom() + part, place.top() - shown + part}) {
                if (y > 0 && y < most)
                    positions.insert(y);
            }
        }
    }
    return {positions.begin(), positions.end()};
}

// A page scrolled down and back keeps its header, the description and what stands above the scrolled area as they
// were, and shows nothing of the scrolled content outside the area, at any step on the way: the software renderer
// draws a shape whose clip leaves it no pixel with no clip at all, which left pieces of the kind tiles' pictures and
// the map background's preview over the page's header and below the page.
TEST_F(SoftwareRendererPages, ScrolledPagesKeepTheirHeaderClean)
{
    struct Case {
        const char* name;
        const char* title;
        int add_step;
        const char* area;
    };
    const Case cases[] = {
        {"the kinds of Add a Device", "Add a Device", 0, "kind_scroll_area"},
        {"the connection steps of Add a Device", "Add a Device", 1, "connect_scroll_area"},
        {"the devices found by Add a Device", "Add a Device", 2, "new_device_list"},
        {"the panels of Appearance", "Appearance", 0, "appearance_scroll"},
    };
    // Low enough that every area scrolls, with the program's colour choices and enough devices found to fill the
    // find step's list.
    resize(1000, 560);
    window->set_theme_choices(lib::theme_choice_rows());
    window->set_folder_style_choices(lib::folder_colour_choice_rows());
    std::vector<lib::ShortDeviceRow> found;
    for (int i = 0; i < 12; ++i)
        found.push_back({QStringLiteral("192.168.1.%1").arg(20 + i), QStringLiteral("Device %1").arg(i), {}, i});
    window->set_add_new_devices(found);
    QQuickWindow* shown = window->window();
    const QImage tasks_shown = settled_picture(shown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_add_step(c.add_step);
        open_task(QString::fromLatin1(c.title));
        QQuickItem* area = find(QString::fromLatin1(c.area));
        ASSERT_NE(area, nullptr);
        const double most = area->property("contentHeight").toDouble() - area->height();
        ASSERT_GT(most, 40) << "the area must scroll";
        const QImage unscrolled = settled_picture(shown);
        const QRect panel = scene_rect(item("frame_panel")).toRect();
        const QRect header(panel.left(), panel.top(), panel.width(), scene_rect(area).toRect().top() - panel.top());
        const QRect below(0, panel.bottom() + 1, unscrolled.width(), unscrolled.height() - panel.bottom() - 1);
        const QString shot = QStringLiteral("software-scroll-") + QString::fromLatin1(c.area);
        keep_shot(unscrolled, shot + QStringLiteral("-before"));

        // Each step is drawn, as the wheel draws each of its steps.
        int worst_header = 0;
        int worst_below = 0;
        const auto scroll_to = [&](double y) {
            area->setProperty("contentY", y);
            const QImage step = shown->grabWindow();
            worst_header = std::max(worst_header, differing_pixels(unscrolled, step, header));
            worst_below = std::max(worst_below, differing_pixels(unscrolled, step, below));
        };
        const std::vector<double> positions = scroll_positions(area, most);
        for (const double y : positions)
            scroll_to(y);
        const QImage scrolled = settled_picture(shown);
        keep_shot(scrolled, shot + QStringLiteral("-down"));
        for (auto y = positions.rbegin(); y != positions.rend(); ++y)
            scroll_to(*y);
        const QImage back = settled_picture(shown);
        keep_shot(back, shot + QStringLiteral("-back"));

        EXPECT_EQ(differing_pixels(unscrolled, scrolled, header), 0) << "scrolled down";
        EXPECT_EQ(differing_pixels(unscrolled, back, header), 0) << "scrolled back";
        EXPECT_EQ(worst_header, 0) << "on the way";
        EXPECT_EQ(differing_pixels(unscrolled, back, back.rect()), 0) << "the whole window, scrolled back";
        // Below the page the window shows its status line, whatever the page.
        EXPECT_EQ(worst_below, 0) << "below the page, on the way";
        EXPECT_EQ(differing_pixels(tasks_shown, unscrolled, below), 0) << "below the page, as without it";
    }
}

TEST(SoftwareRendererSharesWindow, DrawsWithoutEffects)
{
    QString error;
    const auto shares = lib::SharesWindow::create(&error);
    ASSERT_TRUE(shares) << error.toStdString();
    QQuickWindow* window = shares->window();
    window->resize(900, 600);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    EXPECT_EQ(undrawable_below(window->contentItem()), QStringList());
    const QImage picture = window->grabWindow();
    keep_shot(picture, QStringLiteral("software-shares-window"));
    EXPECT_GE(colours_in(picture, picture.rect().adjusted(8, 8, -8, -8)), 3);
}

} // namespace
