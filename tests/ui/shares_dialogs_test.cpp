#include "lib/shares_window/shares_window.h"
#include "support/qml_harness.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// The Zorvik Shares window with its menu and dialogs; each callback a test watches writes one line to `heard`.
class SharesDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        window = lib::SharesWindow::create(&error);
        ASSERT_TRUE(window) << error.toStdString();
        window->show();
        window->window()->resize(800, 600);
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return test::QmlHarness::find_item(window->window()->contentItem(), name);
    }

    [[nodiscard]] QQuickItem* find(const char* name) const
    {
        return find(QString::fromLatin1(name));
    }

    [[nodiscard]] QQuickItem* find_in(const char* parent, const char* name) const
    {
        QQuickItem* found = find(parent);
        return found ? test::QmlHarness::find_item(found, QString::fromLatin1(name)) : nullptr;
    }

    [[nodiscard]] QString text_of(const char* name) const
    {
        const QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    // Whether the item exists and shows, its own flag and its parents' alike.
    [[nodiscard]] bool shown(const char* name) const
    {
        const QQuickItem* item = find(name);
        return item && item->isVisible();
    }

    [[nodiscard]] QColor border_of(const char* name) const
    {
        const QQuickItem* item = find(name);
        const QObject* border = item ? item->property("border").value<QObject*>() : nullptr;
        return border ? border->property("color").value<QColor>() : QColor();
    }

    [[nodiscard]] QRectF rect_of(const char* name) const
    {
        return test::QmlHarness::scene_geometry(find(name));
    }

    // Runs the pending events, the deletion of a closed dialog included.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void click_at(QPointF point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window->window(), button, Qt::NoModifier, point.toPoint());
        settle();
    }

    // Types into whichever item has the keyboard focus.
    void type(const char* text)
    {
        for (const char* c = text; *c != 0; ++c)
            QTest::keyClick(window->window(), *c);
        settle();
    }

    void click(const char* name, Qt::MouseButton button = Qt::LeftButton)
    {
        const QRectF area = rect_of(name);
        ASSERT_FALSE(area.isEmpty()) << name;
        click_at(area.center(), button);
    }

    void open_menu(bool on_item, int row, double x, double y)
    {
        window->set_menu_open(false);
        window->set_menu_on_item(on_item);
        window->set_menu_item_index(row);
        window->set_menu_x(x);
        window->set_menu_y(y);
        window->set_menu_open(true);
        settle();
        // The menu's column places its entries when the window is polished; a frame makes sure it was, whatever
        // ran before.
        (void)window->window()->grabWindow();
    }

    // Each heard callback notes what the window's dialog properties were when it ran.
    void listen()
    {
        auto note = [this](const QString& line) {
            heard.push_back(line.toStdString() + " menu=" + (window->menu_open() ? "open" : "closed") + " kind="
                + window->dialog_kind().toStdString() + " chooser=" + (window->open_with_open() ? "open" : "closed"));
        };
        window->on_open_item([note](int row) {
            note(QStringLiteral("open_item %1").arg(row));
        });
        window->on_choose_program([note](int row) {
            note(QStringLiteral("choose_program %1").arg(row));
        });
        window->on_copy_selected([note] {
            note(QStringLiteral("copy_selected"));
        });
        window->on_cut_selected([note] {
            note(QStringLiteral("cut_selected"));
        });
        window->on_paste([note] {
            note(QStringLiteral("paste"));
        });
        window->on_delete_selected([note] {
            note(QStringLiteral("delete_selected"));
        });
        window->on_refresh([note] {
            note(QStringLiteral("refresh"));
        });
        window->on_show_properties([note](bool on_item) {
            note(QStringLiteral("show_properties %1").arg(on_item ? QStringLiteral("true") : QStringLiteral("false")));
        });
        window->on_answer_clash([note](int answer, bool rest) {
            note(QStringLiteral("answer_clash %1 %2")
                     .arg(answer)
                     .arg(rest ? QStringLiteral("true") : QStringLiteral("false")));
        });
        window->on_confirm_delete([note] {
            note(QStringLiteral("confirm_delete"));
        });
        window->on_make_folder([note](const QString& name) {
            note(QStringLiteral("make_folder [%1]").arg(name));
        });
        window->on_install_clipboard_helper([note] {
            note(QStringLiteral("install_clipboard_helper"));
        });
        window->on_open_with_program([note](int row) {
            note(QStringLiteral("open_with_program %1").arg(row));
        });
        window->on_open_web_link([note](const QString& address) {
            note(QStringLiteral("open_web_link ") + address);
        });
        window->on_sign_in([note](const QString& computer,
                               const QString& share,
                               const QString& user,
                               const QString& password,
                               bool remember) {
            note(
                QStringLiteral("sign_in %1|%2|%3|%4|%5")
                    .arg(computer, share, user, password, remember ? QStringLiteral("true") : QStringLiteral("false")));
        });
    }

    [[nodiscard]] std::string last_heard() const
    {
        return heard.empty() ? std::string() : heard.back();
    }

    static std::vector<lib::ShareItemRow> listing()
    {
        std::vector<lib::ShareItemRow> rows;
        for (const auto& [name, folder] : {std::pair{"Albums", true}, {"a.txt", false}, {"b.txt", false}}) {
            lib::ShareItemRow row;
            row.name_text = QString::fromUtf8(name);
            row.opens_inward = folder;
            rows.push_back(row);
        }
        return rows;
    }

    std::unique_ptr<lib::SharesWindow> window;
    std::vector<std::string> heard;
};

TEST_F(SharesDialogsTest, MenuEntriesHeightsLabelsAndPlacement)
{
    ASSERT_EQ(window->window()->size(), QSize(800, 600)) << "the placement cases need an 800 x 600 window";
    window->set_items(listing());
    struct Case {
        const char* name;
        bool on_item;
        int row;
        int picked;
        double height;
        std::vector<const char*> entries; // the shown entries' labels, top to bottom
    };
    const Case cases[] = {
        {"background", false, -1, 0, 139, {"Paste", "New folder...", "Refresh", "Properties"}},
        {"file row, three picked",
            true,
            1,
            3,
            289,
            {"Open",
                "Open with...",
                "Copy 3 items",
                "Cut 3 items",
                "Paste",
                "Delete 3 items...",
                "New folder...",
                "Refresh",
                "Properties"}},
        {"folder row: no Open with, Delete kept",
            true,
            0,
            1,
            259,
            {"Open folder", "Copy", "Cut", "Paste", "Delete...", "New folder...", "Refresh", "Properties"}},
        {"missing row counts as a file",
            true,
            7,
            0,
            289,
            {"Open", "Open with...", "Copy", "Cut", "Paste", "Delete...", "New folder...", "Refresh", "Properties"}},
    };
    const std::vector<const char*> entry_names{"menu_open_entry",
        "menu_open_with_entry",
        "menu_copy_entry",
        "menu_cut_entry",
        "menu_paste_entry",
        "menu_delete_entry",
        "menu_new_folder_entry",
        "menu_refresh_entry",
        "menu_properties_entry"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_selected_count(c.picked);
        open_menu(c.on_item, c.row, 20, 30);
        EXPECT_EQ(rect_of("menu_panel"), QRectF(20, 30, 190, c.height));
        std::vector<std::string> labels;
        double next_y = 5;
        for (const char* name : entry_names) {
            if (!shown(name))
                continue;
            labels.push_back(find_in(name, "menu_entry_label")->property("text").toString().toStdString());
            if (std::string(name) == "menu_properties_entry")
                next_y += 9; // the separator
            EXPECT_EQ(rect_of(name), QRectF(25, 30 + next_y, 180, 30)) << name;
            next_y += 30;
        }
        EXPECT_EQ(labels, std::vector<std::string>(c.entries.begin(), c.entries.end()));
        EXPECT_EQ(next_y + 5, c.height);
    }

    struct Place {
        const char* name;
        bool on_item;
        QPointF pointer;
        QPointF panel;
    };
    const Place places[] = {
        {"pushed in from the right edge", false, {750, 40}, {604, 40}},
        {"pushed up from the bottom", false, {100, 590}, {100, 425}},
        {"a file row's taller menu goes higher", true, {100, 590}, {100, 275}},
        {"room enough: at the pointer", false, {300, 200}, {300, 200}},
    };
    window->set_selected_count(1);
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        open_menu(p.on_item, p.on_item ? 1 : -1, p.pointer.x(), p.pointer.y());
        EXPECT_EQ(rect_of("menu_panel").topLeft(), p.panel);
        EXPECT_EQ(rect_of("menu_shadow").topLeft(), p.panel);
    }

    // The folder row's menu follows a row that turns into a file while the menu is open.
    open_menu(true, 0, 20, 30);
    EXPECT_EQ(rect_of("menu_panel").height(), 259);
    auto rows = listing();
    rows[0].opens_inward = false;
    window->set_items(rows);
    settle();
    EXPECT_EQ(rect_of("menu_panel").height(), 289);
    EXPECT_EQ(find_in("menu_open_entry", "menu_entry_label")->property("text").toString(), QStringLiteral("Open"));
}

TEST_F(SharesDialogsTest, MenuChoicesCloseTheMenuFirstAndDisabledEntriesKeepIt)
{
    window->set_items(listing());
    window->set_selected_count(2);
    listen();
    struct Case {
        const char* name;
        bool on_item;
        bool busy;
        bool can_paste;
        const char* entry;
        Qt::MouseButton button;
        std::string heard; // empty: nothing raised
        bool menu_stays;
    };
    const std::string closed = " menu=closed kind= chooser=closed";
    const Case cases[] = {
        {"Open passes the menu's row",
            true,
            false,
            false,
            "menu_open_entry",
            Qt::LeftButton,
            "open_item 1" + closed,
            false},
        {"Open with passes the row",
            true,
            false,
            false,
            "menu_open_with_entry",
            Qt::LeftButton,
            "choose_program 1" + closed,
            false},
        {"Copy", true, false, false, "menu_copy_entry", Qt::LeftButton, "copy_selected" + closed, false},
        {"Cut", true, false, false, "menu_cut_entry", Qt::LeftButton, "cut_selected" + closed, false},
        {"Paste when there is something",
            true,
            false,
            true,
            "menu_paste_entry",
            Qt::LeftButton,
            "paste" + closed,
            false},
        {"Delete", true, false, false, "menu_delete_entry", Qt::LeftButton, "delete_selected" + closed, false},
        {"Refresh", false, false, false, "menu_refresh_entry", Qt::LeftButton, "refresh" + closed, false},
        {"Properties of the item",
            true,
            false,
            false,
            "menu_properties_entry",
            Qt::LeftButton,
            "show_properties true" + closed,
            false},
        {"Properties of the folder",
            false,
            false,
            false,
            "menu_properties_entry",
            Qt::LeftButton,
            "show_properties false" + closed,
            false},
        {"busy: Open still works", true, true, false, "menu_open_entry", Qt::LeftButton, "open_item 1" + closed, false},
        {"busy: Copy still works",
            true,
            true,
            false,
            "menu_copy_entry",
            Qt::LeftButton,
            "copy_selected" + closed,
            false},
        {"busy: Cut is off", true, true, true, "menu_cut_entry", Qt::LeftButton, "", true},
        {"busy: Refresh is off", false, true, true, "menu_refresh_entry", Qt::LeftButton, "", true},
        {"nothing to paste: Paste is off", false, false, false, "menu_paste_entry", Qt::LeftButton, "", true},
        {"a right click on an entry does nothing", true, false, false, "menu_copy_entry", Qt::RightButton, "", true},
        {"a click on the separator does nothing", false, false, false, "menu_separator", Qt::LeftButton, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        window->set_busy(c.busy);
        window->set_can_paste(c.can_paste);
        open_menu(c.on_item, 1, 100, 100);
        click(c.entry, c.button);
        EXPECT_EQ(last_heard(), c.heard);
        EXPECT_EQ(heard.size(), c.heard.empty() ? 0u : 1u);
        EXPECT_EQ(window->menu_open(), c.menu_stays);
    }

    struct Outside {
        const char* name;
        Qt::MouseButton button;
    };
    for (const Outside& o :
        {Outside{"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}}) {
        SCOPED_TRACE(o.name);
        heard.clear();
        window->set_busy(false);
        open_menu(true, 1, 100, 100);
        click_at({600, 500}, o.button);
        EXPECT_FALSE(window->menu_open()) << "a release outside the panel closes the menu";
        EXPECT_TRUE(heard.empty()) << "and acts on nothing";
    }

    // New folder... raises nothing: it empties the name, then opens the folder dialog.
    window->set_new_folder_name(QStringLiteral("old name"));
    open_menu(false, -1, 100, 100);
    click("menu_new_folder_entry");
    EXPECT_FALSE(window->menu_open());
    EXPECT_TRUE(window->new_folder_name().isEmpty());
    EXPECT_EQ(window->dialog_kind(), QStringLiteral("folder"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(SharesDialogsTest, DialogOverlayKindsAndAnswers)
{
    listen();
    QColor accent; // the primary button's fill, read from the first dialog
    struct Kind {
        const char* kind;
        const char* title;
        double height;
        std::vector<const char*> buttons; // shown, left to right
        bool message;
    };
    const Kind kinds[] = {
        {"clash",
            "Replace what is already here?",
            250,
            {"dialog_replace", "dialog_keep_both", "dialog_skip", "dialog_clash_cancel"},
            true},
        {"delete", "Delete for good?", 190, {"dialog_confirm", "dialog_dismiss"}, true},
        {"folder", "New folder", 170, {"dialog_confirm", "dialog_dismiss"}, false},
        {"helper", "Copy and paste with your desktop", 190, {"dialog_confirm", "dialog_dismiss"}, true},
    };
    const QString sentence = QStringLiteral(
        "Delete \"a.txt\" from Movies on Old Media Box? This cannot be undone and there is no wastebasket.");
    window->set_dialog_text(sentence);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        window->set_dialog_kind(QString::fromUtf8(k.kind));
        settle();
        EXPECT_EQ(rect_of("dialog_panel"), QRectF(190, (600 - k.height) / 2, 420, k.height));
        EXPECT_EQ(text_of("dialog_title"), QString::fromUtf8(k.title));
        EXPECT_EQ(shown("dialog_message"), k.message);
        EXPECT_EQ(shown("new_folder_box"), !k.message);
        if (k.message) {
            EXPECT_EQ(text_of("dialog_message"), sentence);
        }
        if (!accent.isValid())
            accent = find("dialog_replace")->property("fill_colour").value<QColor>();
        EXPECT_EQ(border_of("dialog_panel"), QByteArray(k.kind) == "delete" ? QColor::fromRgba(0xFFC23A3A) : accent);
        for (const char* button : k.buttons) {
            EXPECT_TRUE(shown(button)) << button;
            EXPECT_EQ(rect_of(button).y() - rect_of("dialog_panel").y(), k.height - 52) << button;
        }
    }
    window->set_dialog_kind(QStringLiteral("folder"));
    settle();
    EXPECT_EQ(text_of("dialog_confirm"), QStringLiteral("Create"));
    EXPECT_EQ(find_in("new_folder_box", "box_placeholder")->property("text").toString(),
        QStringLiteral("Name of the new folder"));

    // The clash buttons' places and the rest row, which shows only while more clashes follow.
    window->set_dialog_kind(QStringLiteral("clash"));
    window->set_clash_more_left(false);
    settle();
    const double top = rect_of("dialog_panel").y();
    const double left = rect_of("dialog_panel").x();
    EXPECT_EQ(rect_of("dialog_replace"), QRectF(left + 20, top + 198, 92, 34));
    EXPECT_EQ(rect_of("dialog_keep_both"), QRectF(left + 118, top + 198, 100, 34));
    EXPECT_EQ(rect_of("dialog_skip"), QRectF(left + 224, top + 198, 80, 34));
    EXPECT_EQ(rect_of("dialog_clash_cancel"), QRectF(left + 310, top + 198, 90, 34));
    EXPECT_FALSE(shown("same_for_rest_row"));
    window->set_clash_more_left(true);
    settle();
    EXPECT_TRUE(shown("same_for_rest_row"));
    EXPECT_EQ(rect_of("same_for_rest_row"), QRectF(left + 20, top + 158, 380, 28));
    EXPECT_EQ(text_of("same_for_rest_label"), QStringLiteral("Do the same for the rest"));
    click("same_for_rest_row");
    EXPECT_TRUE(window->clash_apply_to_rest());
    EXPECT_EQ(text_of("same_for_rest_mark"), QStringLiteral("✔"));
    click("same_for_rest_row");
    EXPECT_FALSE(window->clash_apply_to_rest()) << "two clicks give the first value back";
    EXPECT_EQ(text_of("same_for_rest_mark"), QString());

    // Clicks beside the panel or on its empty parts answer nothing.
    click_at({20, 20});
    click_at({left + 300, top + 20});
    EXPECT_EQ(window->dialog_kind(), QStringLiteral("clash"));
    EXPECT_TRUE(heard.empty());

    struct Answer {
        const char* name;
        const char* kind;
        bool tick;
        const char* button;
        std::string heard;
    };
    const std::string gone = " menu=closed kind= chooser=closed";
    const Answer answers[] = {
        {"Replace passes the tick", "clash", true, "dialog_replace", "answer_clash 0 true" + gone},
        {"Keep both", "clash", false, "dialog_keep_both", "answer_clash 1 false" + gone},
        {"Skip passes the tick", "clash", true, "dialog_skip", "answer_clash 2 true" + gone},
        {"Cancel passes false even when ticked", "clash", true, "dialog_clash_cancel", "answer_clash 3 false" + gone},
        {"Delete", "delete", false, "dialog_confirm", "confirm_delete" + gone},
        {"Create passes the name as typed", "folder", false, "dialog_confirm", "make_folder [ new/name ]" + gone},
        {"Install", "helper", false, "dialog_confirm", "install_clipboard_helper" + gone},
        {"Cancel of the delete question raises nothing", "delete", false, "dialog_dismiss", ""},
        {"Not now raises nothing", "helper", false, "dialog_dismiss", ""},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        heard.clear();
        window->set_dialog_kind(QString());
        window->set_clash_apply_to_rest(a.tick);
        window->set_new_folder_name(QStringLiteral(" new/name "));
        window->set_dialog_kind(QString::fromUtf8(a.kind));
        settle();
        click(a.button);
        EXPECT_EQ(last_heard(), a.heard);
        EXPECT_EQ(heard.size(), a.heard.empty() ? 0u : 1u);
        EXPECT_TRUE(window->dialog_kind().isEmpty());
        EXPECT_FALSE(find("dialog_panel"));
    }

    // A handler that asks the next question at once keeps the dialog open.
    window->on_answer_clash([this](int, bool) {
        window->set_dialog_kind(QStringLiteral("clash"));
    });
    window->set_dialog_kind(QStringLiteral("clash"));
    settle();
    click("dialog_skip");
    EXPECT_EQ(window->dialog_kind(), QStringLiteral("clash"));
    EXPECT_TRUE(shown("dialog_panel"));
}

TEST_F(SharesDialogsTest, NewFolderBoxTakesTypingAndEnterCreates)
{
    listen();
    window->window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window(), test::hang_limit_ms));
    struct Case {
        const char* name;
        const char* typed;
        std::string heard;
    };
    const std::string gone = " menu=closed kind= chooser=closed";
    const Case cases[] = {
        {"typed name", "Photos 2026", "make_folder [Photos 2026]" + gone},
        {"an empty box still closes and asks", "", "make_folder []" + gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        window->set_new_folder_name(QString());
        window->set_dialog_kind(QStringLiteral("folder"));
        settle();
        EXPECT_TRUE(shown("box_placeholder"));
        type(c.typed);
        settle();
        EXPECT_EQ(window->new_folder_name(), QString::fromUtf8(c.typed)) << "typing goes into the box without a click";
        EXPECT_EQ(shown("box_placeholder"), QByteArray(c.typed).isEmpty());
        QTest::keyClick(window->window(), Qt::Key_Return);
        settle();
        EXPECT_EQ(last_heard(), c.heard);
        EXPECT_TRUE(window->dialog_kind().isEmpty());
    }
    // A name the window writes shows in the box at once.
    window->set_dialog_kind(QStringLiteral("folder"));
    window->set_new_folder_name(QStringLiteral("Given"));
    settle();
    EXPECT_EQ(find_in("new_folder_box", "box_input")->property("text").toString(), QStringLiteral("Given"));
    EXPECT_FALSE(shown("box_placeholder"));
}

TEST_F(SharesDialogsTest, SignInDialog)
{
    listen();
    window->window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window(), test::hang_limit_ms));
    window->set_sign_in_computer(QStringLiteral("Old Media Box"));
    window->set_sign_in_share(QStringLiteral("Movies"));
    window->set_can_remember_sign_in(true);
    window->set_sign_in_remember(true);
    window->set_sign_in_open(true);
    settle();

    // The explanation shows whole: when its lines need more than its 66 pixels, the panel grows and what follows
    // moves down by as much (with 6 pixels of room), from where it would stand otherwise.
    const qreal text_height = find("sign_in_explanation")->implicitHeight();
    const qreal extra = std::max(0.0, std::ceil(text_height) + 6 - 66);
    EXPECT_EQ(rect_of("sign_in_panel"), QRectF(170, 115 - extra / 2, 460, 370 + extra));
    const QPointF panel = rect_of("sign_in_panel").topLeft();
    EXPECT_GE(rect_of("sign_in_explanation").height(), text_height);
    EXPECT_LE(rect_of("sign_in_explanation").top() + text_height, rect_of("sign_in_user_box").top());
    struct Placed {
        const char* name;
        QPointF at;
    };
    const Placed placed[] = {
        {"sign_in_explanation", {20, 46}},
        {"sign_in_user_box", {20, 112 + extra}},
        {"sign_in_password_box", {20, 156 + extra}},
        {"sign_in_remember_row", {20, 196 + extra}},
        {"sign_in_error_line", {20, 236 + extra}},
        {"sign_in_busy_bar", {20, 284 + extra}},
        {"sign_in_button", {20, 314 + extra}},
        {"sign_in_cancel", {180, 314 + extra}},
    };
    for (const Placed& p : placed)
        EXPECT_EQ(rect_of(p.name).topLeft() - panel, p.at) << p.name;
    EXPECT_EQ(text_of("sign_in_title"), QStringLiteral("Sign in to Old Media Box"));
    EXPECT_TRUE(text_of("sign_in_explanation")
                    .startsWith(QStringLiteral("Without signing in, only the folders open to everyone")));
    EXPECT_EQ(find_in("sign_in_user_box", "box_placeholder")->property("text").toString(), QStringLiteral("User name"));
    EXPECT_EQ(find_in("sign_in_password_box", "box_placeholder")->property("text").toString(),
        QStringLiteral("Password"));
    EXPECT_FALSE(shown("sign_in_error_line"));
    EXPECT_EQ(text_of("sign_in_remember_label"), QStringLiteral("Remember this sign-in on this computer"));
    EXPECT_TRUE(shown("sign_in_remember_mark"));

    // Typing goes to the user name box at once; Enter there does nothing; Enter in the password box signs in.
    type("anna");
    QTest::keyClick(window->window(), Qt::Key_Return);
    settle();
    EXPECT_EQ(window->sign_in_user(), QStringLiteral("anna"));
    EXPECT_FALSE(find_in("sign_in_user_box", "box_placeholder")->isVisible());
    EXPECT_TRUE(heard.empty());
    click("sign_in_password_box");
    type("s3cret");
    QTest::keyClick(window->window(), Qt::Key_Return);
    settle();
    EXPECT_EQ(window->sign_in_password(), QStringLiteral("s3cret"));
    EXPECT_EQ(last_heard(),
        std::string("sign_in Old Media Box|Movies|anna|s3cret|true menu=closed kind= chooser=closed"));
    EXPECT_TRUE(window->sign_in_open()) << "the dialog does not close itself";

    struct State {
        const char* name;
        bool busy;
        bool can_remember;
        bool remember;
        const char* message;
        const char* button;
        bool ticked_after_click;
        const char* remember_label;
    };
    const State states[] = {
        {"editing", false, true, true, "", "Sign in", false, "Remember this sign-in on this computer"},
        {"signing in: the row is off",
            true,
            true,
            true,
            "",
            "Signing in...",
            true,
            "Remember this sign-in on this computer"},
        {"failed",
            false,
            true,
            false,
            "The user name or password is wrong.",
            "Sign in",
            true,
            "Remember this sign-in on this computer"},
        {"no password store: never ticked",
            false,
            false,
            true,
            "",
            "Sign in",
            false,
            "Remembering needs the helper 'secret-tool'. Run the installer to add it."},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        window->set_sign_in_busy(s.busy);
        window->set_can_remember_sign_in(s.can_remember);
        window->set_sign_in_remember(s.remember);
        window->set_sign_in_message(QString::fromUtf8(s.message));
        settle();
        EXPECT_EQ(text_of("sign_in_button"), QString::fromUtf8(s.button));
        EXPECT_EQ(find("sign_in_button")->isEnabled(), !s.busy);
        EXPECT_EQ(find_in("sign_in_busy_bar", "busy_strip")->isVisible(), s.busy);
        EXPECT_EQ(text_of("sign_in_remember_label"), QString::fromUtf8(s.remember_label));
        EXPECT_EQ(shown("sign_in_error_line"), *s.message != 0);
        if (*s.message != 0) {
            EXPECT_EQ(text_of("sign_in_error_line"), QString::fromUtf8(s.message));
        }
        click("sign_in_remember_row");
        EXPECT_EQ(window->sign_in_remember(), s.busy || !s.can_remember ? s.remember : !s.remember);
        EXPECT_EQ(shown("sign_in_remember_mark"), s.ticked_after_click && s.can_remember);
        heard.clear();
        click("sign_in_button");
        EXPECT_EQ(heard.size(), s.busy ? 0u : 1u) << "Sign in takes no click while busy";
        EXPECT_TRUE(window->sign_in_open());
    }

    // Clicks in the panel keep it; Cancel and a click outside close it and leave the typed values.
    window->set_sign_in_busy(true);
    click_at(rect_of("sign_in_panel").topLeft() + QPointF(300, 240));
    EXPECT_TRUE(window->sign_in_open());
    click("sign_in_cancel");
    EXPECT_FALSE(window->sign_in_open()) << "Cancel works while signing in";
    EXPECT_EQ(window->sign_in_user(), QStringLiteral("anna"));
    window->set_sign_in_open(true);
    settle();
    click_at({10, 10});
    EXPECT_FALSE(window->sign_in_open());
}

TEST_F(SharesDialogsTest, OpenWithChooserAndAboutBox)
{
    listen();
    window->set_open_with_file(QStringLiteral("report.pdf"));
    struct Case {
        const char* name;
        int programs;
        int suggested;
        const char* first_header;
        bool other_header;
        double other_header_y;
        std::vector<double> row_ys;
        double content;
    };
    const Case cases[] = {
        {"none suggested", 3, 0, "Other programs", false, 0, {22, 50, 78}, 114},
        {"two of five suggested", 5, 2, "Suggested", true, 80, {22, 50, 100, 128, 156}, 192},
        {"all suggested", 3, 3, "Suggested", false, 0, {22, 50, 78}, 114},
        {"no program", 0, 0, "No program was found for this file", false, 0, {}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<lib::TextRow> programs;
        for (int i = 0; i < c.programs; ++i)
            programs.push_back({QStringLiteral("Program %1").arg(i)});
        window->set_open_with_open(false);
        window->set_open_with_programs(programs);
        window->set_open_with_suggested_count(c.suggested);
        window->set_open_with_open(true);
        settle();
        EXPECT_EQ(text_of("open_with_title"), QStringLiteral("Open report.pdf with"));
        EXPECT_EQ(rect_of("open_with_panel"), QRectF(210, 90, 380, 420));
        EXPECT_EQ(text_of("open_with_first_header"), QString::fromUtf8(c.first_header));
        EXPECT_EQ(shown("open_with_other_header"), c.other_header);
        if (c.other_header) {
            EXPECT_EQ(find("open_with_other_header")->y(), c.other_header_y);
        }
        for (std::size_t i = 0; i < c.row_ys.size(); ++i) {
            const QQuickItem* row = find(QStringLiteral("open_with_row_%1").arg(i));
            ASSERT_TRUE(row);
            EXPECT_EQ(row->y(), c.row_ys[i]) << i;
        }
        EXPECT_FALSE(find(QStringLiteral("open_with_row_%1").arg(c.row_ys.size())));
        EXPECT_EQ(find("open_with_list")->property("contentHeight").toDouble(), c.content);
        EXPECT_FALSE(shown("open_with_scroll_bar"));
    }

    // A long list scrolls with its own bar; a row click hides the chooser before the window hears the choice.
    std::vector<lib::TextRow> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({QStringLiteral("Program %1").arg(i)});
    window->set_open_with_programs(many);
    window->set_open_with_suggested_count(2);
    settle();
    EXPECT_TRUE(shown("open_with_scroll_bar"));
    EXPECT_EQ(rect_of("open_with_scroll_bar"), QRectF(210 + 357, 90 + 48, 11, 310));
    click_at({100, 300}); // outside the panel
    EXPECT_TRUE(window->open_with_open());
    click("open_with_row_1");
    EXPECT_EQ(last_heard(), std::string("open_with_program 1 menu=closed kind= chooser=closed"));
    EXPECT_FALSE(window->open_with_open());
    heard.clear();
    window->set_open_with_open(true);
    settle();
    click("open_with_cancel");
    EXPECT_FALSE(window->open_with_open());
    EXPECT_TRUE(heard.empty()) << "Cancel opens nothing";

    // The about box: the module's name, the program's version, the site, and two ways to close it.
    window->set_version_text(QStringLiteral("1.0.3.52"));
    window->set_about_open(true);
    settle();
    EXPECT_EQ(rect_of("about_panel"), QRectF(180, 100, 440, 400));
    EXPECT_EQ(rect_of("about_close").topLeft(), QPointF(350, 450));
    EXPECT_EQ(text_of("about_name"), QStringLiteral("Zorvik Shares"));
    EXPECT_EQ(text_of("about_version"), QStringLiteral("Version 1.0.3.52"));
    click_at(rect_of("about_link").topLeft() + QPointF(5, 5)); // beside the centred text
    EXPECT_EQ(last_heard(), std::string("open_web_link https://www.zorvik.net menu=closed kind= chooser=closed"));
    click("about_picture");
    EXPECT_TRUE(window->about_open()) << "only the link, Close and the backdrop react";
    click("about_close");
    EXPECT_FALSE(window->about_open());
    window->set_version_text(QString());
    window->set_about_open(true);
    settle();
    EXPECT_EQ(text_of("about_version"), QStringLiteral("Version "));
    click_at({20, 20});
    EXPECT_FALSE(window->about_open());
}

} // namespace
