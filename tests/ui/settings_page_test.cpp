#include "admin_fixture.h"
#include "core/admin/admin_store.h"
#include "core/system/alert_sounds.h"
#include "lib/app/application.h"
#include "lib/app/settings_wiring.h"
#include "lib/devices/alert_announcer.h"
#include "lib/rows/group_editor_row.h"
#include "lib/settings/settings_handlers.h"
#include "lib/state/system_switches.h"
#include "main_window_fixture.h"
#include "support/scoped_env.h"
#include "support/standins.h"
#include "tasks_page_fixture.h"
#include "troubleshooting_page_fixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

std::vector<lib::GroupEditorRow> groups(int count)
{
    std::vector<lib::GroupEditorRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("Group %1").arg(i), i});
    return rows;
}

/// The page alone, as the task frame makes it, with a groups model the test owns.
class SettingsPageTest : public ui_test::TroubleshootingPageTest
{
protected:
    void load_page(int width = 1000, int height = 800, QVariantMap inputs = {})
    {
        inputs.insert(QStringLiteral("page_width"), width);
        inputs.insert(QStringLiteral("page_height"), height);
        inputs.insert(QStringLiteral("group_rows"), ui_test::model_value(model.get()));
        load("settings/SettingsPage.qml", inputs);
    }

    void click_item(QQuickItem* target) const
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(harness.window(),
            Qt::LeftButton,
            Qt::NoModifier,
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        settle();
    }

    void click(const char* name) const
    {
        click_item(item(name));
    }

    /// Scrolls the column so that a content position is in view.
    void scroll_to(double content_y)
    {
        item("settings_scroll_area")->setProperty("contentY", content_y);
        settle();
    }

    [[nodiscard]] QQuickItem* content() const
    {
        QQuickItem* area = item("settings_scroll_area");
        return area ? area->property("contentItem").value<QQuickItem*>() : nullptr;
    }

    [[nodiscard]] static QColor colour_of_part(QQuickItem* from, const char* name)
    {
        QQuickItem* found = part(from, name);
        return found ? found->property("color").value<QColor>() : QColor();
    }

    [[nodiscard]] QQuickItem* row(int index) const
    {
        return item(("group_row_" + std::to_string(index)).c_str());
    }

    /// Clicks a button of one group row.
    void click_in_row(int index, const char* button) const
    {
        click_item(part(row(index), button));
    }

    std::unique_ptr<lib::RowModel<lib::GroupEditorRow>> model = ui_test::rows_of(groups(0));
};

TEST_F(SettingsPageTest, SwitchesShowTheirFlagAndAskForTheOppositeOnly)
{
    struct Case {
        const char* name;
        const char* flag;
        const char* signal;
        double y;
        const char* on_text;
        const char* off_text;
    };
    const Case cases[] = {
        {"probe_switch",
            "probe",
            SIGNAL(probe_changed(bool)),
            40,
            "On: ask devices for their name and web page",
            "Off: use only what this computer already knows"},
        {"external_ip_switch",
            "external_ip",
            SIGNAL(external_ip_changed(bool)),
            202,
            "On: asks trace.example which address the Internet sees",
            "Off: your Internet address is not looked up"},
        {"alert_sounds_switch",
            "alert_sounds",
            SIGNAL(alert_sounds_changed(bool)),
            468,
            "On: a long alarm for an intruder, a soft chime for a new device",
            "Off: no sounds when a device connects"},
        {"start_at_login_switch",
            "start_at_login",
            SIGNAL(start_at_login_changed(bool)),
            592,
            "On: starts quietly in the system tray when you log in",
            "Off: start the program yourself when you want it"},
    };
    load_page(1000, 2000, {{QStringLiteral("trace_service_name"), QStringLiteral("trace.example")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* toggle = item(c.name);
        ASSERT_NE(toggle, nullptr);
        const std::string state_name = std::string(c.flag) + "_state";
        EXPECT_EQ(rect_in(toggle, content()), QRectF(0, c.y, 46, 24));
        EXPECT_EQ(rect_in(item(state_name.c_str()), content()), QRectF(58, c.y, 600, 24));
        QSignalSpy asked(harness.root(), c.signal);
        for (const bool on : {false, true}) {
            set(c.flag, on);
            EXPECT_EQ(text_of(state_name.c_str()), QString::fromUtf8(on ? c.on_text : c.off_text));
            EXPECT_EQ(part(toggle, "switch_knob")->x(), on ? 25 : 3);
            EXPECT_EQ(colour_of_part(toggle, "switch_track"),
                on ? themed_fill(135.9f, 0.72f, 0.659f) : themed_fill(141.2f, 0.099f, 0.671f));
            // Two clicks ask twice for the same value: the switch waits for its flag.
            click_item(part(toggle, "switch_touch"));
            click_item(part(toggle, "switch_touch"));
            EXPECT_EQ(harness.property(c.flag).toBool(), on) << "the page never sets the flag itself";
            EXPECT_EQ(part(toggle, "switch_knob")->x(), on ? 25 : 3);
            ASSERT_EQ(asked.size(), 2);
            EXPECT_EQ(asked[0][0].toBool(), !on);
            EXPECT_EQ(asked[1][0].toBool(), !on);
            asked.clear();
        }
    }
}

TEST_F(SettingsPageTest, FirewallRowBusyBeatsAllowedBeatsDefault)
{
    struct Case {
        const char* name;
        bool busy;
        bool checking;
        bool port_open;
        bool may_block;
        bool off;
        const char* allow_text;
        bool allow_enabled;
        const char* check_text;
        const char* turn_on_text; // null: no "Turn firewall on"
        const char* status;
    };
    const Case cases[] = {
        {"a change runs: busy wins over allowed",
            true,
            false,
            true,
            true,
            true,
            "Opening...",
            false,
            "Check again",
            "Turning on...",
            "✔ Checked just now"},
        {"allowed",
            false,
            false,
            true,
            false,
            false,
            "✔ Already allowed",
            false,
            "Check again",
            nullptr,
            "✔ Checked just now"},
        {"blocked",
            false,
            false,
            false,
            true,
            false,
            "Allow it through",
            true,
            "Check again",
            nullptr,
            "✔ Checked just now"},
        {"firewall off",
            false,
            false,
            false,
            false,
            true,
            "Allow it through",
            false,
            "Check again",
            "Turn firewall on",
            "✔ Checked just now"},
        {"a check runs",
            false,
            true,
            false,
            true,
            false,
            "Allow it through",
            true,
            "Checking...",
            nullptr,
            "Looking at your firewall..."},
    };
    load_page(1000, 2000, {{QStringLiteral("firewall_checked_text"), QStringLiteral("✔ Checked just now")}});
    QSignalSpy allow(harness.root(), SIGNAL(firewall_allow_link()));
    QSignalSpy check(harness.root(), SIGNAL(firewall_check_requested()));
    QSignalSpy turn_on(harness.root(), SIGNAL(firewall_turn_on()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("firewall_busy", c.busy);
        set("firewall_checking", c.checking);
        set("firewall_port_open", c.port_open);
        set("firewall_may_block", c.may_block);
        set("firewall_off", c.off);
        allow.clear();
        check.clear();
        turn_on.clear();
        EXPECT_EQ(text_of("allow_link_button"), QString::fromUtf8(c.allow_text));
        EXPECT_EQ(item("allow_link_button")->isEnabled(), c.allow_enabled);
        EXPECT_EQ(text_of("check_firewall_button"), QString::fromUtf8(c.check_text));
        EXPECT_EQ(item("check_firewall_button")->isEnabled(), !c.checking);
        EXPECT_EQ(text_of("firewall_status_line"), QString::fromUtf8(c.status));
        QQuickItem* turn_on_button = find(QStringLiteral("firewall_on_button"));
        ASSERT_EQ(turn_on_button != nullptr, c.turn_on_text != nullptr);
        click("allow_link_button");
        click("check_firewall_button");
        EXPECT_EQ(allow.size(), c.allow_enabled ? 1 : 0);
        EXPECT_EQ(check.size(), c.checking ? 0 : 1);
        if (turn_on_button) {
            EXPECT_EQ(turn_on_button->property("text").toString(), QString::fromUtf8(c.turn_on_text));
            EXPECT_EQ(rect_in(turn_on_button, content()), QRectF(334, 348, 200, 34));
            click_item(turn_on_button);
            EXPECT_EQ(turn_on.size(), c.busy ? 0 : 1);
        }
    }
    EXPECT_EQ(rect_in(item("firewall_status_line"), content()), QRectF(560, 348, 200, 34));
    set("page_width", 670);
    EXPECT_EQ(item("firewall_status_line")->width(), 0) << "no room left at 670";
}

TEST_F(SettingsPageTest, GroupsListGrowsFromTheFourthRowAndRowsShowTheirCounts)
{
    struct Case {
        const char* name;
        int rows;
        double content_height;
        bool bar;
    };
    const Case cases[] = {
        {"no groups: an empty 144 box", 0, 144, false},
        {"three rows still fit", 3, 144, false},
        {"four rows need the bar", 4, 148, true},
        {"thirteen rows", 13, 472, true},
    };
    load_page(1000, 2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->set_rows(groups(c.rows));
        settle();
        EXPECT_EQ(item("group_list")->property("contentHeight").toDouble(), c.content_height);
        EXPECT_EQ(item("group_list_scroll_bar")->isVisible(), c.bar);
        EXPECT_EQ(rect_in(item("group_list_box"), content()), QRectF(0, 908, 660, 144));
        EXPECT_EQ(rect_in(item("group_list_scroll_bar"), item("group_list_box")), QRectF(656, 0, 11, 144));
    }
    struct RowCase {
        int index;
        const char* count;
        QColor background;
    };
    const RowCase rows[] = {
        {0, "0 devices", themed_fill(140, 0.024f, 0.976f)},
        {1, "1 device", QColor(0xff, 0xff, 0xff)},
        {2, "2 devices", themed_fill(140, 0.024f, 0.976f)},
        {12, "12 devices", themed_fill(140, 0.024f, 0.976f)},
    };
    for (const RowCase& r : rows) {
        SCOPED_TRACE(r.index);
        QQuickItem* group = row(r.index);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(rect_in(group, item("group_list")->property("contentItem").value<QQuickItem*>()),
            QRectF(7, 36 * r.index + 2, 632, 36));
        EXPECT_EQ(group->property("color").value<QColor>(), r.background);
        EXPECT_EQ(part(group, "group_count_text")->property("text").toString(), QString::fromLatin1(r.count));
        EXPECT_EQ(rect_in(part(group, "group_name_text"), group).x(), 10);
        EXPECT_EQ(part(group, "group_name_text")->width(), 632 - 260);
        EXPECT_EQ(rect_in(part(group, "rename_group_button"), group), QRectF(452, 3, 84, 30));
        EXPECT_EQ(rect_in(part(group, "remove_group_button"), group), QRectF(542, 3, 84, 30));
    }
}

TEST_F(SettingsPageTest, NewGroupBoxAddsWhatWasTypedAndEmptiesItself)
{
    load_page(1000, 2000);
    QSignalSpy added(harness.root(), SIGNAL(group_added(QString)));
    EXPECT_EQ(rect_in(item("new_group_box"), content()), QRectF(0, 1064, 530, 34));
    EXPECT_EQ(rect_in(item("add_group_button"), content()), QRectF(540, 1064, 120, 34));
    EXPECT_NE(find(QStringLiteral("new_group_placeholder")), nullptr);
    EXPECT_FALSE(item("add_group_button")->isEnabled());

    QQuickItem* input = item("new_group_field")->childItems().constFirst();
    input->forceActiveFocus();
    QTest::keyClick(harness.window(), Qt::Key_Space);
    settle();
    EXPECT_EQ(harness.property("new_group_name").toString(), QStringLiteral(" "));
    EXPECT_EQ(find(QStringLiteral("new_group_placeholder")), nullptr) << "a space hides the hint";
    EXPECT_TRUE(item("add_group_button")->isEnabled());
    click("add_group_button");
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0][0].toString(), QStringLiteral(" ")) << "passed on as typed";
    EXPECT_EQ(harness.property("new_group_name").toString(), QString());
    EXPECT_EQ(item("new_group_field")->property("text").toString(), QString());
    EXPECT_NE(find(QStringLiteral("new_group_placeholder")), nullptr);

    struct Case {
        const char* name;
        const char* typed;
    };
    const Case cases[] = {{"a name", "Kids"}, {"Enter on an empty box still asks", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        added.clear();
        input->forceActiveFocus();
        for (const char key : std::string(c.typed))
            QTest::keyClick(harness.window(), key);
        QTest::keyClick(harness.window(), Qt::Key_Return);
        settle();
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added[0][0].toString(), QString::fromLatin1(c.typed));
        EXPECT_EQ(harness.property("new_group_name").toString(), QString());
        EXPECT_FALSE(item("add_group_button")->isEnabled());
    }
    // The frame's kept name reaches the box.
    set("new_group_name", QStringLiteral("Garden"));
    EXPECT_EQ(item("new_group_field")->property("text").toString(), QStringLiteral("Garden"));
}

TEST_F(SettingsPageTest, GroupRowsRenameAndRemoveOneAtATime)
{
    model->set_rows({{QStringLiteral("Kids"), 2}, {QStringLiteral("Garden"), 1}});
    load_page(1000, 2000);
    QSignalSpy renamed(harness.root(), SIGNAL(group_renamed(QString, QString)));
    QSignalSpy removed(harness.root(), SIGNAL(group_removed(QString)));
    const auto state_of = [&](int index) {
        QQuickItem* group = row(index);
        if (test::QmlHarness::find_item(group, QStringLiteral("group_rename_box")))
            return std::string("renaming");
        if (test::QmlHarness::find_item(group, QStringLiteral("group_question_text")))
            return std::string("confirming");
        return std::string("normal");
    };

    click_in_row(0, "rename_group_button");
    EXPECT_EQ(state_of(0), "renaming");
    EXPECT_EQ(part(row(0), "group_rename_field")->property("text").toString(), QStringLiteral("Kids"));
    EXPECT_EQ(rect_in(part(row(0), "group_rename_box"), row(0)), QRectF(8, 3, 432, 30));

    struct Step {
        const char* name;
        int row;
        const char* button;
        const char* state_0;
        const char* state_1;
    };
    const Step steps[] = {
        {"Remove on another row ends the rename", 1, "remove_group_button", "normal", "confirming"},
        {"Rename on the first row ends the question", 0, "rename_group_button", "renaming", "normal"},
        {"Cancel returns to normal", 0, "cancel_rename_button", "normal", "normal"},
        {"Keep it returns to normal without a request", 1, "remove_group_button", "normal", "confirming"},
        {"", 1, "keep_group_button", "normal", "normal"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        click_in_row(s.row, s.button);
        EXPECT_EQ(state_of(0), s.state_0);
        EXPECT_EQ(state_of(1), s.state_1);
    }
    EXPECT_TRUE(renamed.isEmpty());
    EXPECT_TRUE(removed.isEmpty());

    // The question names the group; "Yes, remove" clears the state before it asks.
    click_in_row(1, "remove_group_button");
    EXPECT_EQ(part(row(1), "group_question_text")->property("text").toString(),
        QStringLiteral("Remove Garden? Its devices become individuals."));
    click_in_row(1, "confirm_remove_group_button");
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][0].toString(), QStringLiteral("Garden"));
    EXPECT_EQ(harness.property("removing_group").toString(), QString());

    // Save and Enter send the old name and the text as typed, then end the rename.
    struct Save {
        const char* name;
        const char* typed; // replaces the box's text
        bool by_enter;
        bool save_enabled;
    };
    const Save saves[] = {
        {"Save sends the typed name", "Family", false, true},
        {"blanks enable Save and go as typed", "  ", false, true},
        {"Enter in an empty box still asks", "", true, false},
    };
    for (const Save& s : saves) {
        SCOPED_TRACE(s.name);
        renamed.clear();
        click_in_row(0, "rename_group_button");
        QQuickItem* input = part(row(0), "group_rename_field")->childItems().constFirst();
        input->forceActiveFocus();
        QTest::keySequence(harness.window(), QKeySequence::SelectAll);
        QTest::keyClick(harness.window(), Qt::Key_Backspace);
        for (const char key : std::string(s.typed))
            QTest::keyClick(harness.window(), key);
        settle();
        EXPECT_EQ(harness.property("group_rename_text").toString(), QString::fromLatin1(s.typed));
        EXPECT_EQ(part(row(0), "save_group_name_button")->isEnabled(), s.save_enabled);
        if (s.by_enter)
            QTest::keyClick(harness.window(), Qt::Key_Return);
        else
            click_in_row(0, "save_group_name_button");
        settle();
        ASSERT_EQ(renamed.size(), 1);
        EXPECT_EQ(renamed[0][0].toString(), QStringLiteral("Kids"));
        EXPECT_EQ(renamed[0][1].toString(), QString::fromLatin1(s.typed));
        EXPECT_EQ(state_of(0), "normal");
    }
    // "Cancel" keeps the typed text until the next "Rename" overwrites it with the group's name.
    click_in_row(0, "rename_group_button");
    set("group_rename_text", QStringLiteral("Half typed"));
    click_in_row(0, "cancel_rename_button");
    EXPECT_EQ(harness.property("group_rename_text").toString(), QStringLiteral("Half typed"));
    click_in_row(0, "rename_group_button");
    EXPECT_EQ(part(row(0), "group_rename_field")->property("text").toString(), QStringLiteral("Kids"));
    // A rebuilt list keeps the rename: the state is held by name.
    model->set_rows({{QStringLiteral("Kids"), 3}});
    settle();
    EXPECT_EQ(state_of(0), "renaming");
}

TEST_F(SettingsPageTest, PageScrollBarFromAVisibleHeightOf1121)
{
    struct Case {
        const char* name;
        int height;
        bool shown;
    };
    const Case cases[] = {{"1122 shows all", 1122 + 116, false}, {"1121 does not", 1121 + 116, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_page(1000, c.height);
        EXPECT_EQ(item("settings_scroll_bar")->isVisible(), c.shown);
        EXPECT_EQ(page_rect("settings_scroll_bar"), QRectF(964, 100, 11, c.height - 116));
        EXPECT_EQ(page_rect("settings_scroll_area"), QRectF(46, 100, 890, c.height - 116));
    }
    // Cards follow the content; the paragraphs stop widening at 660 while the column keeps widening.
    load_page(1200, 400);
    scroll_to(300);
    EXPECT_EQ(page_rect("settings_card_2"), QRectF(36, 100 + 262 - 300, 1114, 132));
    EXPECT_EQ(item("probe_paragraph")->width(), 660);
    EXPECT_EQ(item("settings_scroll_area")->width(), 1090);
}

/// The whole window on its Settings page, 1,000 by 1,300, with stand-ins for the sound player and PowerShell.
class SettingsPageFlow : public ui_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_bench.add_program("paplay");
        m_cache = std::make_unique<test::ScopedEnv>("XDG_CACHE_HOME", (m_bench.folder() / "cache").string());
        resize(1000, 1300);
        QMetaObject::invokeMethod(window->window(),
            "open_task_page_by_title",
            Q_ARG(QVariant, QVariant(QStringLiteral("Settings"))));
        QCoreApplication::processEvents();
    }

    void click_switch(const char* name)
    {
        QQuickItem* touch = ui_test::find_item(item(name), QStringLiteral("switch_touch"));
        ASSERT_NE(touch, nullptr);
        QTest::mouseClick(window->window(),
            Qt::LeftButton,
            Qt::NoModifier,
            touch->mapToScene(QPointF(touch->width() / 2, touch->height() / 2)).toPoint());
        QCoreApplication::processEvents();
    }

    [[nodiscard]] double knob_x(const char* name) const
    {
        QQuickItem* knob = ui_test::find_item(item(name), QStringLiteral("switch_knob"));
        return knob ? knob->x() : -1;
    }

    [[nodiscard]] std::filesystem::path folder() const
    {
        return std::filesystem::path(m_dir.path().toStdString());
    }

    QTemporaryDir m_dir;
    test::Standins m_bench;
    std::unique_ptr<test::ScopedEnv> m_cache;
};

TEST_F(SettingsPageFlow, AlertSoundsOnPlaysOneChimeAndRestoreCountsTheShortcuts)
{
    const std::filesystem::path marker = folder() / std::string(core::alert_sounds_marker_name);
    std::ofstream(marker) << "";
    lib::SystemSwitches switches;
    switches.alert_sounds->load_marker(folder());
    lib::wire_alert_switches(*window, switches, true);
    window->set_alert_sounds(switches.alert_sounds->enabled());
    EXPECT_EQ(knob_x("alert_sounds_switch"), 3) << "the marker says off";

    click_switch("alert_sounds_switch");
    EXPECT_TRUE(window->alert_sounds());
    EXPECT_EQ(knob_x("alert_sounds_switch"), 25);
    EXPECT_EQ(text_of("alert_sounds_state"),
        QStringLiteral("On: a long alarm for an intruder, a soft chime for a new device"));
    EXPECT_FALSE(std::filesystem::exists(marker));
    ASSERT_TRUE(m_bench.wait_for_finished_calls("paplay", 1));
    core::join_alert_threads();
    const auto calls = m_bench.calls("paplay");
    ASSERT_EQ(calls.size(), 1U) << "one chime";
    EXPECT_EQ(std::filesystem::path(calls[0].arguments.back()).filename(), core::chime_file_name);

    test::ScopedEnv no_everyone_install("ProgramFiles", std::nullopt);
    m_bench.set_answer("powershell.exe", {"Directory: C:\\Users\\x\n4\n", "", 0});
    lib::wire_restore_shortcuts(*window, true);
    window->set_notice_text(QString());
    click("restore_icons_button");
    EXPECT_TRUE(ui_test::wait_until([&] {
        return !window->notice_text().isEmpty();
    }));
    EXPECT_EQ(window->notice_text(),
        QStringLiteral("The shortcuts are back on the desktop and in the Start menu (4 made.)"));
}

TEST_F(SettingsPageFlow, ARefusedProtectedSwitchStaysUntilTheAdminSignsIn)
{
    auto app = std::make_shared<lib::AppState>();
    app->checks.endpoints.trace_base = "https://trace.test:8443";
    app->settings.probe = true;
    window->set_probe(true);
    app->admin.store.record = core::AdminFile{};
    lib::wire_settings_handlers(*window, app);
    EXPECT_EQ(text_of("external_ip_state"), QStringLiteral("On: asks trace.test which address the Internet sees"));

    click_switch("probe_switch");
    click_switch("probe_switch");
    EXPECT_TRUE(window->probe()) << "refused: the switch stays";
    EXPECT_EQ(knob_x("probe_switch"), 25);
    EXPECT_EQ(text_of("probe_state"), QStringLiteral("On: ask devices for their name and web page"));

    app->admin.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(900);
    auto held = app->admin.take_held();
    ASSERT_TRUE(held.has_value());
    held->run();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->probe());
    EXPECT_EQ(knob_x("probe_switch"), 3);
    EXPECT_EQ(text_of("probe_state"), QStringLiteral("Off: use only what this computer already knows"));
    app->admin.drop_held();
}

using FrameWiring = ui_test::TasksPageTest;

TEST_F(FrameWiring, PagesRequestsReachTheWindowAndTheFrameKeepsTheGroupTexts)
{
    std::vector<std::string> seen;
    const auto record = [&](std::string what) {
        seen.push_back(std::move(what));
    };
    window->on_probe_changed([&](bool on) {
        record("probe " + std::to_string(on));
    });
    window->on_external_ip_changed([&](bool on) {
        record("external ip " + std::to_string(on));
    });
    window->on_alert_sounds_changed([&](bool on) {
        record("sounds " + std::to_string(on));
    });
    window->on_start_at_login_changed([&](bool on) {
        record("login " + std::to_string(on));
    });
    window->on_firewall_allow_link([&] {
        record("allow");
    });
    window->on_firewall_check_requested([&] {
        record("check");
    });
    window->on_firewall_turn_on([&] {
        record("turn on");
    });
    window->on_desktop_icons_requested([&] {
        record("icons");
    });
    window->on_group_added([&](const QString& name) {
        record("add " + name.toStdString());
    });
    window->on_group_removed([&](const QString& name) {
        record("remove " + name.toStdString());
    });
    window->on_group_renamed([&](const QString& old_name, const QString& new_name) {
        record("rename " + old_name.toStdString() + " to " + new_name.toStdString());
    });
    window->on_admin_action([&](const QString& word) {
        record("admin " + word.toStdString());
    });
    struct Case {
        const char* title;
        const char* page;
        const char* request;
        std::vector<QVariant> args;
        const char* handled;
    };
    const Case cases[] = {
        {"Settings", "settings_page", "probe_changed", {true}, "probe 1"},
        {"Settings", "settings_page", "external_ip_changed", {false}, "external ip 0"},
        {"Settings", "settings_page", "alert_sounds_changed", {true}, "sounds 1"},
        {"Settings", "settings_page", "start_at_login_changed", {true}, "login 1"},
        {"Settings", "settings_page", "firewall_allow_link", {}, "allow"},
        {"Settings", "settings_page", "firewall_check_requested", {}, "check"},
        {"Settings", "settings_page", "firewall_turn_on", {}, "turn on"},
        {"Settings", "settings_page", "desktop_icons_requested", {}, "icons"},
        {"Settings", "settings_page", "group_added", {QStringLiteral(" Kids ")}, "add  Kids "},
        {"Settings", "settings_page", "group_removed", {QStringLiteral("Garden")}, "remove Garden"},
        {"Settings",
            "settings_page",
            "group_renamed",
            {QStringLiteral("Kids"), QStringLiteral("Family")},
            "rename Kids to Family"},
        {"Admin & Passwords", "admin_passwords_page", "admin_action", {QStringLiteral("link-set")}, "admin link-set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.request);
        open_by_title(QString::fromUtf8(c.title));
        QQuickItem* hosted = find(QString::fromLatin1(c.page));
        ASSERT_NE(hosted, nullptr);
        seen.clear();
        ASSERT_TRUE(raise(hosted, QString::fromLatin1(c.request), c.args));
        EXPECT_EQ(seen, std::vector<std::string>{c.handled});
    }

    // The typed texts and the rows' states outlive the page; a new Tasks page starts them empty.
    const char* kept[] = {"new_group_name", "renaming_group", "removing_group", "group_rename_text"};
    open_by_title(QStringLiteral("Settings"));
    for (const char* name : kept)
        find(QStringLiteral("settings_page"))->setProperty(name, QStringLiteral("Kept ") + QLatin1String(name));
    open_by_title(QStringLiteral("Admin & Passwords"));
    EXPECT_EQ(find(QStringLiteral("settings_page")), nullptr);
    open_by_title(QStringLiteral("Settings"));
    for (const char* name : kept) {
        SCOPED_TRACE(name);
        EXPECT_EQ(find(QStringLiteral("settings_page"))->property(name).toString(),
            QStringLiteral("Kept ") + QLatin1String(name));
        page()->setProperty(name, QStringLiteral("From the frame"));
        EXPECT_EQ(find(QStringLiteral("settings_page"))->property(name).toString(), QStringLiteral("From the frame"));
    }
    window->set_main_page(3);
    show_tasks();
    for (const char* name : kept)
        EXPECT_EQ(page()->property(name).toString(), QString()) << name;
}

} // namespace
