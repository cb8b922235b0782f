#include "device_dialog_fixture.h"

namespace
{

using lib::DeviceInfo;
using ui_test::device_row;
using ui_test::DeviceDialogTest;

class DeviceChoiceDialogs : public DeviceDialogTest
{
protected:
    [[nodiscard]] std::vector<int> marked_rows(const char* prefix, int count) const
    {
        std::vector<int> marked;
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i);
            if (item(name.c_str())->property("marked").toBool())
                marked.push_back(i);
        }
        return marked;
    }

    void click_at(QPoint point) const
    {
        QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, point);
        QCoreApplication::processEvents();
    }
};

TEST_F(DeviceChoiceDialogs, PicturePickerMarksTheChoiceInForceAndClosesOnAChoice)
{
    DeviceInfo program_picked = device_row("Hall phone");
    program_picked.kind_id = QStringLiteral("phone");
    DeviceInfo nas = device_row("Store");
    nas.kind_id = QStringLiteral("nas");
    nas.icon_chosen = true;
    DeviceInfo odd = device_row("Odd");
    odd.kind_id = QStringLiteral("this-pc");
    odd.icon_chosen = true;
    struct Case {
        const char* name;
        DeviceInfo row;
        int device;
        const char* title;
        const char* source;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"never chosen, pictured as a phone",
            program_picked,
            0,
            "Picture for Hall phone",
            "Right now: chosen by the program from its name.",
            {0}},
        {"chosen NAS", nas, 0, "Picture for Store", "Right now: your choice.", {21}},
        {"chosen, but not a kind the picker offers", odd, 0, "Picture for Odd", "Right now: your choice.", {}},
        {"no row at the index", nas, 3, "Picture for ", "Right now: chosen by the program from its name.", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_picture_choice(-1);
        show_rows({c.row});
        window->set_picture_choice(c.device);
        QCoreApplication::processEvents();
        const QQuickItem* panel = item("picker_panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(QRectF(panel->x(), panel->y(), panel->width(), panel->height()), QRectF(250, 40, 400, 520));
        EXPECT_EQ(text_of("picker_title"), QString::fromUtf8(c.title));
        EXPECT_EQ(text_of("picker_source"), QString::fromUtf8(c.source));
        EXPECT_EQ(marked_rows("picture_row_", 28), c.marked);
    }

    const QQuickItem* row = item("picture_row_27");
    EXPECT_EQ(QRectF(row->x(), row->y(), row->width(), row->height()), QRectF(0, 34 * 27, 346, 30));
    EXPECT_EQ(item("picture_row_27")->property("label").toString(), QStringLiteral("Other device"));
    EXPECT_NE(colour_of("picture_row_0"), colour_of("picture_row_1")) << "the mark shows";
    EXPECT_TRUE(item("picker_scroll_bar")->isVisible()) << "948 of content in 390";
    EXPECT_EQ(ui_test::find_item(item("picker_scroll_bar"), QStringLiteral("scroll_handle"))->y(), 0);

    struct Choice {
        const char* name;
        const char* target;
        const char* call;
    };
    const Choice choices[] = {
        {"Automatic sends the empty kind", "picture_row_0", "picture(0,)"},
        {"Laptop", "picture_row_1", "picture(0,laptop)"},
        {"Close chooses nothing", "picker_close_button", ""},
        {"the backdrop chooses nothing", "picker_backdrop_area", ""},
        {"an empty part of the panel does nothing", "picker_panel_area", ""},
    };
    show_rows({program_picked});
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        calls.clear();
        window->set_picture_choice(0);
        QCoreApplication::processEvents();
        const bool stays = std::string(c.target) == "picker_panel_area";
        if (std::string(c.target) == "picker_backdrop_area")
            click_at(QPoint(5, 5));
        else if (stays)
            click_at(QPoint(250 + 200, 40 + 480));
        else
            click(c.target);
        EXPECT_EQ(calls, c.call[0] ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        EXPECT_EQ(window->picture_choice(), stays ? 0 : -1) << "a choice closes at once";
    }
}

TEST_F(DeviceChoiceDialogs, GroupChooserShowsTheGroupAndWhoChoseIt)
{
    DeviceInfo automatic = device_row("Hall phone");
    DeviceInfo no_group = device_row("Camera");
    no_group.group_chosen = true;
    DeviceInfo placed = device_row("Tablet");
    placed.group_name = QStringLiteral("Tablets");
    DeviceInfo chosen = device_row("Kids tablet");
    chosen.group_name = QStringLiteral("Kids");
    chosen.group_chosen = true;
    DeviceInfo other_case = device_row("Desk");
    other_case.group_name = QStringLiteral("tablets");
    other_case.group_chosen = true;
    struct Case {
        const char* name;
        DeviceInfo row;
        int device;
        const char* title;
        const char* source;
        bool automatic;
        bool no_group;
        std::vector<int> marked;
        const char* second_label;
    };
    show_group_names({"Phones", "Tablets", "Kids"});
    const Case cases[] = {
        {"never placed: Automatic",
            automatic,
            0,
            "Group for Hall phone",
            "Right now: no group.",
            true,
            false,
            {},
            "Tablets"},
        {"put in no group by the user",
            no_group,
            0,
            "Group for Camera",
            "Right now: no group.",
            false,
            true,
            {},
            "Tablets"},
        {"placed by the program: check mark, no highlight",
            placed,
            0,
            "Group for Tablet",
            "Right now: Tablets (chosen by the program).",
            true,
            false,
            {},
            "\u2714  Tablets"},
        {"chosen by the user: check mark and highlight",
            chosen,
            0,
            "Group for Kids tablet",
            "Right now: Kids (your choice).",
            false,
            false,
            {2},
            "Tablets"},
        {"letter case makes another group",
            other_case,
            0,
            "Group for Desk",
            "Right now: tablets (your choice).",
            false,
            false,
            {},
            "Tablets"},
        {"no row at the index", chosen, 4, "Group for ", "Right now: no group.", true, false, {}, "Tablets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_group_chooser_device(-1);
        show_rows({c.row});
        window->set_group_chooser_device(c.device);
        QCoreApplication::processEvents();
        const QQuickItem* panel = item("chooser_panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(QRectF(panel->x(), panel->y(), panel->width(), panel->height()), QRectF(220, 40, 460, 520));
        EXPECT_EQ(text_of("chooser_title"), QString::fromUtf8(c.title));
        EXPECT_EQ(text_of("chooser_source"), QString::fromUtf8(c.source));
        EXPECT_EQ(item("automatic_entry")->property("marked").toBool(), c.automatic);
        EXPECT_EQ(item("no_group_entry")->property("marked").toBool(), c.no_group);
        EXPECT_EQ(marked_rows("group_row_", 3), c.marked);
        EXPECT_EQ(item("group_row_1")->property("label").toString(), QString::fromUtf8(c.second_label));
        EXPECT_EQ(y_of("group_row_2"), 34 * 4);
        EXPECT_FALSE(item("use_name_button")->isEnabled()) << "nothing typed";
    }

    struct Rows {
        std::vector<const char*> names;
        bool scroll_bar;
    };
    const Rows lists[] = {
        {{"1", "2", "3", "4", "5", "6", "7"}, false},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, true},
    };
    for (const Rows& r : lists) {
        SCOPED_TRACE(r.names.size());
        show_group_names(r.names);
        EXPECT_EQ(item("chooser_scroll_bar")->isVisible(), r.scroll_bar);
    }
}

TEST_F(DeviceChoiceDialogs, LongAndMarkedUpNamesStayOnOneElidedPlainLine)
{
    const QString long_name = QStringLiteral("<b>x</b>\u0007") + QString(10000, QLatin1Char('W'));
    DeviceInfo row = device_row("");
    row.shown_name = long_name;
    row.group_name = long_name;
    row.group_chosen = true;
    show_rows({row});
    show_group_names({"Phones"});
    struct Case {
        const char* name;
        const char* title;
        qreal width;
    };
    const Case cases[] = {
        {"picture picker", "picker_title", 360},
        {"group chooser", "chooser_title", 420},
    };
    window->set_picture_choice(0);
    window->set_group_chooser_device(0);
    QCoreApplication::processEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QQuickItem* title = item(c.title);
        EXPECT_EQ(title->width(), c.width);
        EXPECT_TRUE(title->property("truncated").toBool()) << "elided at its end";
        EXPECT_EQ(title->property("lineCount").toInt(), 1);
        EXPECT_EQ(title->property("textFormat").toInt(), Qt::PlainText);
        EXPECT_TRUE(text_of(c.title).endsWith(long_name));
    }
}

TEST_F(DeviceChoiceDialogs, GroupChooserHandsEveryChoiceOverAndCloses)
{
    show_rows({device_row("Phone"), device_row("Tablet")});
    show_group_names({"Phones", "Tablets"});
    struct Case {
        const char* name;
        const char* typed;
        const char* target; // an item to click, or "enter"
        const char* call;
        bool closes;
    };
    const Case cases[] = {
        {"Automatic", "", "automatic_entry", "group(1,)", true},
        {"No group", "", "no_group_entry", "group(1,-)", true},
        {"a known group", "", "group_row_1", "group(1,Tablets)", true},
        {"a typed name, untrimmed", "  Garage  ", "use_name_button", "group(1,  Garage  )", true},
        {"Enter with a name", "Shed", "enter", "group(1,Shed)", true},
        {"Enter with nothing typed", "", "enter", "", false},
        {"Use name with nothing typed", "", "use_name_button", "", false},
        {"Close", "Shed", "chooser_close_button", "", true},
        {"the backdrop", "", "backdrop", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        window->set_group_chooser_text(QString::fromUtf8(c.typed));
        window->set_group_chooser_device(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(text_of("new_group_input"), QString::fromUtf8(c.typed));
        const std::string target = c.target;
        if (target == "enter") {
            click("new_group_input");
            QTest::keyClick(window->window(), Qt::Key_Return);
            QCoreApplication::processEvents();
        } else if (target == "backdrop") {
            click_at(QPoint(5, 5));
        } else {
            click(c.target);
        }
        EXPECT_EQ(calls, c.call[0] ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        EXPECT_EQ(window->group_chooser_device(), c.closes ? -1 : 1);
        window->set_group_chooser_device(-1);
    }

    // Typing goes into the window's text at once and enables "Use name".
    window->set_group_chooser_text(QString());
    window->set_group_chooser_device(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(item("new_group_input")->hasActiveFocus()) << "the chooser does not take the focus";
    click("new_group_input");
    ui_test::type_text(window->window(), QStringLiteral("Attic"));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->group_chooser_text(), QStringLiteral("Attic"));
    EXPECT_TRUE(item("use_name_button")->isEnabled());
}

TEST_F(DeviceChoiceDialogs, NameDialogSavesOnEnterOrSaveAndCancelSavesNothing)
{
    show_rows({device_row("Phone"), device_row("Tablet")});
    struct Case {
        const char* name;
        const char* typed;
        const char* action; // "enter", "save", "cancel", "backdrop", "panel"
        const char* call;
        int after;
    };
    const Case cases[] = {
        {"Save as typed", "Kitchen TV", "save", "rename(1,Tablet Kitchen TV)", -1},
        {"Enter saves like Save", "x", "enter", "rename(1,Tablet x)", -1},
        {"Cancel saves nothing", "y", "cancel", "", -1},
        {"the backdrop saves nothing", "z", "backdrop", "", -1},
        {"an empty part of the panel does nothing", "", "panel", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        window->set_rename_text(QStringLiteral("Tablet"));
        window->set_rename_device(1);
        QCoreApplication::processEvents();
        const QQuickItem* panel = item("rename_panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(QRectF(panel->x(), panel->y(), panel->width(), panel->height()), QRectF(250, 205, 400, 190));
        EXPECT_TRUE(item("rename_input")->hasActiveFocus()) << "typing goes straight into the name";
        QTest::keyClick(window->window(), Qt::Key_End);
        if (c.typed[0])
            ui_test::type_text(window->window(), QStringLiteral(" ") + QString::fromUtf8(c.typed));
        QCoreApplication::processEvents();
        const std::string action = c.action;
        if (action == "enter")
            QTest::keyClick(window->window(), Qt::Key_Return);
        else if (action == "save")
            click("rename_save_button");
        else if (action == "cancel")
            click("rename_cancel_button");
        else if (action == "backdrop")
            click_at(QPoint(5, 5));
        else
            click_at(QPoint(250 + 20, 205 + 170));
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, c.call[0] ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        EXPECT_EQ(window->rename_device(), c.after);
        window->set_rename_device(-1);
    }
    EXPECT_EQ(ui_test::find_item(window->window()->contentItem(), QStringLiteral("rename_panel")), nullptr);
    window->set_rename_device(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("rename_title"), QStringLiteral("Friendly name"));
    EXPECT_EQ(text_of("rename_explanation"),
        QStringLiteral("Leave it empty to use the detected name again. The name is saved for every computer sharing "
                       "your configuration."));
    EXPECT_EQ(ui_test::hex(colour_of("rename_input")), QStringLiteral("#ff10264d"));
}

} // namespace
