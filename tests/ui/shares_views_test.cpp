#include "core/looks/themed_colour.h"
#include "lib/shares_window/shares_window.h"
#include "support/qml_harness.h"

#include <QCoreApplication>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

QColor views_qcolour(const core::Rgba& c)
{
    return QColor(c.r, c.g, c.b, c.a);
}

QColor views_background(float h, float s, float v)
{
    return views_qcolour(core::themed_background_colour(core::LookValues{}, h, s, v, 1));
}

QColor text_colour(float h, float s, float v)
{
    return views_qcolour(core::themed_text_colour(core::LookValues{}, h, s, v, 1));
}

lib::ShareItemRow item(const char* name, const char* detail, const char* kind, bool folder, bool picked = false)
{
    return {QString::fromUtf8(detail), QString::fromUtf8(kind), QString::fromUtf8(name), folder, false, picked};
}

// A folder with one item of every kind the listing writes, and one without a kind.
std::vector<lib::ShareItemRow> folder_rows()
{
    return {item("Albums", "Folder", "", true),
        item("Summer mix.mp3", "7.0 MB", "audio", false),
        item("playlist.m3u", "2 KB", "text", false),
        item("cover.jpg", "1.2 MB", "image", false),
        item("clip.mp4", "3.0 MB", "video", false),
        item("notes", "12 KB", "", false),
        item("budget.xlsx", "20 KB", "sheet", false),
        item("letter.docx", "40 KB", "doc", false),
        item("backup.zip", "2.0 GB", "archive", false)};
}

class SharesViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        window = lib::SharesWindow::create(&error);
        ASSERT_TRUE(window) << error.toStdString();
        window->window()->resize(1040, 640);
        window->show();
        window->on_select_item([this](int row, bool toggle) {
            log.push_back("select " + std::to_string(row) + (toggle ? " add" : ""));
        });
        window->on_open_item([this](int row) {
            log.push_back("open " + std::to_string(row));
        });
        window->on_open_sidebar_place([this](const QString& location) {
            log.push_back("place " + location.toStdString());
        });
        window->on_toggle_sidebar_entry([this](const QString& location) {
            log.push_back("toggle " + location.toStdString());
        });
        settle();
    }

    // The pointer rests where no item is, so no new item starts out hovered.
    void rest_pointer()
    {
        QTest::mouseMove(window->window(), QPoint(1030, 600));
        settle();
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return test::QmlHarness::find_item(window->window()->contentItem(), name);
    }

    [[nodiscard]] static QQuickItem* inside(QQuickItem* parent, const char* name)
    {
        return parent ? test::QmlHarness::find_item(parent, QString::fromUtf8(name)) : nullptr;
    }

    // What a Loader holds, or null when it is inactive.
    [[nodiscard]] static QQuickItem* loaded(QQuickItem* parent, const char* loader_name)
    {
        QQuickItem* loader = inside(parent, loader_name);
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }

    [[nodiscard]] QQuickItem* grid(int row) const
    {
        return find(QStringLiteral("share_grid_item_%1").arg(row));
    }

    [[nodiscard]] QQuickItem* details(int row) const
    {
        return find(QStringLiteral("share_details_row_%1").arg(row));
    }

    [[nodiscard]] QQuickItem* tile(int row) const
    {
        return find(QStringLiteral("computer_tile_%1").arg(row));
    }

    [[nodiscard]] int root_int(const char* name) const
    {
        return window->window()->property(name).toInt();
    }

    void click(QQuickItem* item, QPointF at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        ASSERT_TRUE(item);
        QTest::mouseClick(window->window(), button, keys, item->mapToScene(at).toPoint());
        settle();
    }

    void double_click(QQuickItem* item, QPointF at, Qt::KeyboardModifiers keys = {})
    {
        ASSERT_TRUE(item);
        QTest::mouseDClick(window->window(), Qt::LeftButton, keys, item->mapToScene(at).toPoint());
        settle();
    }

    std::unique_ptr<lib::SharesWindow> window;
    std::vector<std::string> log;
};

TEST_F(SharesViewsTest, EachViewShowsOnlyItsOwnItemsInTheirCells)
{
    window->set_at_network_list(false);
    window->set_view_mode(0);
    window->set_items(folder_rows());
    settle();
    const QPointer<QQuickItem> first_cell = grid(0);
    ASSERT_TRUE(first_cell);
    EXPECT_EQ(details(0), nullptr) << "only the shown view has items";
    EXPECT_EQ(tile(0), nullptr);

    struct Case {
        const char* name;
        int view;
        QSizeF cell;
        double column_pitch;
        double row_pitch;
        const char* label;
    };
    const Case cases[] = {
        {"Small", 0, {186, 28}, 190, 32, "grid_small_label_place"},
        {"Standard", 2, {108, 104}, 112, 108, "grid_icon_label_place"},
        {"Tiles", 3, {260, 62}, 264, 66, "grid_tile_name_place"},
        {"Large", 4, {136, 132}, 140, 136, "grid_icon_label_place"},
        {"an unknown view lays out as Tiles", 7, {260, 62}, 264, 66, nullptr},
    };
    const char* labels[] = {"grid_small_label_place", "grid_icon_label_place", "grid_tile_name_place"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_view_mode(c.view);
        settle();
        const int columns = std::max(1, root_int("item_columns"));
        for (int row : {0, 1, 8}) {
            SCOPED_TRACE(row);
            QQuickItem* cell = grid(row);
            ASSERT_TRUE(cell);
            EXPECT_TRUE(cell->isVisible());
            EXPECT_EQ(QPointF(cell->x(), cell->y()),
                QPointF((row % columns) * c.column_pitch + 4, (row / columns) * c.row_pitch + 6));
            EXPECT_EQ(QSizeF(cell->width(), cell->height()), c.cell);
            EXPECT_EQ(details(row), nullptr);
            EXPECT_EQ(tile(row), nullptr);
        }
        for (const char* label : labels)
            EXPECT_EQ(loaded(grid(0), label) != nullptr, c.label && std::string(label) == c.label) << label;
    }

    // Only the labels of the view exist; a folder's name is bold in every one of them.
    struct Label {
        const char* name;
        int view;
        const char* place;
        QRectF rect;
        int pixel_size;
    };
    const Label label_cases[] = {
        {"Small name", 0, "grid_small_label_place", {36, -1, 146, -1}, 12},
        {"Standard name", 2, "grid_icon_label_place", {4, 66, 100, 34}, 12},
        {"Large name", 4, "grid_icon_label_place", {4, 84, 128, 44}, 13},
        {"Tiles name", 3, "grid_tile_name_place", {72, 12, 182, 20}, 13},
        {"Tiles detail", 3, "grid_tile_detail_place", {72, 32, 182, 16}, 11},
    };
    for (const Label& c : label_cases) {
        SCOPED_TRACE(c.name);
        window->set_view_mode(c.view);
        settle();
        for (int row : {0, 1}) {
            SCOPED_TRACE(row);
            QQuickItem* label = loaded(grid(row), c.place);
            ASSERT_TRUE(label);
            const bool detail = std::string(c.place) == "grid_tile_detail_place";
            EXPECT_EQ(label->property("text").toString(),
                detail ? (row == 0 ? QStringLiteral("Folder") : QStringLiteral("7.0 MB"))
                       : (row == 0 ? QStringLiteral("Albums") : QStringLiteral("Summer mix.mp3")));
            const QFont font = label->property("font").value<QFont>();
            EXPECT_EQ(font.pixelSize(), c.pixel_size);
            EXPECT_EQ(font.bold(), row == 0 && !detail);
            EXPECT_EQ(label->x(), c.rect.x());
            EXPECT_EQ(label->width(), c.rect.width());
            if (c.rect.y() >= 0) {
                EXPECT_EQ(label->y(), c.rect.y());
                EXPECT_EQ(label->height(), c.rect.height());
            } else {
                EXPECT_DOUBLE_EQ(label->y(), (28 - label->height()) / 2) << "centred on one line";
            }
            EXPECT_EQ(label->property("elide").toInt(), Qt::ElideRight);
        }
    }

    EXPECT_EQ(grid(0), first_cell.data()) << "the grid views share their items";

    window->set_view_mode(1);
    settle();
    for (int row : {0, 3}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid(row), nullptr);
        ASSERT_TRUE(details(row));
        EXPECT_TRUE(details(row)->isVisible());
        EXPECT_EQ(details(row)->y(), row * 32);
        EXPECT_EQ(tile(row), nullptr);
    }

    window->set_at_network_list(true);
    settle();
    const QPointer<QQuickItem> first_tile = tile(0);
    ASSERT_TRUE(first_tile);
    for (int view : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(view);
        window->set_view_mode(view);
        settle();
        EXPECT_EQ(grid(0), nullptr);
        EXPECT_EQ(details(0), nullptr);
        EXPECT_TRUE(tile(0)->isVisible());
    }
    EXPECT_EQ(tile(0), first_tile.data()) << "the view does not change the tiles";
}

// How many items of the window have a name that starts with `prefix`.
int count_items(QQuickItem* item, const QString& prefix)
{
    int count = item->objectName().startsWith(prefix) ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        count += count_items(child, prefix);
    return count;
}

// A listing of thousands of items makes items only for the rows in and near the viewport, in the shown view; the
// picking, the clicks and the menu act on the rows made as they scroll in.
TEST_F(SharesViewsTest, ALongListingMakesOnlyTheItemsNearTheViewport)
{
    std::vector<lib::ShareItemRow> rows;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "Item " + std::to_string(i);
        rows.push_back(item(name.c_str(), i % 5 == 0 ? "Folder" : "1 KB", "", i % 5 == 0));
    }
    rows[1500].flag_three = true;
    window->set_at_network_list(false);
    window->set_view_mode(1);
    window->set_items(rows);
    rest_pointer();
    QQuickItem* area = find(QStringLiteral("item_area"));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->property("contentHeight").toDouble(), 2000 * 32 + 8) << "the area still spans every row";

    struct Count {
        const char* prefix;
        int most;
    };
    const auto made = [&](const Count& c) {
        return count_items(window->window()->contentItem(), QString::fromLatin1(c.prefix));
    };
    const Count details_rows{"share_details_row_", 40};
    const Count grid_items{"share_grid_item_", 120};
    const Count tiles{"computer_tile_", 40};
    EXPECT_GT(made(details_rows), 10);
    EXPECT_LE(made(details_rows), details_rows.most);
    EXPECT_EQ(made(grid_items) + made(tiles), 0);
    EXPECT_EQ(details(1500), nullptr);

    // Scrolled to row 1500: its line is made where it belongs, picked, and answers clicks and the menu.
    area->setProperty("contentY", 1500 * 32 - 100);
    settle();
    EXPECT_EQ(details(0), nullptr);
    EXPECT_LE(made(details_rows), details_rows.most);
    QQuickItem* line = details(1500);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->y(), 1500 * 32);
    EXPECT_EQ(inside(line, "details_band")->property("color").value<QColor>(), views_background(138, 0.228F, 0.859F));
    EXPECT_EQ(inside(line, "details_name")->property("text").toString(), QStringLiteral("Item 1500"));
    EXPECT_EQ(inside(details(1501), "details_band")->property("color").value<QColor>(),
        views_background(144, 0.02F, 0.984F))
        << "striped by its row";
    log.clear();
    click(details(1502), QPointF(60, 12), Qt::LeftButton, Qt::ControlModifier);
    click(details(1500), QPointF(60, 12), Qt::RightButton);
    EXPECT_EQ(log, (std::vector<std::string>{"select 1502 add"}));
    EXPECT_TRUE(window->menu_open());
    EXPECT_EQ(window->menu_item_index(), 1500);
    EXPECT_EQ(QPointF(window->menu_x(), window->menu_y()), details(1500)->mapToScene(QPointF(60, 12)));
    window->set_menu_open(false);

    // A pick made in the model shows on the line at once, without making the lines again.
    const QPointer<QQuickItem> kept = details(1502);
    rows[1502].flag_three = true;
    window->items()->update_rows(rows);
    settle();
    EXPECT_EQ(details(1502), kept.data());
    EXPECT_EQ(inside(details(1502), "details_band")->property("color").value<QColor>(),
        views_background(138, 0.228F, 0.859F));

    // Every other view makes only its own items near the viewport.
    struct View {
        const char* name;
        int view;
        bool network;
        Count count;
    };
    const View views[] = {
        {"Small", 0, false, grid_items},
        {"Large", 4, false, grid_items},
        {"computer tiles", 1, true, tiles},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        window->set_view_mode(v.view);
        window->set_at_network_list(v.network);
        area->setProperty("contentY", 0);
        settle();
        EXPECT_GT(made(v.count), 0);
        EXPECT_LE(made(v.count), v.count.most);
        EXPECT_EQ(made(details_rows) + made(grid_items) + made(tiles), made(v.count));
    }
}

TEST_F(SharesViewsTest, FilePagesGlyphsAndFolderPicturesFollowTheViewKindAndTheme)
{
    window->set_at_network_list(false);
    window->set_items(folder_rows());

    struct Page {
        const char* name;
        int view;
        QRectF page;
        bool corner;
        QRectF glyph;
    };
    const Page pages[] = {
        {"Small", 0, {8, 3, 16, 20}, false, {1.6, 6, 12.8, 12.8}},
        {"Standard", 2, {35, 8, 38, 48}, true, {7.22, 16.32, 23.56, 23.56}},
        {"Tiles", 3, {15, 7, 38, 48}, true, {7.22, 16.32, 23.56, 23.56}},
        {"Large", 4, {44, 10, 48, 60}, true, {9.12, 20.4, 29.76, 29.76}},
    };
    for (const Page& c : pages) {
        SCOPED_TRACE(c.name);
        window->set_view_mode(c.view);
        settle();
        EXPECT_EQ(loaded(grid(1), "grid_folder_place"), nullptr) << "a file has no folder picture";
        QQuickItem* page = loaded(grid(1), "grid_file_place");
        ASSERT_TRUE(page);
        EXPECT_EQ(QRectF(page->x(), page->y(), page->width(), page->height()), c.page);
        EXPECT_EQ(page->property("color").value<QColor>(), QColor(Qt::white));
        EXPECT_EQ(inside(page, "page_corner")->isVisible(), c.corner);
        QQuickItem* glyph_place = inside(page, "page_glyph_place");
        QQuickItem* glyph = loaded(page, "page_glyph_place");
        ASSERT_TRUE(glyph);
        EXPECT_NEAR(glyph_place->x(), c.glyph.x(), 1e-3);
        EXPECT_NEAR(glyph_place->y(), c.glyph.y(), 1e-3);
        EXPECT_NEAR(glyph->width(), c.glyph.width(), 1e-3);
        EXPECT_NEAR(glyph->height(), c.glyph.height(), 1e-3);
    }

    // The glyph by kind word: exact and case-sensitive, every other word the outlined angle brackets.
    struct Glyph {
        const char* kind;
        QColor stroke;
        bool filled;
    };
    const Glyph glyphs[] = {
        {"video", QColor(0xc8, 0x45, 0x7a), true},
        {"audio", QColor(0xd1, 0x7f, 0x2a), false},
        {"image", views_background(154.6F, 0.799F, 0.604F), true},
        {"doc", QColor(0xc0, 0x66, 0x3b), false},
        {"sheet", views_background(131.9F, 0.706F, 0.561F), false},
        {"archive", QColor(0x14, 0x8a, 0xc2), false},
        {"text", views_background(142.5F, 0.151F, 0.416F), false},
        {"Video", views_background(142.5F, 0.151F, 0.416F), false},
    };
    window->set_view_mode(2);
    std::vector<lib::ShareItemRow> rows;
    for (const Glyph& g : glyphs)
        rows.push_back(item("file", "1 KB", g.kind, false));
    rows.push_back(item("no kind", "1 KB", "", false));
    window->set_items(rows);
    settle();
    for (int i = 0; i < static_cast<int>(std::size(glyphs)); ++i) {
        SCOPED_TRACE(glyphs[i].kind);
        QQuickItem* glyph = loaded(loaded(grid(i), "grid_file_place"), "page_glyph_place");
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->property("stroke_colour").value<QColor>(), glyphs[i].stroke);
        EXPECT_EQ(glyph->property("fill_colour").value<QColor>().alpha() != 0, glyphs[i].filled);
        if (glyphs[i].filled) {
            EXPECT_EQ(glyph->property("fill_colour").value<QColor>(), glyphs[i].stroke);
        }
        EXPECT_EQ(glyph->property("stroke_width").toDouble(), 2);
    }
    QQuickItem* empty_kind = loaded(grid(static_cast<int>(std::size(glyphs))), "grid_file_place");
    ASSERT_TRUE(empty_kind);
    EXPECT_EQ(loaded(empty_kind, "page_glyph_place"), nullptr) << "an empty kind shows the page alone";
    EXPECT_TRUE(inside(empty_kind, "page_corner")->isVisible());

    // Folder pictures: 22, 56 or 70 px; the 128 px set only in Large; theme 6 and unknown numbers take the default.
    window->set_items(folder_rows());
    struct Folder {
        const char* name;
        int view;
        int theme;
        QRectF rect;
        const char* picture;
    };
    const Folder folders[] = {
        {"Small, silver", 0, 0, {5, 2, 22, 22}, "folder-64-silver"},
        {"Standard, green", 2, 1, {26, 6, 56, 56}, "folder-64-green"},
        {"Tiles, blue", 3, 2, {6, 5, 56, 56}, "folder-64-blue"},
        {"Large, pastel green", 4, 3, {33, 8, 70, 70}, "folder-128-pastel-green"},
        {"Large, pastel purple", 4, 5, {33, 8, 70, 70}, "folder-128-pastel-purple"},
        {"Small, pastel orange has no picture of its own", 0, 6, {5, 2, 22, 22}, "folder-64-default"},
        {"Large, yellow", 4, 7, {33, 8, 70, 70}, "folder-128-yellow"},
        {"Small, number 8", 0, 8, {5, 2, 22, 22}, "folder-64-default"},
        {"Large, number -1", 4, -1, {33, 8, 70, 70}, "folder-128-default"},
    };
    for (const Folder& c : folders) {
        SCOPED_TRACE(c.name);
        window->set_view_mode(c.view);
        QObject* looks = window->window()->property("looks").value<QObject*>();
        ASSERT_TRUE(looks);
        looks->setProperty("theme_number", c.theme);
        settle();
        EXPECT_EQ(loaded(grid(0), "grid_file_place"), nullptr) << "a folder has no page";
        QQuickItem* picture = loaded(grid(0), "grid_folder_place");
        ASSERT_TRUE(picture);
        EXPECT_EQ(QRectF(picture->x(), picture->y(), picture->width(), picture->height()), c.rect);
        EXPECT_EQ(picture->property("source").toUrl().fileName(),
            QString::fromUtf8(c.picture) + QStringLiteral(".png"));
        EXPECT_EQ(picture->property("status").toInt(), 1) << "the picture is in the program";
    }
}

TEST_F(SharesViewsTest, DetailsLinesAreStripedAndPickedAndSpanTheItemArea)
{
    window->set_at_network_list(false);
    window->set_view_mode(1);
    std::vector<lib::ShareItemRow> rows = folder_rows();
    rows[2].flag_three = true;
    window->set_items(rows);
    rest_pointer();

    QQuickItem* first = details(0);
    ASSERT_TRUE(first);

    const double width = first->width();
    EXPECT_EQ(width, 1040 - 38 - 240) << "the item area's width beside the sidebar";
    struct Case {
        const char* name;
        int row;
        QColor band;
        bool bold;
    };
    const Case cases[] = {
        {"even line, a folder", 0, views_background(140, 0.036F, 0.969F), true},
        {"odd line", 1, views_background(144, 0.02F, 0.984F), false},
        {"picked line", 2, views_background(138, 0.228F, 0.859F), false},
        {"even line, a file", 4, views_background(140, 0.036F, 0.969F), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* line = details(c.row);
        ASSERT_TRUE(line);
        QQuickItem* band = inside(line, "details_band");
        EXPECT_EQ(QRectF(band->x(), band->y(), band->width(), band->height()), QRectF(0, 0, width, 32));
        EXPECT_EQ(band->property("color").value<QColor>(), c.band);
        QQuickItem* name = inside(line, "details_name");
        EXPECT_EQ(name->x(), 44);
        EXPECT_EQ(name->width(), width - 360);
        EXPECT_DOUBLE_EQ(name->y(), (32 - name->height()) / 2);
        EXPECT_EQ(name->property("font").value<QFont>().bold(), c.bold);
        EXPECT_EQ(name->property("font").value<QFont>().pixelSize(), 13);
        EXPECT_EQ(name->property("color").value<QColor>(), text_colour(144, 0.82F, 0.239F));
        QQuickItem* detail = inside(line, "details_detail");
        EXPECT_EQ(detail->x(), width - 340);
        EXPECT_EQ(detail->width(), 330);
        EXPECT_EQ(detail->property("horizontalAlignment").toInt(), Qt::AlignRight);
        EXPECT_EQ(detail->property("color").value<QColor>(), text_colour(142.5F, 0.151F, 0.416F));
        EXPECT_EQ(loaded(line, "details_folder_place") != nullptr, c.bold) << "exactly one picture";
        EXPECT_EQ(loaded(line, "details_file_place") != nullptr, !c.bold);
    }
    EXPECT_EQ(inside(details(0), "details_detail")->property("text").toString(), QStringLiteral("Folder"));
    EXPECT_EQ(inside(details(1), "details_detail")->property("text").toString(), QStringLiteral("7.0 MB"));

    // The folder picture sits at (3, 0) of its 28 x 22 box at (8, 5); the file page is 17 x 22 at (12, 5), too
    // narrow for the corner, with a glyph scaled by 0.8.
    QQuickItem* folder_box = loaded(details(0), "details_folder_place");
    EXPECT_EQ(inside(details(0), "details_folder_place")->position(), QPointF(8, 5));
    EXPECT_EQ(QSizeF(folder_box->width(), folder_box->height()), QSizeF(28, 22));
    QQuickItem* picture = inside(folder_box, "folder_picture");
    EXPECT_EQ(QRectF(picture->x(), picture->y(), picture->width(), picture->height()), QRectF(3, 0, 22, 22));
    EXPECT_EQ(inside(folder_box, "folder_check_badge")->property("item").value<QQuickItem*>(), nullptr);
    QQuickItem* page = loaded(details(1), "details_file_place");
    EXPECT_EQ(inside(details(1), "details_file_place")->position(), QPointF(12, 5));
    EXPECT_EQ(QSizeF(page->width(), page->height()), QSizeF(17, 22));
    EXPECT_FALSE(inside(page, "page_corner")->isVisible());
    EXPECT_NEAR(inside(page, "page_glyph_place")->x(), 1.7, 1e-3);
    EXPECT_NEAR(inside(page, "page_glyph_place")->y(), 6.6, 1e-3);
    EXPECT_NEAR(loaded(page, "page_glyph_place")->width(), 13.6, 1e-3);

    // Hovering tints an unpicked line; a picked line keeps its tint.
    QTest::mouseMove(window->window(), details(1)->mapToScene(QPointF(200, 16)).toPoint());
    settle();
    EXPECT_EQ(inside(details(1), "details_band")->property("color").value<QColor>(),
        views_background(138.9F, 0.079F, 0.937F));
    QTest::mouseMove(window->window(), details(2)->mapToScene(QPointF(200, 16)).toPoint());
    settle();
    EXPECT_EQ(inside(details(2), "details_band")->property("color").value<QColor>(),
        views_background(138, 0.228F, 0.859F));
    EXPECT_EQ(inside(details(1), "details_band")->property("color").value<QColor>(),
        views_background(144, 0.02F, 0.984F));

    // Hiding the sidebar widens every line and its name at once.
    window->set_sidebar_visible(false);
    settle();
    EXPECT_EQ(details(0)->width(), width + 240);
    EXPECT_EQ(inside(details(0), "details_name")->width(), width + 240 - 360);
}

// Clicks on a grid cell, a Details line or a computer tile raise the window's callbacks in the order a user
// expects: a pick on every left release (added with Ctrl or Shift), the opening before the second release's pick,
// and the menu's place and item on a right release.
TEST_F(SharesViewsTest, ClicksPickOpenAndAskForTheMenu)
{
    enum class Action {
        Click,
        CtrlClick,
        ShiftClick,
        DoubleClick,
        RightClick,
        PressInsideReleaseOutside,
        RightOutside
    };
    struct Case {
        const char* name;
        const char* view;
        Action action;
        bool picked;
        std::vector<std::string> expected;
        bool menu;
    };
    const Case cases[] = {
        {"grid click", "grid", Action::Click, false, {"select 3"}, false},
        {"grid Ctrl+click", "grid", Action::CtrlClick, true, {"select 3 add"}, false},
        {"grid Shift+click acts as Ctrl", "grid", Action::ShiftClick, false, {"select 3 add"}, false},
        {"grid double click opens before the second pick",
            "grid",
            Action::DoubleClick,
            false,
            {"select 3", "open 3", "select 3"},
            false},
        {"grid right click on an unpicked item picks it first", "grid", Action::RightClick, false, {"select 3"}, true},
        {"grid right click on a picked item keeps the picking", "grid", Action::RightClick, true, {}, true},
        {"grid release outside still picks", "grid", Action::PressInsideReleaseOutside, false, {"select 3"}, false},
        {"grid right release outside opens the menu there", "grid", Action::RightOutside, true, {}, true},
        {"details click", "details", Action::Click, true, {"select 3"}, false},
        {"details Ctrl+click", "details", Action::CtrlClick, true, {"select 3 add"}, false},
        {"details double click", "details", Action::DoubleClick, false, {"select 3", "open 3", "select 3"}, false},
        {"details right click", "details", Action::RightClick, false, {"select 3"}, true},
        {"details release outside", "details", Action::PressInsideReleaseOutside, false, {"select 3"}, false},
        {"tile click", "tile", Action::Click, false, {"select 3"}, false},
        {"tile Shift+click", "tile", Action::ShiftClick, false, {"select 3 add"}, false},
        {"tile double click", "tile", Action::DoubleClick, false, {"select 3", "open 3", "select 3"}, false},
        {"tile right click does nothing", "tile", Action::RightClick, false, {}, false},
        {"tile release outside picks nothing", "tile", Action::PressInsideReleaseOutside, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string view = c.view;
        std::vector<lib::ShareItemRow> rows = folder_rows();
        rows[3].flag_three = c.picked;
        rows[4].flag_three = c.picked;
        window->set_at_network_list(view == "tile");
        window->set_view_mode(view == "grid" ? 2 : 1);
        window->set_items(rows);
        window->set_menu_open(false);
        window->set_menu_item_index(-1);
        window->set_menu_on_item(false);
        settle();
        QQuickItem* target = view == "grid" ? grid(3) : view == "details" ? details(3) : tile(3);
        ASSERT_TRUE(target);
        if (view == "tile")
            target = inside(target, "computer_pointer_area");
        ASSERT_TRUE(target);
        const QPointF at(30, 10);
        const QPointF outside_point = target->mapToScene(QPointF(target->width() / 2, target->height() + 40));
        log.clear();
        switch (c.action) {
        case Action::Click:
            click(target, at);
            break;
        case Action::CtrlClick:
            click(target, at, Qt::LeftButton, Qt::ControlModifier);
            break;
        case Action::ShiftClick:
            click(target, at, Qt::LeftButton, Qt::ShiftModifier);
            break;
        case Action::DoubleClick:
            double_click(target, at);
            break;
        case Action::RightClick:
            click(target, at, Qt::RightButton);
            break;
        case Action::PressInsideReleaseOutside:
        case Action::RightOutside: {
            const Qt::MouseButton button = c.action == Action::RightOutside ? Qt::RightButton : Qt::LeftButton;
            QTest::mousePress(window->window(), button, {}, target->mapToScene(at).toPoint());
            QTest::mouseMove(window->window(), outside_point.toPoint());
            QTest::mouseRelease(window->window(), button, {}, outside_point.toPoint());
            settle();
            break;
        }
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(window->menu_open(), c.menu);
        if (c.menu) {
            EXPECT_TRUE(window->menu_on_item());
            EXPECT_EQ(window->menu_item_index(), 3);
            // The release point in window coordinates.
            const QPointF release = c.action == Action::RightOutside ? outside_point : target->mapToScene(at);
            EXPECT_EQ(QPointF(window->menu_x(), window->menu_y()), release);
        } else {
            EXPECT_EQ(window->menu_item_index(), -1);
        }
    }
}

TEST_F(SharesViewsTest, ADoubleClickThatOpensAnotherListingPicksNothingInIt)
{
    window->set_at_network_list(false);
    window->set_view_mode(1);
    window->set_items(folder_rows());
    settle();
    // The open handler lists the folder at once, as a folder of this computer is.
    window->on_open_item([this](int row) {
        log.push_back("open " + std::to_string(row));
        window->set_items({item("inside", "Folder", "", true), item("a", "1 KB", "", false)});
    });
    log.clear();
    double_click(details(0), QPointF(60, 12));
    EXPECT_EQ(log, (std::vector<std::string>{"select 0", "open 0"}));

    // Opening a file keeps the listing, so the second release still picks.
    window->on_open_item([this](int row) {
        log.push_back("open " + std::to_string(row));
    });
    log.clear();
    double_click(details(1), QPointF(60, 12));
    EXPECT_EQ(log, (std::vector<std::string>{"select 1", "open 1", "select 1"}));
}

TEST_F(SharesViewsTest, ComputerTilesFlowInTheirGridWithTheDevicePictureOfTheirKind)
{
    window->set_at_network_list(true);
    std::vector<lib::ShareItemRow> computers = {
        item("My Desk (this computer)", "1 shared folder", "this-pc", true),
        item("ZimaOS Server", "3 shared folders", "nas", true, true),
        item("Old Media Box", "2 shared folders", "pc", true),
        item("A very long computer name that cannot fit on its tile", "Needs a password", "laptop", true),
        item("Printer", "Needs a password", "printer", true),
        item("Tablet", "1 shared folder", "tablet", true),
    };
    window->set_items(computers);
    rest_pointer();

    // 1040 - 38 - 240 = 762 px of item area: three tiles to a line, 200 x 168 cells from (4, 8).
    struct Place {
        int row;
        QPointF at;
    };
    for (const Place& p : {Place{0, {4, 8}}, Place{3, {4, 176}}, Place{5, {404, 176}}}) {
        SCOPED_TRACE(p.row);
        EXPECT_EQ(tile(p.row)->position(), p.at);
        EXPECT_EQ(QSizeF(tile(p.row)->width(), tile(p.row)->height()), QSizeF(188, 156));
    }
    window->set_sidebar_visible(false);
    settle();
    EXPECT_EQ(tile(4)->position(), QPointF(804, 8)) << "1002 px give five tiles to a line";
    window->window()->resize(1040, 640);
    window->set_sidebar_visible(true);
    rest_pointer();

    for (int row = 0; row < static_cast<int>(computers.size()); ++row) {
        SCOPED_TRACE(row);
        QQuickItem* card = loaded(tile(row), "computer_card_place");
        ASSERT_TRUE(card);
        const bool picked = computers[row].flag_three;
        EXPECT_EQ(card->property("color").value<QColor>(),
            picked ? views_background(138, 0.228F, 0.859F) : views_background(142.5F, 0.032F, 0.976F));
        EXPECT_EQ(card->property("border").value<QObject*>()->property("color").value<QColor>(),
            picked ? views_background(141.8F, 0.655F, 0.659F) : views_background(139.5F, 0.204F, 0.827F));
        EXPECT_EQ(card->property("radius").toDouble(), 10);
        QQuickItem* box = inside(card, "computer_picture_box");
        EXPECT_EQ(QRectF(box->x(), box->y(), box->width(), box->height()), QRectF(14, 10, 160, 100));
        QQuickItem* picture = inside(card, "computer_picture");
        EXPECT_EQ(picture->position(), QPointF(25, 8));
        EXPECT_EQ(picture->property("kind").toString(), computers[row].second_text);
        EXPECT_TRUE(picture->property("trusted").toBool()) << "in good standing";
        QQuickItem* name = inside(card, "computer_name");
        EXPECT_EQ(name->property("text").toString(), computers[row].name_text);
        EXPECT_EQ(QRectF(name->x(), name->y(), name->width(), name->height()), QRectF(8, 114, 172, 20));
        EXPECT_TRUE(name->property("font").value<QFont>().bold());
        QQuickItem* detail = inside(card, "computer_detail");
        EXPECT_EQ(detail->property("text").toString(), computers[row].detail_text);
        EXPECT_EQ(QRectF(detail->x(), detail->y(), detail->width(), detail->height()), QRectF(8, 134, 172, 16));
    }
    EXPECT_TRUE(inside(tile(3), "computer_name")->property("truncated").toBool()) << "a long name is elided";

    // The picked tile keeps its tint under the pointer; another lights up only while the pointer is over it.
    QTest::mouseMove(window->window(), tile(0)->mapToScene(QPointF(90, 60)).toPoint());
    settle();
    EXPECT_EQ(loaded(tile(0), "computer_card_place")->property("color").value<QColor>(),
        views_background(138.8F, 0.066F, 0.953F));
    QTest::mouseMove(window->window(), tile(1)->mapToScene(QPointF(90, 60)).toPoint());
    settle();
    EXPECT_EQ(loaded(tile(1), "computer_card_place")->property("color").value<QColor>(),
        views_background(138, 0.228F, 0.859F));
    EXPECT_EQ(loaded(tile(0), "computer_card_place")->property("color").value<QColor>(),
        views_background(142.5F, 0.032F, 0.976F));
}

lib::SidebarRow sidebar_row(const char* location,
    const char* label,
    int depth,
    int kind,
    bool expandable,
    bool expanded,
    bool selected = false)
{
    return {QString::fromUtf8(location), QString::fromUtf8(label), depth, kind, expandable, expanded, selected};
}

TEST_F(SharesViewsTest, SidebarRowsShowTheNetworkComputersSharesAndFolders)
{
    const std::vector<lib::SidebarRow> rows = {
        sidebar_row("", "Shares on your network", 0, 0, false, true),
        sidebar_row("pc-1", "Old Media Box", 1, 1, true, true),
        sidebar_row("pc-1\x1fMovies", "Movies", 2, 2, true, true, true),
        sidebar_row("pc-1\x1fMovies\x1f"
                    "2024",
            "2024",
            3,
            2,
            true,
            false),
        sidebar_row("pc-2", "ZimaOS Server", 1, 1, false, false),
        sidebar_row("deep", "A folder far down the tree", 11, 2, true, false),
        sidebar_row("deeper", "Too deep to show its name", 12, 2, true, false),
    };
    window->set_sidebar_rows(rows);
    settle();
    QQuickItem* sidebar = find(QStringLiteral("places_sidebar"));
    ASSERT_TRUE(sidebar);
    EXPECT_EQ(QRectF(sidebar->x(), sidebar->y(), sidebar->width(), sidebar->height()), QRectF(0, 208, 240, 640 - 242));
    EXPECT_EQ(sidebar->property("color").value<QColor>(), views_background(138.5F, 0.053F, 0.953F));

    struct Case {
        int row;
        bool bold;
        bool arrow;
        bool folder;
        QColor tint;
    };
    const Case cases[] = {
        {0, true, false, false, QColor(Qt::transparent)},
        {1, true, true, false, QColor(Qt::transparent)},
        {2, false, true, true, views_background(138, 0.228F, 0.859F)},
        {3, false, true, true, QColor(Qt::transparent)},
        {4, true, false, false, QColor(Qt::transparent)},
        {5, false, true, true, QColor(Qt::transparent)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rows[c.row].label.toStdString());
        QQuickItem* row = find(QStringLiteral("sidebar_row_%1").arg(c.row));
        ASSERT_TRUE(row);
        const double indent = 16.0 * rows[c.row].depth;
        EXPECT_EQ(QRectF(row->x(), row->y(), row->width(), row->height()), QRectF(0, 26.0 * c.row, 240, 26));
        EXPECT_EQ(row->property("color").value<QColor>().rgba(), c.tint.rgba());
        QQuickItem* label = inside(row, "sidebar_label");
        EXPECT_EQ(label->property("text").toString(), rows[c.row].label);
        EXPECT_EQ(label->property("font").value<QFont>().bold(), c.bold);
        const double dpi = window->window()->screen()->logicalDotsPerInchY();
        EXPECT_NEAR(label->property("font").value<QFont>().pointSizeF() * dpi / 72, 12.5, 0.01) << "12.5 px";
        EXPECT_EQ(label->x(), indent + 56);
        EXPECT_EQ(label->width(), 240 - (indent + 56) - 6);
        EXPECT_EQ(label->property("color").value<QColor>(), text_colour(144, 0.82F, 0.239F));
        QQuickItem* arrow = loaded(row, "sidebar_arrow_place");
        EXPECT_EQ(arrow != nullptr, c.arrow);
        if (arrow) {
            EXPECT_EQ(inside(row, "sidebar_arrow_place")->position(), QPointF(indent + 6, 3));
            EXPECT_EQ(inside(arrow, "expand_chevron")->property("path").toString(),
                rows[c.row].expanded ? QStringLiteral("M 1 3 L 5 7 L 9 3") : QStringLiteral("M 3 1 L 7 5 L 3 9"));
        }
        EXPECT_EQ(loaded(row, "sidebar_folder_place") != nullptr, c.folder);
        EXPECT_EQ(loaded(row, "sidebar_place_icon_place") != nullptr, !c.folder);
        const char* picture_place = c.folder ? "sidebar_folder_place" : "sidebar_place_icon_place";
        EXPECT_EQ(inside(row, picture_place)->position(), c.folder ? QPointF(indent + 28, 2) : QPointF(indent + 31, 4));
    }
    EXPECT_EQ(
        loaded(find(QStringLiteral("sidebar_row_0")), "sidebar_place_icon_place")->property("path").toString().left(7),
        QStringLiteral("M 12 3 "))
        << "the globe";
    EXPECT_EQ(
        loaded(find(QStringLiteral("sidebar_row_1")), "sidebar_place_icon_place")->property("path").toString().left(7),
        QStringLiteral("M 3 4 L"))
        << "the monitor";
    EXPECT_EQ(inside(find(QStringLiteral("sidebar_row_5")), "sidebar_label")->width(), 2);
    EXPECT_FALSE(inside(find(QStringLiteral("sidebar_row_6")), "sidebar_label")->isVisible());

    // A click opens the place; a double click opens it twice and then toggles it, if it can open; the arrow
    // only toggles, once per click.
    struct Click {
        const char* name;
        int row;
        bool on_arrow;
        bool twice;
        std::vector<std::string> expected;
    };
    const Click clicks[] = {
        {"click a computer", 1, false, false, {"place pc-1"}},
        {"double-click the network", 0, false, true, {"place ", "place "}},
        {"double-click a share",
            2,
            false,
            true,
            {"place pc-1\x1fMovies", "place pc-1\x1fMovies", "toggle pc-1\x1fMovies"}},
        {"click an arrow", 1, true, false, {"toggle pc-1"}},
        {"double-click an arrow",
            3,
            true,
            true,
            {"toggle pc-1\x1fMovies\x1f"
             "2024",
                "toggle pc-1\x1fMovies\x1f"
                "2024"}},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        QQuickItem* row = find(QStringLiteral("sidebar_row_%1").arg(c.row));
        QQuickItem* target = c.on_arrow ? loaded(row, "sidebar_arrow_place") : row;
        ASSERT_TRUE(target);
        log.clear();
        const QPointF at = c.on_arrow ? QPointF(10, 10) : QPointF(150, 13);
        if (c.twice)
            double_click(target, at);
        else
            click(target, at);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(SharesViewsTest, SidebarScrollBarAppearsOnlyWhenTheRowsOverflow)
{
    // The list is the window's height less 254; its content 26 px a row and 12 more.
    struct Case {
        const char* name;
        int height;
        int rows;
        bool bar;
    };
    const Case cases[] = {
        {"content two px taller than the list", 524, 10, false},
        {"content three px taller", 523, 10, true},
        {"no rows", 490, 0, false},
        {"many rows", 490, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<lib::SidebarRow> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.push_back(sidebar_row("pc", "Computer", 1, 1, false, false));
        window->window()->resize(1040, c.height);
        window->set_sidebar_rows(rows);
        settle();
        QQuickItem* list = find(QStringLiteral("sidebar_list"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->height(), c.height - 254);
        EXPECT_EQ(list->property("contentHeight").toDouble(), 26.0 * c.rows + 12);
        QQuickItem* bar = find(QStringLiteral("sidebar_scroll_bar"));
        EXPECT_EQ(bar->isVisible(), c.bar);
        if (c.bar) {
            EXPECT_EQ(QPointF(bar->x(), bar->y()), QPointF(229, 6));
            EXPECT_GE(inside(bar, "scroll_handle")->height(), 34);
        }
    }
}

TEST_F(SharesViewsTest, ALongSidebarMakesOnlyTheRowsNearItsVisiblePart)
{
    // An opened folder of thousands of folders lists each of them in the sidebar.
    std::vector<lib::SidebarRow> rows;
    for (int i = 0; i < 2000; ++i) {
        const std::string label = "Folder " + std::to_string(i);
        rows.push_back(sidebar_row("pc", label.c_str(), 3, 2, true, false));
    }
    window->set_sidebar_rows(rows);
    settle();
    QQuickItem* list = find(QStringLiteral("sidebar_list"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("contentHeight").toDouble(), 26.0 * 2000 + 12);
    const int made = count_items(list, QStringLiteral("sidebar_row_"));
    EXPECT_GT(made, 10);
    EXPECT_LE(made, 50);

    list->setProperty("contentY", 26.0 * 1000);
    settle();
    EXPECT_EQ(find(QStringLiteral("sidebar_row_0")), nullptr);
    QQuickItem* row = find(QStringLiteral("sidebar_row_1000"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->y(), 26.0 * 1000);
    EXPECT_EQ(inside(row, "sidebar_label")->property("text").toString(), QStringLiteral("Folder 1000"));
    EXPECT_LE(count_items(list, QStringLiteral("sidebar_row_")), 50);
}

TEST(ThemedFolderIconTest, CompactDropsTheBadgeAndTakesTheSmallPicture)
{
    test::QmlHarness harness;
    QString error;
    ASSERT_TRUE(harness.load_text("import Zorvik\nThemedFolderIcon { marked: true; theme_number: 2 }", {}, &error))
        << error.toStdString();
    struct Case {
        const char* name;
        bool compact;
        bool marked;
        QRectF picture;
        bool badge;
        const char* file;
    };
    const Case cases[] = {
        {"large, marked", false, true, {6, 0, 44, 44}, true, "folder-128-blue.png"},
        {"large", false, false, {6, 0, 44, 44}, false, "folder-128-blue.png"},
        {"compact, marked: no badge", true, true, {3, 0, 22, 22}, false, "folder-64-blue.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.set_property("compact", c.compact);
        harness.set_property("marked", c.marked);
        QCoreApplication::processEvents();
        auto* root = qobject_cast<QQuickItem*>(harness.root());
        EXPECT_EQ(QSizeF(root->width(), root->height()), c.compact ? QSizeF(28, 22) : QSizeF(56, 44));
        QQuickItem* picture = harness.find_item(QStringLiteral("folder_picture"));
        EXPECT_EQ(QRectF(picture->x(), picture->y(), picture->width(), picture->height()), c.picture);
        EXPECT_EQ(picture->property("source").toUrl().fileName(), QString::fromUtf8(c.file));
        QQuickItem* badge =
            harness.find_item(QStringLiteral("folder_check_badge"))->property("item").value<QQuickItem*>();
        EXPECT_EQ(badge != nullptr, c.badge);
        if (badge) {
            EXPECT_EQ(QRectF(badge->x(), badge->y(), badge->width(), badge->height()), QRectF(38, 26, 18, 18));
            EXPECT_EQ(badge->property("color").value<QColor>(), QColor(0x2f, 0xb0, 0x55));
        }
    }
}

} // namespace
