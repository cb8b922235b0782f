#include "core/looks/star_field.h"
#include "core/store/settings_file.h"
#include "lib/app/app_state.h"
#include "lib/app/look_wiring.h"
#include "lib/looks/look_choices.h"
#include "lib/looks/look_settings.h"
#include "lib/rows/colour_choice_row.h"
#include "tasks_page_fixture.h"
#include "troubleshooting_page_fixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

/// The Appearance page alone, as the task frame makes it, with the built-in choice lists.
class AppearancePageTest : public ui_test::TroubleshootingPageTest
{
protected:
    void load_page(int width = 1000, int height = 1400)
    {
        load("appearance/AppearancePage.qml",
            {{QStringLiteral("page_width"), width},
                {QStringLiteral("page_height"), height},
                {QStringLiteral("theme_choices"), ui_test::model_value(themes.get())},
                {QStringLiteral("folder_style_choices"), ui_test::model_value(folders.get())},
                {QStringLiteral("theme_name"), QStringLiteral("green")},
                {QStringLiteral("pad_style"), QStringLiteral("silver")},
                {QStringLiteral("folder_style"), QStringLiteral("yellow")}});
    }

    /// A position in the page's scrolled content.
    [[nodiscard]] QRectF content_rect(const char* name) const
    {
        return rect_in(item(name), item("appearance_content"));
    }

    void click(const char* name) const
    {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(harness.window(),
            Qt::LeftButton,
            Qt::NoModifier,
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        settle();
    }

    /// Whether a tile shows itself chosen: the 2-pixel outline and the bold label together.
    [[nodiscard]] bool chosen(const char* name) const
    {
        QQuickItem* tile = item(name);
        if (!tile)
            return false;
        const int border = tile->property("border").value<QObject*>()->property("width").toInt();
        const int weight = part(tile, "choice_label")->property("font").value<QFont>().weight();
        EXPECT_EQ(border == 2, weight == 700) << name << ": outline and label disagree";
        return border == 2;
    }

    std::unique_ptr<lib::RowModel<lib::ColourChoiceRow>> themes = ui_test::rows_of(lib::theme_choice_rows());
    std::unique_ptr<lib::RowModel<lib::ColourChoiceRow>> folders = ui_test::rows_of(lib::folder_colour_choice_rows());
};

TEST_F(AppearancePageTest, SectionsAndGridsStandWhereTheThemeLinesPutThem)
{
    struct Place {
        const char* name;
        double x;
        double y;
    };
    // Seven themes: three lines of theme tiles push every later section down by 114.
    const Place places[] = {
        {"theme_choice_0", 0, 86},
        {"theme_choice_2", 532, 86},
        {"theme_choice_6", 0, 162},
        {"bright_eye_switch", 0, 210},
        {"pedestal_heading", 0, 274},
        {"pedestal_choice_same", 0, 334},
        {"pedestal_choice_0", 266, 334},
        {"pedestal_choice_1", 532, 334},
        {"pedestal_choice_6", 266, 410},
        {"map_background_choice_0", 0, 540},
        {"map_background_choice_1", 266, 540},
        {"animation_switch", 52, 588},
        {"main_button_style_choice_0", 0, 704},
        {"main_button_style_choice_3", 0, 742},
        {"shares_button_style_choice_0", 0, 870},
        {"folder_choice_same", 0, 1044},
        {"folder_choice_1", 532, 1044},
        {"folder_choice_4", 532, 1082},
        {"folder_choice_7", 532, 1120},
        {"set_to_default_button", 730, 18},
    };
    load_page();
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        const QRectF r = content_rect(p.name);
        EXPECT_DOUBLE_EQ(r.x(), p.x);
        EXPECT_DOUBLE_EQ(r.y(), p.y);
    }
    EXPECT_DOUBLE_EQ(item("appearance_content")->height(), 1222);
    EXPECT_EQ(text_of("folder_choice_7"), QString()) << "tiles carry their text in their label";
    EXPECT_EQ(part(item("folder_choice_7"), "choice_label")->property("text").toString(), QStringLiteral("Yellow"));
    EXPECT_EQ(find(QStringLiteral("pedestal_choice_7")), nullptr) << "yellow is for folders only";
    EXPECT_EQ(find(QStringLiteral("theme_choice_7")), nullptr);

    struct Panel {
        const char* name;
        double y;
        double height;
    };
    const Panel panels[] = {
        {"theme_panel", 10, 236},
        {"pedestal_panel", 262, 198},
        {"map_background_panel", 476, 148},
        {"main_buttons_panel", 640, 150},
        {"shares_buttons_panel", 806, 150},
        {"folder_panel", 972, 198},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        const QRectF r = rect_in(item(p.name), item("appearance_view"));
        EXPECT_DOUBLE_EQ(r.x(), 12);
        EXPECT_DOUBLE_EQ(r.y(), p.y);
        EXPECT_DOUBLE_EQ(r.width(), 914);
        EXPECT_DOUBLE_EQ(r.height(), p.height);
    }

    // With no themes the first panel keeps only its heading, and every section moves up.
    themes->set_rows({});
    settle();
    EXPECT_DOUBLE_EQ(rect_in(item("theme_panel"), item("appearance_view")).height(), 122);
    EXPECT_DOUBLE_EQ(content_rect("bright_eye_switch").y(), 96);
    EXPECT_DOUBLE_EQ(content_rect("map_background_choice_0").y(), 426);
    EXPECT_DOUBLE_EQ(item("appearance_content")->height(), 1108);
}

TEST_F(AppearancePageTest, TileWidthFollowsTheFrameUpTo260)
{
    struct Case {
        const char* name;
        int frame_width;
        double tile;
    };
    const Case cases[] = {
        {"wide frame: the cap", 1200, 260},
        {"exactly at the cap", 902, 260},
        {"narrower: (602 - 122) / 3", 602, 160},
        {"a third that is not whole, in single precision", 700, static_cast<double>(578.0F / 3.0F)},
    };
    load_page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("page_width", c.frame_width);
        for (const char* name : {"theme_choice_1",
                 "pedestal_choice_same",
                 "map_background_choice_1",
                 "main_button_style_choice_2",
                 "folder_choice_0"}) {
            SCOPED_TRACE(name);
            EXPECT_DOUBLE_EQ(item(name)->width(), static_cast<double>(static_cast<float>(c.tile)));
        }
        EXPECT_DOUBLE_EQ(content_rect("theme_choice_1").x(), c.tile + 6);
        EXPECT_DOUBLE_EQ(content_rect("map_background_choice_1").x(), c.tile + 6);
        EXPECT_DOUBLE_EQ(content_rect("main_button_style_choice_2").x(), 2 * (c.tile + 6));
    }
}

TEST_F(AppearancePageTest, ChosenTilesFollowTheWindowsValuesExactly)
{
    struct Case {
        const char* name;
        const char* theme;
        const char* pad;
        const char* folder;
        const char* map;
        std::vector<const char*> chosen_tiles;
    };
    const Case cases[] = {
        {"defaults: green, silver, yellow, default map",
            "green",
            "silver",
            "yellow",
            "",
            {"theme_choice_1", "pedestal_choice_0", "folder_choice_7", "map_background_choice_0"}},
        {"empty pad and folder follow the look",
            "pastel-blue",
            "",
            "",
            "stars",
            {"theme_choice_4", "pedestal_choice_same", "folder_choice_same", "map_background_choice_1"}},
        {"letter case matters", "Green", "SILVER", "Yellow", "Stars", {}},
    };
    const char* every_tile[] = {"theme_choice_0",
        "theme_choice_1",
        "theme_choice_4",
        "pedestal_choice_same",
        "pedestal_choice_0",
        "folder_choice_same",
        "folder_choice_7",
        "map_background_choice_0",
        "map_background_choice_1"};
    load_page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("theme_name", QString::fromLatin1(c.theme));
        set("pad_style", QString::fromLatin1(c.pad));
        set("folder_style", QString::fromLatin1(c.folder));
        set("map_background", QString::fromLatin1(c.map));
        for (const char* tile : every_tile) {
            SCOPED_TRACE(tile);
            const bool expected =
                std::find(c.chosen_tiles.begin(), c.chosen_tiles.end(), std::string_view(tile)) != c.chosen_tiles.end();
            EXPECT_EQ(chosen(tile), expected);
        }
    }
    // Chosen, and not chosen, in the themed colours; the theme dot keeps the theme's own colour.
    QQuickItem* green = item("theme_choice_1");
    EXPECT_EQ(green->property("color").value<QColor>(), themed_fill(137.1f, 0.028f, 0.984f));
    EXPECT_EQ(part(green, "choice_dot")->property("color").value<QColor>().name(), QStringLiteral("#2eb85c"));
    set("theme_name", QStringLiteral("green"));
    EXPECT_EQ(green->property("color").value<QColor>(), themed_fill(138.9f, 0.081f, 0.925f));
    // The pointer lightens a tile that is not chosen, and leaves the chosen one as it is.
    struct Hover {
        const char* tile;
        QColor under_pointer;
    };
    for (const Hover& h : {Hover{"theme_choice_2", themed_fill(141.8f, 0.045f, 0.957f)},
             Hover{"theme_choice_1", themed_fill(138.9f, 0.081f, 0.925f)},
             Hover{"main_button_style_choice_0", themed_fill(141.8f, 0.045f, 0.957f)}}) {
        SCOPED_TRACE(h.tile);
        QQuickItem* tile = item(h.tile);
        QTest::mouseMove(harness.window(), tile->mapToScene(QPointF(10, 16)).toPoint());
        settle();
        EXPECT_EQ(tile->property("color").value<QColor>(), h.under_pointer);
        QTest::mouseMove(harness.window(), QPoint(2, 2));
        settle();
    }
    EXPECT_EQ(item("theme_choice_2")->property("color").value<QColor>(), themed_fill(137.1f, 0.028f, 0.984f));
    // "Same as the look" is a white dot with "=", and the star dots belong to the star field tile only.
    EXPECT_TRUE(part(item("pedestal_choice_same"), "choice_badge")->isVisible());
    EXPECT_FALSE(part(item("pedestal_choice_0"), "choice_badge")->isVisible());
    EXPECT_FALSE(part(item("theme_choice_0"), "choice_badge")->isVisible());
    EXPECT_EQ(test::QmlHarness::find_item(item("map_background_choice_0"), QStringLiteral("star_dot")), nullptr);
    EXPECT_NE(test::QmlHarness::find_item(item("map_background_choice_1"), QStringLiteral("star_dot")), nullptr);
}

TEST_F(AppearancePageTest, TilesAndButtonsOnlyRequestTheChoice)
{
    struct Case {
        const char* name;
        const char* tile;
        const char* signal;
        QVariant argument;
    };
    const Case cases[] = {
        {"pedestal Pastel Blue", "pedestal_choice_4", SIGNAL(pad_style_chosen(QString)), QStringLiteral("pastel-blue")},
        {"pedestal same as the look", "pedestal_choice_same", SIGNAL(pad_style_chosen(QString)), QString()},
        {"the chosen theme again", "theme_choice_1", SIGNAL(theme_chosen(QString)), QStringLiteral("green")},
        {"folder Yellow", "folder_choice_7", SIGNAL(folder_style_chosen(QString)), QStringLiteral("yellow")},
        {"star field", "map_background_choice_1", SIGNAL(map_background_chosen(QString)), QStringLiteral("stars")},
        {"default map", "map_background_choice_0", SIGNAL(map_background_chosen(QString)), QString()},
        {"main buttons Silver", "main_button_style_choice_3", SIGNAL(main_button_style_chosen(int)), 3},
        {"shares buttons same as the look", "shares_button_style_choice_0", SIGNAL(button_style_chosen(int)), 0},
        {"bright eye switched on", "bright_eye_switch", SIGNAL(bright_eye_changed(bool)), true},
        {"set to default", "set_to_default_button", SIGNAL(looks_reset()), QVariant()},
    };
    load_page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy spy(harness.root(), c.signal);
        click(c.tile);
        ASSERT_EQ(spy.size(), 1);
        if (c.argument.isValid()) {
            EXPECT_EQ(spy[0][0], c.argument);
        }
    }
    // Nothing changed on the page itself: the window's values did not move.
    EXPECT_TRUE(chosen("pedestal_choice_0"));
    EXPECT_FALSE(chosen("pedestal_choice_4"));
    EXPECT_TRUE(chosen("main_button_style_choice_2")) << "the default button style is Pastel";
    EXPECT_TRUE(chosen("shares_button_style_choice_2"));
    EXPECT_DOUBLE_EQ(part(item("bright_eye_switch"), "switch_knob")->x(), 3);
}

TEST_F(AppearancePageTest, AnimationSwitchCountsOnlyWithTheStarField)
{
    struct Case {
        const char* name;
        const char* map;
        bool animated;
        const char* label;
        int static_weight;
        int label_weight;
        bool static_strong;
        bool label_strong;
        QColor track;
        double knob_x;
        int requests;
    };
    const Case cases[] = {
        {"no star field, still",
            "",
            false,
            "Animation (choose Star field first)",
            700,
            400,
            false,
            false,
            themed_fill(141.8f, 0.053f, 0.812f),
            3,
            0},
        {"no star field, the stored choice moving",
            "",
            true,
            "Animation (choose Star field first)",
            400,
            700,
            false,
            false,
            themed_fill(141.8f, 0.053f, 0.812f),
            25,
            0},
        {"star field, still",
            "stars",
            false,
            "Animation",
            700,
            400,
            true,
            false,
            themed_fill(141.2f, 0.099f, 0.671f),
            3,
            1},
        {"star field, moving",
            "stars",
            true,
            "Animation: flying through the stars",
            400,
            700,
            false,
            true,
            themed_fill(135.9f, 0.72f, 0.659f),
            25,
            1},
    };
    const QColor muted = themed_text(143.5f, 0.155f, 0.58f);
    const QColor strong = themed_text(144, 0.82f, 0.239f);
    load_page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("map_background", QString::fromLatin1(c.map));
        set("stars_anim", c.animated);
        EXPECT_EQ(text_of("animation_label"), QString::fromUtf8(c.label));
        EXPECT_EQ(colour_of("animation_label"), c.label_strong ? strong : muted);
        EXPECT_EQ(colour_of("static_label"), c.static_strong ? strong : muted);
        EXPECT_EQ(item("static_label")->property("font").value<QFont>().weight(), c.static_weight);
        EXPECT_EQ(item("animation_label")->property("font").value<QFont>().weight(), c.label_weight);
        EXPECT_EQ(colour_of("animation_switch"), c.track);
        EXPECT_DOUBLE_EQ(part(item("animation_switch"), "switch_knob")->x(), c.knob_x);
        QSignalSpy spy(harness.root(), SIGNAL(stars_anim_changed(bool)));
        click("animation_switch");
        ASSERT_EQ(spy.size(), c.requests);
        if (c.requests > 0) {
            EXPECT_EQ(spy[0][0].toBool(), !c.animated);
        }
    }
    struct Eye {
        bool on;
        const char* label;
    };
    for (const Eye& e : {Eye{false, "Bright Eye Protection: make the white panels grey"},
             Eye{true, "Bright Eye Protection is on: white panels are grey"}}) {
        SCOPED_TRACE(e.label);
        set("eye_protection", e.on);
        EXPECT_EQ(text_of("bright_eye_label"), QString::fromUtf8(e.label));
        EXPECT_DOUBLE_EQ(part(item("bright_eye_switch"), "switch_knob")->x(), e.on ? 25 : 3);
    }
}

TEST_F(AppearancePageTest, ScrollBarMeasuresAndMovesTheContent)
{
    // Visible heights are the frame's less 116; the content is 1222 high with the seven themes.
    struct Case {
        const char* name;
        int frame_height;
        bool shown;
        double handle;
    };
    const Case cases[] = {
        {"fits with 2 to spare: no bar", 1336, false, 0},
        {"one pixel short", 1335, true, 1219.0 * 1219.0 / 1222.0},
        {"a short frame", 416, true, 300.0 * 300.0 / 1222.0},
        {"shorter than the least handle", 140, true, 34},
    };
    load_page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("page_height", c.frame_height);
        QQuickItem* bar = item("appearance_scroll_bar");
        EXPECT_EQ(bar->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_NEAR(part(bar, "scroll_handle")->height(), c.handle, 1e-9);
        }
    }

    set("page_height", 416);
    QQuickItem* scroll = item("appearance_scroll");
    QQuickItem* bar = item("appearance_scroll_bar");
    QQuickItem* handle = part(bar, "scroll_handle");
    EXPECT_DOUBLE_EQ(rect_in(bar, item("appearance_view")).x(), 940);
    scroll->setProperty("contentY", 461);
    settle();
    EXPECT_NEAR(handle->y(), 461.0 / 922.0 * (300 - 300.0 * 300.0 / 1222.0), 1e-9);
    EXPECT_DOUBLE_EQ(rect_in(item("pedestal_panel"), item("appearance_view")).y(), 262 - 461)
        << "the panels move with the content";

    struct Press {
        const char* name;
        double at;
        double content_y;
    };
    const Press presses[] = {
        {"the very top of the track scrolls to the top", 0, 0},
        {"near the bottom scrolls to the end", 299, 922},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        const QPoint point = bar->mapToScene(QPointF(5, p.at)).toPoint();
        QTest::mousePress(harness.window(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(harness.window(), Qt::LeftButton, Qt::NoModifier, point);
        settle();
        EXPECT_NEAR(scroll->property("contentY").toDouble(), p.content_y, 1e-9);
    }
}

/// The Appearance page in the real window, with the look handlers and a data folder: what a click stores.
class AppearanceInWindow : public ui_test::TasksPageTest
{
protected:
    void SetUp() override
    {
        TasksPageTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        resize(1000, 1600);
        app = std::make_shared<lib::AppState>();
        app->start.real_network = false;
        app->start.data_folder = std::filesystem::path(m_dir.path().toStdString());
        app->devices.star_field = core::make_star_field();
        lib::take_settings(app->settings, core::default_look_settings());
        window->set_theme_choices(lib::theme_choice_rows());
        window->set_folder_style_choices(lib::folder_colour_choice_rows());
        lib::apply_window_looks(*window, app->settings);
        lib::wire_look_handlers(*window, app);
        open_by_title(QStringLiteral("Appearance"));
        ASSERT_TRUE(wait_until([&] {
            return page()->property("frame_reveal").toDouble() == 1;
        }));
    }

    [[nodiscard]] std::string settings_text() const
    {
        std::ifstream in(*app->start.data_folder / "settings.json", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    [[nodiscard]] bool chosen(const char* name) const
    {
        const QQuickItem* tile = item(name);
        return tile && tile->property("border").value<QObject*>()->property("width").toInt() == 2;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<lib::AppState> app;
};

TEST_F(AppearanceInWindow, ClicksAreStoredAndShownOnceTheWindowHasThem)
{
    struct Step {
        const char* name;
        const char* click;
        std::vector<const char*> stored;
        std::vector<const char*> chosen_tiles;
        std::vector<const char*> unchosen_tiles;
    };
    const Step steps[] = {
        {"the defaults", nullptr, {}, {"theme_choice_1", "pedestal_choice_0", "folder_choice_7"}, {"theme_choice_0"}},
        {"pedestal Pastel Blue",
            "pedestal_choice_4",
            {"\"pad\": \"pastel-blue\""},
            {"pedestal_choice_4"},
            {"pedestal_choice_0", "folder_choice_4"}},
        {"main buttons Silver",
            "main_button_style_choice_3",
            {"\"main_buttons\": \"silver\"", "\"buttons\": \"pastel\""},
            {"main_button_style_choice_3", "shares_button_style_choice_2"},
            {"main_button_style_choice_2"}},
        {"theme Blue", "theme_choice_2", {"\"theme\": \"blue\""}, {"theme_choice_2"}, {"theme_choice_1"}},
        {"folder same as the look",
            "folder_choice_same",
            {"\"folder\": \"\""},
            {"folder_choice_same"},
            {"folder_choice_7"}},
        {"star field", "map_background_choice_1", {"\"map_bg\": \"stars\""}, {"map_background_choice_1"}, {}},
        {"animation on", "animation_switch", {"\"stars_anim\": true"}, {}, {}},
        {"bright eye on", "bright_eye_switch", {"\"bright_eye\": true"}, {}, {}},
        {"set to default: looks back, map background and animation kept",
            "set_to_default_button",
            {"\"theme\": \"green\"",
                "\"bright_eye\": false",
                "\"pad\": \"silver\"",
                "\"folder\": \"yellow\"",
                "\"buttons\": \"pastel\"",
                "\"main_buttons\": \"pastel\"",
                "\"map_bg\": \"stars\"",
                "\"stars_anim\": true"},
            {"theme_choice_1",
                "pedestal_choice_0",
                "folder_choice_7",
                "main_button_style_choice_2",
                "map_background_choice_1"},
            {"theme_choice_2", "pedestal_choice_4", "main_button_style_choice_3"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.click)
            click(s.click);
        const std::string stored = settings_text();
        for (const char* text : s.stored)
            EXPECT_NE(stored.find(text), std::string::npos) << text << " in " << stored;
        for (const char* tile : s.chosen_tiles)
            EXPECT_TRUE(chosen(tile)) << tile;
        for (const char* tile : s.unchosen_tiles)
            EXPECT_FALSE(chosen(tile)) << tile;
    }
    EXPECT_FALSE(window->eye_protection());
    EXPECT_EQ(window->looks().main_button_style, 2);
    EXPECT_EQ(text_of("animation_label"), QStringLiteral("Animation: flying through the stars"));

    // The file keeps its keys in their order.
    const std::string stored = settings_text();
    std::size_t last = 0;
    for (const char* key : {"probe",
             "external_ip",
             "theme",
             "bright_eye",
             "pad",
             "folder",
             "buttons",
             "main_buttons",
             "look_version",
             "map_bg",
             "stars_anim",
             "show_offline",
             "admin_prompted"}) {
        SCOPED_TRACE(key);
        const std::size_t at = stored.find("\"" + std::string(key) + "\":");
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at + 1, last);
        last = at + 1;
    }
}

TEST_F(AppearanceInWindow, ChoosingTheMapBackgroundRedrawsTheStarsWithTheStoredAnimation)
{
    struct Case {
        const char* name;
        bool animated;
        const char* background;
    };
    const Case cases[] = {
        {"star field, still", false, "stars"},
        {"star field, moving", true, "stars"},
        {"back to the default, moving", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->settings.stars_anim = c.animated;
        window->map_page_state().set_star_field_rows({});
        window->invoke_map_background_chosen(QString::fromLatin1(c.background));
        const auto& rows = window->map_page_state().star_field_rows()->rows();
        ASSERT_EQ(rows.size(), 260U);
        EXPECT_EQ(rows[0].trail_x != rows[0].x, c.animated) << "trails only while the stars move";
        EXPECT_EQ(window->map_background(), QString::fromLatin1(c.background));
    }
}

} // namespace
