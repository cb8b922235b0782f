#include "lib/rows/share_item_row.h"
#include "lib/rows/text_pair_row.h"
#include "lib/rows/text_row.h"
#include "lib/shares_window/shares_window.h"
#include "support/qml_harness.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

std::vector<lib::ShareItemRow> item_rows(int count)
{
    std::vector<lib::ShareItemRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(lib::ShareItemRow{QStringLiteral("Folder"),
            QString(),
            QStringLiteral("Item %1").arg(i),
            true,
            false,
            false});
    return rows;
}

std::vector<lib::TextRow> tab_rows(int count)
{
    std::vector<lib::TextRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(lib::TextRow{QStringLiteral("Place %1").arg(i)});
    return rows;
}

// Every callback the window raises, by name, with its arguments joined into one line.
struct Raised {
    std::vector<std::string> calls;

    void add(const std::string& call)
    {
        calls.push_back(call);
    }
};

class SharesWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        window = lib::SharesWindow::create(&error);
        ASSERT_TRUE(window) << error.toStdString();
        window->set_place_title(QStringLiteral("Shares on your network"));
        window->show();
        QCoreApplication::processEvents();
        record_callbacks();
    }

    void record_callbacks()
    {
        window->on_save_view([this](int view, bool sidebar) {
            raised.add("save_view " + std::to_string(view) + (sidebar ? " true" : " false"));
        });
        window->on_fill_address([this] {
            raised.add("fill_address");
            window->set_address_text(QStringLiteral("smb://192.168.1.20/Movies"));
        });
        window->on_go_to_address([this](const QString& location) {
            raised.add("go_to_address " + location.toStdString());
        });
        window->on_show_properties([this](bool selected) {
            raised.add(selected ? "show_properties true" : "show_properties false");
        });
        window->on_copy_selected([this] {
            raised.add("copy_selected");
        });
        window->on_refresh([this] {
            raised.add("refresh");
        });
        window->on_switch_tab([this](int tab) {
            raised.add("switch_tab " + std::to_string(tab));
        });
        window->on_close_tab([this](int tab) {
            raised.add("close_tab " + std::to_string(tab));
        });
        window->on_new_tab([this] {
            raised.add("new_tab");
        });
        window->on_select_item([this](int row, bool toggle) {
            raised.add("select_item " + std::to_string(row) + (toggle ? " true" : " false"));
        });
        window->on_open_path_part([this](const QString& location) {
            raised.add("open_path_part " + location.toStdString());
        });
    }

    // Runs pending events, and deletes the parts a condition just removed.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return test::QmlHarness::find_item(window->window()->contentItem(), name);
    }

    [[nodiscard]] QVariant root_value(const char* name) const
    {
        return window->window()->property(name);
    }

    [[nodiscard]] QString text_of(const QString& name) const
    {
        const QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }

    [[nodiscard]] QString caption_of(const QString& button) const
    {
        QQuickItem* found = find(button);
        const QQuickItem* caption =
            found ? test::QmlHarness::find_item(found, QStringLiteral("button_caption")) : nullptr;
        return caption ? caption->property("text").toString() : QStringLiteral("<missing %1>").arg(button);
    }

    [[nodiscard]] QRectF scene_rect(const QQuickItem* item) const
    {
        return item ? test::QmlHarness::scene_geometry(item) : QRectF();
    }

    void click_at(QPointF point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window->window(), button, Qt::NoModifier, point.toPoint());
        QCoreApplication::processEvents();
    }

    void click(const QQuickItem* item)
    {
        ASSERT_TRUE(item);
        const QRectF rect = scene_rect(item);
        click_at(rect.center());
    }

    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->window(), pressed, modifiers);
        QCoreApplication::processEvents();
    }

    void resize_for_content_width(double content_width)
    {
        window->window()->resize(static_cast<int>(content_width + 38 + (window->sidebar_visible() ? 240 : 0)), 700);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<lib::SharesWindow> window;
    Raised raised;
};

TEST_F(SharesWindowTest, FrameTitleAndLayoutValues)
{
    QQuickWindow* frame = window->window();
    EXPECT_EQ(frame->title(), QStringLiteral("Zorvik Shares - Shares on your network"));
    EXPECT_EQ(frame->minimumWidth(), 1040);
    EXPECT_EQ(frame->minimumHeight(), 490);
    EXPECT_FALSE(frame->icon().isNull()) << "the green open folder";
    EXPECT_EQ(window->view_mode(), 1);
    EXPECT_TRUE(window->sidebar_visible());

    window->set_place_title(QStringLiteral("Movies on Old Media Box"));
    EXPECT_EQ(frame->title(), QStringLiteral("Zorvik Shares - Movies on Old Media Box"));

    struct LayoutCase {
        const char* name;
        QString list_message;
        bool sidebar;
        double content_y;
        double content_x;
    };
    const LayoutCase layouts[] = {
        {"no message, sidebar", QString(), true, 216, 252},
        {"a message moves the rows down",
            QStringLiteral("Looking for shared folders on your network..."),
            true,
            280,
            252},
        {"no sidebar moves the rows left", QString(), false, 216, 12},
        {"no sidebar widens the message panel", QStringLiteral("That place was not found."), false, 280, 12},
    };
    for (const LayoutCase& c : layouts) {
        SCOPED_TRACE(c.name);
        window->set_list_message(c.list_message);
        window->set_sidebar_visible(c.sidebar);
        settle();
        EXPECT_EQ(root_value("content_y").toDouble(), c.content_y);
        EXPECT_EQ(root_value("content_x").toDouble(), c.content_x);
        const QRectF area = scene_rect(find(QStringLiteral("item_area")));
        EXPECT_EQ(area,
            QRectF(c.content_x,
                c.content_y,
                frame->width() - 38 - (c.sidebar ? 240 : 0),
                frame->height() - c.content_y - 34));
        QQuickItem* panel = find(QStringLiteral("list_message_text"));
        EXPECT_EQ(panel != nullptr, !c.list_message.isEmpty());
        if (panel) {
            EXPECT_EQ(panel->property("text").toString(), c.list_message);
            EXPECT_EQ(scene_rect(panel->parentItem()),
                QRectF(c.content_x, 218, frame->width() - (c.sidebar ? 240 : 0) - 24, 54));
        }
    }
    window->set_sidebar_visible(true);

    struct ColumnCase {
        const char* name;
        int view;
        double content_width;
        int columns;
    };
    const ColumnCase columns[] = {
        {"Standard at 800 gives 7", 2, 800, 7},
        {"Small at 800 gives 4", 0, 800, 4},
        {"Large at 800 gives 5", 4, 800, 5},
        {"Tiles at 800 gives 3", 3, 800, 3},
        {"a narrow area keeps one column", 2, 100, 1},
    };
    for (const ColumnCase& c : columns) {
        SCOPED_TRACE(c.name);
        frame->setMinimumWidth(0);
        window->set_view_mode(c.view);
        resize_for_content_width(c.content_width);
        EXPECT_EQ(root_value("content_width").toDouble(), c.content_width);
        EXPECT_EQ(root_value("item_columns").toInt(), c.columns);
    }

    struct HeightCase {
        const char* name;
        int view;
        bool network;
        int rows;
        double content_width;
        double height;
    };
    const HeightCase heights[] = {
        {"Details with 10 rows", 1, false, 10, 800, 328},
        {"Details with none", 1, false, 0, 800, 8},
        {"computers at 650 wide: 3 columns, 2 rows", 1, true, 5, 650, 348},
        {"Large with 7 rows in 3 columns", 4, false, 7, 440, 420},
        {"an unknown view lays out like Tiles", 7, false, 3, 800, 66 + 12},
    };
    for (const HeightCase& c : heights) {
        SCOPED_TRACE(c.name);
        window->set_view_mode(c.view);
        window->set_at_network_list(c.network);
        window->set_items(item_rows(c.rows));
        resize_for_content_width(c.content_width);
        EXPECT_EQ(root_value("viewport_height").toDouble(), c.height);
        const QQuickItem* area = find(QStringLiteral("item_area"));
        ASSERT_TRUE(area);
        EXPECT_EQ(area->property("contentHeight").toDouble(), c.height);
    }
}

TEST_F(SharesWindowTest, ToolbarFollowsThePlace)
{
    const QStringList left_groups{QStringLiteral("toolbar_back"),
        QStringLiteral("toolbar_forward"),
        QStringLiteral("toolbar_up"),
        QStringLiteral("toolbar_refresh"),
        QStringLiteral("toolbar_copy"),
        QStringLiteral("toolbar_cut"),
        QStringLiteral("toolbar_paste"),
        QStringLiteral("toolbar_delete"),
        QStringLiteral("toolbar_new"),
        QStringLiteral("toolbar_open"),
        QStringLiteral("toolbar_sign_in"),
        QStringLiteral("toolbar_sign_out")};

    // Everything that could be on is on, then one condition at a time turns buttons off.
    auto everything_possible = [this] {
        window->set_busy(false);
        window->set_at_network_list(false);
        window->set_can_go_back(true);
        window->set_can_go_forward(true);
        window->set_can_go_up(true);
        window->set_can_paste(true);
        window->set_selected_count(2);
        window->set_on_other_computer(true);
        window->set_signed_in_user(QStringLiteral("anna"));
    };
    struct DimCase {
        const char* name;
        std::function<void()> change;
        QStringList dimmed;
        QStringList active;
    };
    const DimCase cases[] = {
        {"at the network list the editing, opening and view buttons dim",
            [this] {
                window->set_at_network_list(true);
            },
            {QStringLiteral("toolbar_copy"),
                QStringLiteral("toolbar_cut"),
                QStringLiteral("toolbar_paste"),
                QStringLiteral("toolbar_delete"),
                QStringLiteral("toolbar_new"),
                QStringLiteral("toolbar_open"),
                QStringLiteral("toolbar_view")},
            {QStringLiteral("toolbar_refresh"),
                QStringLiteral("toolbar_back"),
                QStringLiteral("toolbar_share_folder"),
                QStringLiteral("toolbar_folders")}},
        {"while busy the four left groups are inert",
            [this] {
                window->set_busy(true);
            },
            left_groups,
            {QStringLiteral("toolbar_share_folder"),
                QStringLiteral("toolbar_folders"),
                QStringLiteral("toolbar_view")}},
        {"nothing picked dims Copy, Cut and Delete only",
            [this] {
                window->set_selected_count(0);
            },
            {QStringLiteral("toolbar_copy"), QStringLiteral("toolbar_cut"), QStringLiteral("toolbar_delete")},
            {QStringLiteral("toolbar_paste"), QStringLiteral("toolbar_new"), QStringLiteral("toolbar_open")}},
    };
    for (const DimCase& c : cases) {
        SCOPED_TRACE(c.name);
        everything_possible();
        c.change();
        QCoreApplication::processEvents();
        for (const QString& name : c.dimmed) {
            SCOPED_TRACE(name.toStdString());
            const QQuickItem* button = find(name);
            ASSERT_TRUE(button);
            EXPECT_FALSE(button->isEnabled());
            EXPECT_DOUBLE_EQ(button->opacity(), 0.45);
        }
        for (const QString& name : c.active) {
            SCOPED_TRACE(name.toStdString());
            const QQuickItem* button = find(name);
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->isEnabled());
            EXPECT_DOUBLE_EQ(button->opacity(), 1.0);
        }
    }

    // A dimmed button takes no click.
    window->set_busy(true);
    click(find(QStringLiteral("toolbar_refresh")));
    EXPECT_TRUE(raised.calls.empty());
    everything_possible();

    struct SignInCase {
        const char* name;
        bool other_computer;
        QString user;
        bool sign_in_shown;
        QString caption;
        bool sign_out_shown;
    };
    const SignInCase sign_ins[] = {
        {"this computer has no sign-in", false, QString(), false, QStringLiteral("Sign in"), false},
        {"another computer without a user", true, QString(), true, QStringLiteral("Sign in"), false},
        {"another computer with a user", true, QStringLiteral("anna"), true, QStringLiteral("Switch"), true},
    };
    for (const SignInCase& c : sign_ins) {
        SCOPED_TRACE(c.name);
        window->set_on_other_computer(c.other_computer);
        window->set_signed_in_user(c.user);
        QCoreApplication::processEvents();
        EXPECT_EQ(find(QStringLiteral("toolbar_sign_in"))->isVisible(), c.sign_in_shown);
        EXPECT_EQ(caption_of(QStringLiteral("toolbar_sign_in")), c.caption);
        EXPECT_EQ(find(QStringLiteral("toolbar_sign_out"))->isVisible(), c.sign_out_shown);
    }

    // The View button walks Small, Details, Standard, Large, Tiles; every step is stored once.
    window->set_view_mode(0);
    raised.calls.clear();
    const struct {
        int next;
        const char* caption;
    } cycle[] = {{1, "Details"}, {2, "Standard"}, {4, "Large"}, {3, "Tiles"}, {0, "Small"}};
    EXPECT_EQ(caption_of(QStringLiteral("toolbar_view")), QStringLiteral("Small"));
    for (const auto& step : cycle) {
        SCOPED_TRACE(step.caption);
        click(find(QStringLiteral("toolbar_view")));
        EXPECT_EQ(window->view_mode(), step.next);
        EXPECT_EQ(caption_of(QStringLiteral("toolbar_view")), QString::fromLatin1(step.caption));
    }
    EXPECT_EQ(raised.calls,
        (std::vector<std::string>{"save_view 1 true",
            "save_view 2 true",
            "save_view 4 true",
            "save_view 3 true",
            "save_view 0 true"}));
    window->set_view_mode(7);
    EXPECT_EQ(caption_of(QStringLiteral("toolbar_view")), QString());

    raised.calls.clear();
    click(find(QStringLiteral("toolbar_folders")));
    EXPECT_FALSE(window->sidebar_visible());
    window->set_sidebar_visible(false);
    window->set_view_mode(7);
    window->set_view_mode(3);
    EXPECT_EQ(raised.calls, (std::vector<std::string>{"save_view 7 false", "save_view 3 false"}))
        << "setting a value it already has raises nothing";
}

TEST_F(SharesWindowTest, KeyboardShortcutsAndTheAddressBox)
{
    window->set_tab_titles(tab_rows(3));
    window->set_current_tab(2);
    window->set_selected_count(1);
    window->set_path_parts({lib::TextPairRow{QString(), QStringLiteral("Shares on your network")},
        lib::TextPairRow{QStringLiteral("smb://192.168.1.20"), QStringLiteral("Old Media Box")}});
    QCoreApplication::processEvents();

    struct KeyCase {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> calls;
    };
    const KeyCase keys[] = {
        {"Alt+Return with items picked", Qt::Key_Return, Qt::AltModifier, {"show_properties true"}},
        {"Ctrl+Tab from the last tab wraps", Qt::Key_Tab, Qt::ControlModifier, {"switch_tab 0"}},
        {"Ctrl+Shift+C copies like Ctrl+C", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, {"copy_selected"}},
        {"F5 refreshes", Qt::Key_F5, Qt::NoModifier, {"refresh"}},
        {"Ctrl+W closes the current tab", Qt::Key_W, Qt::ControlModifier, {"close_tab 2"}},
        {"Backspace at the top does nothing", Qt::Key_Backspace, Qt::NoModifier, {}},
    };
    for (const KeyCase& c : keys) {
        SCOPED_TRACE(c.name);
        raised.calls.clear();
        key(c.key, c.modifiers);
        EXPECT_EQ(raised.calls, c.calls);
    }

    // Ctrl+L fills the box first, then opens it with the whole text selected; Escape closes it without going.
    raised.calls.clear();
    key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(window->address_editing());
    QQuickItem* input = find(QStringLiteral("address_input"));
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->hasActiveFocus());
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("smb://192.168.1.20/Movies"));
    EXPECT_EQ(input->property("selectedText").toString(), QStringLiteral("smb://192.168.1.20/Movies"));
    key(Qt::Key_M);
    EXPECT_EQ(window->address_text(), QStringLiteral("m")) << "typing replaces the selected text";
    key(Qt::Key_Escape);
    settle();
    EXPECT_FALSE(window->address_editing());
    EXPECT_EQ(raised.calls, (std::vector<std::string>{"fill_address"}));
    EXPECT_EQ(find(QStringLiteral("address_input")), nullptr);

    // A click beside the path parts opens the box too; Enter goes there and gives the keyboard back.
    raised.calls.clear();
    click_at(QPointF(window->window()->width() - 40, 190));
    ASSERT_TRUE(window->address_editing());
    key(Qt::Key_Return);
    EXPECT_FALSE(window->address_editing());
    key(Qt::Key_F5);
    EXPECT_EQ(raised.calls,
        (std::vector<std::string>{"fill_address", "go_to_address smb://192.168.1.20/Movies", "refresh"}));

    // A path part opens its place and does not open the box.
    raised.calls.clear();
    QQuickItem* first_part = find(QStringLiteral("path_part_touch"));
    click(first_part);
    EXPECT_FALSE(window->address_editing());
    EXPECT_EQ(raised.calls, (std::vector<std::string>{"open_path_part "}));

    // With a dialog shown only Escape on an open menu acts.
    window->set_dialog_kind(QStringLiteral("delete"));
    window->set_menu_open(true);
    raised.calls.clear();
    for (const Qt::Key blocked : {Qt::Key_C, Qt::Key_L, Qt::Key_F5}) {
        key(blocked, blocked == Qt::Key_F5 ? Qt::NoModifier : Qt::ControlModifier);
    }
    EXPECT_TRUE(raised.calls.empty());
    EXPECT_FALSE(window->address_editing());
    EXPECT_TRUE(window->menu_open());
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->menu_open());
    window->set_dialog_kind(QString());

    // The about box swallows every key but Ctrl+L, and Escape, Return or Alt+Return close it.
    window->set_about_open(true);
    raised.calls.clear();
    key(Qt::Key_F5);
    EXPECT_TRUE(window->about_open());
    key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(window->about_open());
    EXPECT_TRUE(raised.calls.empty());
}

TEST_F(SharesWindowTest, TabsStatusLineAndNotices)
{
    struct TabCase {
        const char* name;
        int tabs;
        bool closable;
        bool new_tab_button;
    };
    const TabCase tabs[] = {
        {"one tab: no close, a new-tab button", 1, false, true},
        {"two tabs: close buttons", 2, true, true},
        {"three tabs: no new-tab button", 3, true, false},
    };
    for (const TabCase& c : tabs) {
        SCOPED_TRACE(c.name);
        window->set_tab_titles(tab_rows(c.tabs));
        window->set_current_tab(0);
        settle();
        const QQuickItem* strip = find(QStringLiteral("tab_strip"));
        ASSERT_TRUE(strip);
        int seen = 0;
        for (QQuickItem* child : strip->childItems()) {
            if (!child->property("tab_index").isValid())
                continue;
            const int index = child->property("tab_index").toInt();
            SCOPED_TRACE(index);
            EXPECT_EQ(QRectF(child->x(), child->y(), child->width(), child->height()),
                QRectF(8 + 190 * index, 4, 186, 26));
            EXPECT_EQ(test::QmlHarness::find_item(child, QStringLiteral("tab_close_label")) != nullptr, c.closable);
            ++seen;
        }
        EXPECT_EQ(seen, c.tabs);
        const QQuickItem* plus = find(QStringLiteral("new_tab_label"));
        EXPECT_EQ(plus != nullptr, c.new_tab_button);
        if (plus) {
            EXPECT_EQ(plus->parentItem()->x(), 8 + 190 * c.tabs);
        }
    }
    raised.calls.clear();
    click(find(QStringLiteral("tab_close_touch")));
    click(find(QStringLiteral("tab_title")));
    EXPECT_EQ(raised.calls, (std::vector<std::string>{"close_tab 0", "switch_tab 0"}));

    const QString hint = QStringLiteral(
        "Double-click to open. Ctrl+click picks several. Copy and Paste also work with your desktop's file manager.");
    struct StatusCase {
        const char* name;
        QString status;
        int picked;
        bool busy;
        QString shown;
        QString picked_text;
    };
    const StatusCase statuses[] = {
        {"nothing to say shows the hint", QString(), 0, false, hint, QString()},
        {"a result replaces the hint",
            QStringLiteral("Copied 12 items"),
            12,
            false,
            QStringLiteral("Copied 12 items"),
            QStringLiteral("12 picked")},
        {"a negative count shows nothing", QString(), -1, true, hint, QString()},
    };
    for (const StatusCase& c : statuses) {
        SCOPED_TRACE(c.name);
        window->set_status_text(c.status);
        window->set_selected_count(c.picked);
        window->set_busy(c.busy);
        settle();
        EXPECT_EQ(text_of(QStringLiteral("status_text")), c.shown);
        EXPECT_EQ(text_of(QStringLiteral("picked_text")), c.picked_text);
        EXPECT_EQ(find(QStringLiteral("status_busy_strip")) != nullptr, c.busy);
        EXPECT_EQ(find(QStringLiteral("status_text"))->property("font").value<QFont>().bold(), c.busy);
    }

    // A result too long for one line wraps and the strip grows upwards to show it whole; the item area and the
    // sidebar end above it, and a short result gives the strip its 30 back. The hint keeps to one line, cut off with
    // an ellipsis where it does not fit, in either weight: a folder opened or a search run does not move the strip.
    const QString refusals = QStringLiteral(
        "Pasted 1 item. 3 items could not be read (that computer does not let you open them): Alpha/secret.txt, "
        "Beta/secret.txt and 1 more. 2 items could not be copied (their names cannot be used here): a:b and c?d.");
    struct WrapCase {
        const char* name;
        int width;
        QString status;
        bool busy;
        bool wraps;
    };
    const WrapCase wraps[] = {
        {"the hint", 1080, QString(), false, false},
        {"the hint in bold while busy", 1080, QString(), true, false},
        {"the hint in a narrow window", 760, QString(), false, false},
        {"the hint in bold in a narrow window", 760, QString(), true, false},
        {"a short result", 1080, QStringLiteral("Moved 1 item."), false, false},
        {"a short result in bold while busy", 1080, QStringLiteral("Opening Documents..."), true, false},
        {"several refusals", 1080, refusals, false, true},
        {"several refusals in bold while busy", 1080, refusals, true, true},
        {"several refusals in a narrow window", 760, refusals, false, true},
        {"a short result again", 1080, QStringLiteral("Moved 1 item."), false, false},
        {"the hint again", 1080, QString(), true, false},
    };
    for (const WrapCase& c : wraps) {
        SCOPED_TRACE(c.name);
        window->window()->resize(c.width, 700);
        window->set_status_text(c.status);
        window->set_busy(c.busy);
        settle();
        const QQuickItem* line = find(QStringLiteral("status_line"));
        const QQuickItem* text = find(QStringLiteral("status_text"));
        ASSERT_TRUE(line && text);
        EXPECT_EQ(text->property("font").value<QFont>().bold(), c.busy);
        if (c.status.isEmpty()) {
            EXPECT_EQ(text->property("truncated").toBool(), text->implicitWidth() > text->width())
                << "an ellipsis where the hint does not fit";
        } else {
            EXPECT_FALSE(text->property("truncated").toBool()) << "the whole result shows";
        }
        EXPECT_EQ(text->property("lineCount").toInt() > 1, c.wraps);
        EXPECT_GE(text->height(), text->property("implicitHeight").toReal());
        EXPECT_EQ(line->height() > 30, c.wraps);
        if (!c.wraps) {
            EXPECT_EQ(line->height(), 30);
        }
        EXPECT_EQ(line->y() + line->height(), 700) << "the strip keeps to the bottom";
        const double content_bottom = root_value("content_y").toReal() + root_value("content_height").toReal();
        EXPECT_EQ(content_bottom, line->y() - 4) << "the item area ends above the strip";
        const QQuickItem* sidebar = find(QStringLiteral("places_sidebar"));
        ASSERT_TRUE(sidebar);
        EXPECT_EQ(sidebar->y() + sidebar->height(), line->y() - 4) << "and so does the sidebar";
    }
    window->set_busy(false);
    window->window()->resize(1080, 700);
    settle();

    const QString empty = QStringLiteral("This folder is empty. Use Paste to add files to it.");
    struct NoticeCase {
        const char* name;
        QString message;
        int rows;
        bool busy;
        bool notice;
    };
    const NoticeCase notices[] = {
        {"an empty folder says so", QString(), 0, false, true},
        {"a message takes its place", QStringLiteral("That place was not found."), 0, false, false},
        {"rows take its place", QString(), 2, false, false},
        {"a listing in progress withholds it", QString(), 0, true, false},
    };
    for (const NoticeCase& c : notices) {
        SCOPED_TRACE(c.name);
        window->set_list_message(c.message);
        window->set_items(item_rows(c.rows));
        window->set_busy(c.busy);
        QCoreApplication::processEvents();
        const QQuickItem* notice = find(QStringLiteral("empty_folder_notice_place"));
        ASSERT_TRUE(notice);
        const auto* loaded = notice->property("item").value<QQuickItem*>();
        EXPECT_EQ(loaded != nullptr, c.notice);
        if (loaded) {
            EXPECT_EQ(loaded->property("text").toString(), empty);
            EXPECT_EQ(scene_rect(loaded).topLeft(), QPointF(252, 224));
        }
    }

    // The empty background clears the selection on a left click and opens the background menu on a right click.
    raised.calls.clear();
    window->set_items(item_rows(1));
    window->set_view_mode(1);
    click_at(QPointF(400, 600));
    EXPECT_EQ(raised.calls, (std::vector<std::string>{"select_item -1 false"}));
    click_at(QPointF(400, 600), Qt::RightButton);
    EXPECT_TRUE(window->menu_open());
    EXPECT_FALSE(window->menu_on_item());
    EXPECT_EQ(window->menu_item_index(), -1);
    EXPECT_EQ(window->menu_x(), 400);
    EXPECT_EQ(window->menu_y(), 600);
}

} // namespace
