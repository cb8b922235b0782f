#include "lib/rows/local_share_row.h"
#include "lib/rows/network_printer_row.h"
#include "lib/rows/printer_row.h"
#include "lib/sharing/shared_folders_lists.h"
#include "support/qml_harness.h"
#include "wifi_page_fixture.h"

#include <QTest>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

// The window is 1,000 px wide, so the pages get W = 976: the column is W - 62 and a card's cells W - 90 wide.
constexpr double page_w = 976;

QColor border_of(QQuickItem* item)
{
    return item->property("border").value<QObject*>()->property("color").value<QColor>();
}

/// The demo program with one sharing task page opened as its tile opens it.
class SharePagesTest : public ui_test::WifiPageTest
{
protected:
    void open_page(const char* title)
    {
        open_with_start(QString::fromUtf8(title));
        ASSERT_TRUE(wait_until([&] {
            return page()->property("frame_reveal").toDouble() == 1;
        }));
        settle();
    }

    /// Where an item lies in the page's column (the scrolled content).
    [[nodiscard]] QRectF in_column(const char* name, const char* column) const
    {
        return rect_in(find(QString::fromLatin1(name)), find(QString::fromLatin1(column)));
    }

    [[nodiscard]] QString text(const QString& name) const
    {
        QQuickItem* found = named(name);
        return found ? found->property("text").toString() : QString();
    }

    [[nodiscard]] bool exists(const QString& name) const
    {
        QQuickItem* found = find(name);
        return found && found->isVisible();
    }

    /// Scrolls the page so an item is near the top of its view.
    void scroll_to(QQuickItem* target, const char* scroll_area) const
    {
        QQuickItem* area = named(QString::fromLatin1(scroll_area));
        if (!target || !area)
            return;
        const QRectF in_area = rect_in(target, area);
        const double content_y = area->property("contentY").toDouble();
        area->setProperty("contentY", std::max(0.0, content_y + in_area.y() - 20));
        settle();
    }

    /// Scrolls an item into view and clicks its middle.
    void click_named(const QString& name, const char* scroll_area)
    {
        QQuickItem* target = named(name);
        ASSERT_NE(target, nullptr);
        scroll_to(target, scroll_area);
        click_item(target);
    }
};

// ---- Share a Folder ----

TEST_F(SharePagesTest, ShareFolderPageShowsTheFourCardsWithTheDemoState)
{
    open_page("Share a Folder");
    struct Text {
        const char* name;
        const char* text;
    } const texts[] = {
        {"sharing_state_heading", "Sharing on this computer"},
        {"my_shares_heading", "Shared from this computer"},
        {"share_form_heading", "Share a folder from this computer"},
        {"network_shares_heading", "Folders shared by other computers"},
        {"network_shares_button", "Look again"},
        {"browse_button", "Browse..."},
        {"share_button", "Share this folder"},
        {"share_hint", "Only share what you are happy for the people on your home network to see."},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(text(QString::fromLatin1(t.name)), QString::fromUtf8(t.text));
    }

    // The demo's other computers: one with two folders, closed; one that wants a password.
    QQuickItem* media = named(QStringLiteral("network_share_row_0"));
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(text_in(media, "network_share_name"), QStringLiteral("Old Media Box"));
    EXPECT_EQ(text_in(media, "network_share_detail"), QString::fromUtf8("2 shared folders   \u00B7   192.168.1.62"));
    EXPECT_TRUE(maybe_part(media, "expand_arrow")->isVisible());
    QQuickItem* laptop = named(QStringLiteral("network_share_row_1"));
    ASSERT_NE(laptop, nullptr);
    EXPECT_FALSE(maybe_part(laptop, "expand_arrow")->isVisible());
    EXPECT_EQ(maybe_part(laptop, "network_share_name")->x(), 12);
    EXPECT_EQ(text_in(laptop, "network_share_name"), QStringLiteral("Lounge Laptop"));
    EXPECT_EQ(text_in(laptop, "network_share_detail"),
        QStringLiteral("192.168.1.23  (Needs a password to list its shares)"));
    EXPECT_EQ(find(QStringLiteral("network_share_folder_0_0")), nullptr);

    // Geometry of the cards and their cells.
    struct Place {
        const char* name;
        QRectF rect;
    } const places[] = {
        {"sharing_state_card", {0, 0, page_w - 62, -1}},
        {"sharing_status_box", {14, -1, page_w - 90, 76}},
        {"status_button", {page_w - 260 + 14, -1, 156, 34}},
        {"folder_box", {14, -1, page_w - 220, 34}},
        {"browse_button", {14 + page_w - 210, -1, 120, 34}},
        {"name_box", {14, -1, 420, 34}},
        {"share_button", {14, -1, 190, 34}},
        {"share_hint", {14 + 204, -1, page_w - 294, 34}},
        {"network_shares_button", {14 + page_w - 240, -1, 150, 34}},
        {"network_share_row_0", {14, -1, page_w - 90, 36}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        const QRectF r = in_column(p.name, "share_folder_column");
        EXPECT_DOUBLE_EQ(r.x(), p.rect.x());
        if (p.rect.y() >= 0) {
            EXPECT_DOUBLE_EQ(r.y(), p.rect.y());
        }
        EXPECT_DOUBLE_EQ(r.width(), p.rect.width());
        if (p.rect.height() >= 0) {
            EXPECT_DOUBLE_EQ(r.height(), p.rect.height());
        }
    }
    // The cards stack 14 apart; the status box sits 8 under the heading, inside the card's 14-pixel margin.
    const QRectF first = in_column("sharing_state_card", "share_folder_column");
    const QRectF second = in_column("my_shares_card", "share_folder_column");
    EXPECT_DOUBLE_EQ(second.y(), first.bottom() + 14);
    EXPECT_DOUBLE_EQ(in_column("sharing_state_heading", "share_folder_column").y(), 14);
    EXPECT_DOUBLE_EQ(in_column("sharing_status_box", "share_folder_column").y(),
        14 + named(QStringLiteral("sharing_state_heading"))->height() + 8);

    struct CardColours {
        const char* card;
        const char* heading;
        QColor fill;
        QColor border;
        QColor heading_colour;
    } const cards[] = {
        {"sharing_state_card",
            "sharing_state_heading",
            themed_fill(214.7F, 0.076F, 0.976F),
            themed_fill(216, 0.196F, 0.902F),
            QColor("#1f3d6b")},
        {"my_shares_card",
            "my_shares_heading",
            themed_fill(137.1F, 0.058F, 0.949F),
            themed_fill(140, 0.166F, 0.851F),
            themed_text(137, 0.88F, 0.361F)},
        {"share_form_card",
            "share_form_heading",
            themed_fill(40.6F, 0.124F, 0.984F),
            themed_fill(42.4F, 0.347F, 0.925F),
            QColor("#7a4b00")},
        {"network_shares_card",
            "network_shares_heading",
            themed_fill(256, 0.061F, 0.969F),
            themed_fill(255, 0.155F, 0.91F),
            QColor("#3d2f6b")},
    };
    for (const auto& c : cards) {
        SCOPED_TRACE(c.card);
        QQuickItem* card = named(QString::fromLatin1(c.card));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->property("color").value<QColor>(), c.fill);
        EXPECT_EQ(border_of(card), c.border);
        EXPECT_EQ(named(QString::fromLatin1(c.heading))->property("color").value<QColor>(), c.heading_colour);
        EXPECT_EQ(named(QString::fromLatin1(c.heading))->property("font").value<QFont>().pixelSize(), 16);
    }
}

// The status box is green only while the state is both ready and checked; the set-up button follows its busy flag.
TEST_F(SharePagesTest, SharingStatusBoxAndItsBusyStates)
{
    open_page("Share a Folder");
    struct Case {
        const char* name;
        bool ready;
        bool checked;
        bool setup_busy;
        bool search_busy;
        bool green;
        const char* setup_label;
        const char* search_label;
    } const cases[] = {
        {"ready and checked", true, true, false, false, true, "Set up sharing", "Look again"},
        {"not ready", false, true, false, false, false, "Set up sharing", "Look again"},
        {"not checked", true, false, false, false, false, "Set up sharing", "Look again"},
        {"setting up", true, true, true, false, true, "Setting up...", "Look again"},
        {"looking", true, true, false, true, true, "Set up sharing", "Looking..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_sharing_ready(c.ready);
        window->set_sharing_checked(c.checked);
        window->set_sharing_setup_busy(c.setup_busy);
        window->set_share_search_busy(c.search_busy);
        settle();
        QQuickItem* box = named(QStringLiteral("sharing_status_box"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->property("color").value<QColor>(),
            c.green ? themed_fill(137.1F, 0.058F, 0.949F) : QColor("#fff4e0"));
        EXPECT_EQ(border_of(box), c.green ? themed_fill(140, 0.166F, 0.851F) : QColor("#e8b931"));
        EXPECT_EQ(box->height(), 76);
        EXPECT_EQ(text(QStringLiteral("status_button")), QString::fromLatin1(c.setup_label));
        EXPECT_EQ(named(QStringLiteral("status_button"))->isEnabled(), !c.setup_busy);
        EXPECT_EQ(exists(QStringLiteral("sharing_setup_busy_bar")), c.setup_busy);
        EXPECT_EQ(text(QStringLiteral("network_shares_button")), QString::fromLatin1(c.search_label));
        EXPECT_EQ(exists(QStringLiteral("network_shares_busy_bar")), c.search_busy);
    }

    // A long sentence wraps inside the box, which keeps its height.
    window->set_sharing_state_text(QString(QStringLiteral("Sharing is not fully switched on. ")).repeated(12));
    settle();
    EXPECT_EQ(named(QStringLiteral("sharing_status_box"))->height(), 76);
    EXPECT_LE(named(QStringLiteral("status_sentence"))->height(), 64);

    int setups = 0;
    int searches = 0;
    window->on_sharing_setup_requested([&] {
        ++setups;
    });
    window->on_share_search_requested([&] {
        ++searches;
    });
    window->set_sharing_setup_busy(false);
    window->set_share_search_busy(false);
    settle();
    click_named(QStringLiteral("status_button"), "share_folder_scroll_area");
    click_named(QStringLiteral("network_shares_button"), "share_folder_scroll_area");
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(searches, 1);
    // A busy button takes no click.
    window->set_share_search_busy(true);
    settle();
    click_named(QStringLiteral("network_shares_button"), "share_folder_scroll_area");
    EXPECT_EQ(searches, 1);
}

// The form: the boxes and their hints follow the window's values both ways, the switches flip the window's values,
// and which account box shows depends on where sharing goes through.
TEST_F(SharePagesTest, ShareFormFollowsTheWindowBothWays)
{
    open_page("Share a Folder");
    struct Case {
        const char* name;
        bool on_windows;
        bool for_everyone;
        double everyone_height;
        bool windows_box;
        bool samba_box;
    } const cases[] = {
        {"windows", true, false, 0, true, false},
        {"windows, everyone", true, true, 0, true, false},
        {"linux, password", false, false, 30, false, true},
        {"linux, everyone", false, true, 30, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_sharing_on_windows(c.on_windows);
        window->set_share_for_everyone(c.for_everyone);
        settle();
        EXPECT_DOUBLE_EQ(named(QStringLiteral("everyone_switch"))->height(), c.everyone_height);
        EXPECT_EQ(exists(QStringLiteral("windows_sharing_account_box")), c.windows_box);
        EXPECT_EQ(exists(QStringLiteral("sharing_account_box")), c.samba_box);
        // The hidden switch keeps its cell, so the changes switch lies 8 + height + 8 under the name box.
        const QRectF name_box = in_column("name_box", "share_form_card");
        EXPECT_DOUBLE_EQ(in_column("changes_switch", "share_form_card").y(),
            name_box.bottom() + 8 + c.everyone_height + 8);
    }

    // The switches: a click on the track flips the window's value and the label follows.
    window->set_sharing_on_windows(false);
    window->set_share_for_everyone(false);
    window->set_share_allow_changes(false);
    settle();
    struct Flip {
        const char* switch_name;
        const char* before;
        const char* after;
    } const flips[] = {
        {"everyone_switch",
            "Only people who sign in with a password can open it",
            "Anyone on my home network can open it without a password"},
        {"changes_switch", "Others can only look at the files", "Others can change, add and delete files"},
    };
    for (const auto& f : flips) {
        SCOPED_TRACE(f.switch_name);
        QQuickItem* flip = named(QString::fromLatin1(f.switch_name));
        ASSERT_NE(flip, nullptr);
        EXPECT_EQ(text_in(flip, "switch_label"), QString::fromLatin1(f.before));
        EXPECT_EQ(maybe_part(flip, "switch_knob")->x(), 3);
        scroll_to(flip, "share_folder_scroll_area");
        click_item(maybe_part(flip, "switch_touch"));
        EXPECT_EQ(text_in(flip, "switch_label"), QString::fromLatin1(f.after));
        EXPECT_EQ(maybe_part(flip, "switch_knob")->x(), 25);
    }
    EXPECT_TRUE(window->share_for_everyone());
    EXPECT_TRUE(window->share_allow_changes());
    EXPECT_FALSE(exists(QStringLiteral("sharing_account_box")));

    // Typing into the folder box writes the window at once and hides the hint; the window's emptying brings it back.
    QQuickItem* folder_box = named(QStringLiteral("folder_box"));
    ASSERT_NE(folder_box, nullptr);
    EXPECT_EQ(text_in(folder_box, "box_hint"), QStringLiteral("Folder to share, for example /home/you/Documents"));
    QQuickItem* folder_input = maybe_part(folder_box, "box_input");
    ASSERT_NE(folder_input, nullptr);
    ASSERT_FALSE(folder_input->childItems().isEmpty());
    folder_input->childItems().front()->forceActiveFocus();
    for (const QChar c : QStringLiteral("/srv"))
        QTest::keyClick(window->window(), c.toLatin1());
    settle();
    EXPECT_EQ(window->share_folder_path(), QStringLiteral("/srv"));
    EXPECT_EQ(maybe_part(folder_box, "box_hint"), nullptr);
    window->set_share_folder_path(QStringLiteral(" "));
    settle();
    EXPECT_EQ(maybe_part(folder_box, "box_hint"), nullptr); // a space is not empty
    window->set_share_folder_path(QString());
    window->set_share_name(QStringLiteral("Music"));
    settle();
    EXPECT_NE(maybe_part(folder_box, "box_hint"), nullptr);
    QQuickItem* name = named(QStringLiteral("name_box"));
    EXPECT_EQ(maybe_part(name, "box_input")->property("text").toString(), QStringLiteral("Music"));
    EXPECT_EQ(maybe_part(name, "box_hint"), nullptr);

    // The message box shows while there is a message, green or amber, and grows with its lines.
    struct Message {
        const char* name;
        const char* text;
        bool ok;
        QColor fill;
        QColor text_colour;
    } const messages[] = {
        {"refusal",
            "Give the share a short name using letters, digits, spaces, dashes or dots.",
            false,
            QColor("#fff4e0"),
            QColor("#5a3a00")},
        {"good news",
            "The sample network already has sharing set up.",
            true,
            themed_fill(137.1F, 0.058F, 0.949F),
            themed_text(144, 0.82F, 0.239F)},
    };
    for (const auto& m : messages) {
        SCOPED_TRACE(m.name);
        window->set_share_message(QString::fromLatin1(m.text));
        window->set_share_message_ok(m.ok);
        settle();
        QQuickItem* box = named(QStringLiteral("share_message_box"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->property("color").value<QColor>(), m.fill);
        EXPECT_EQ(colour_in(box, "message_text"), m.text_colour);
        EXPECT_EQ(text_in(box, "message_text"), QString::fromLatin1(m.text));
        EXPECT_DOUBLE_EQ(box->height(), maybe_part(box, "message_text")->height() + 20);
        EXPECT_DOUBLE_EQ(box->width(), page_w - 90);
    }
    window->set_share_message(QString());
    settle();
    EXPECT_FALSE(exists(QStringLiteral("share_message_box")));

    int shares = 0;
    int chosen = 0;
    int accounts = 0;
    window->on_share_folder_requested([&] {
        ++shares;
    });
    window->on_choose_share_folder([&] {
        ++chosen;
    });
    window->on_make_sharing_account([&] {
        ++accounts;
    });
    window->set_sharing_on_windows(true);
    settle();
    click_named(QStringLiteral("share_button"), "share_folder_scroll_area");
    click_named(QStringLiteral("browse_button"), "share_folder_scroll_area");
    click_named(QStringLiteral("make_account_button"), "share_folder_scroll_area");
    window->set_share_busy(true);
    settle();
    EXPECT_EQ(text(QStringLiteral("share_button")), QStringLiteral("Sharing..."));
    click_named(QStringLiteral("share_button"), "share_folder_scroll_area");
    click_named(QStringLiteral("browse_button"), "share_folder_scroll_area");
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(accounts, 1);
}

// This computer's rows: "Open folder" and "Stop sharing" (or "Set in smb.conf"), the note when there is none, and
// the question "Stop sharing" opens.
TEST_F(SharePagesTest, LocalShareRowsAndTheStopSharingQuestion)
{
    open_page("Share a Folder");
    window->set_my_share_rows({});
    settle();
    EXPECT_EQ(text(QStringLiteral("no_local_shares_note")),
        QStringLiteral("Nothing is shared from this computer yet."));

    window->set_my_share_rows({
        {QStringLiteral("Anyone on the network, can only read"),
            QStringLiteral("Documents"),
            QStringLiteral("/home/study/Documents"),
            true},
        {QStringLiteral("People who sign in, can change files"),
            QStringLiteral("Media"),
            QStringLiteral("/srv/media"),
            false},
    });
    settle();
    EXPECT_FALSE(exists(QStringLiteral("no_local_shares_note")));
    struct Row {
        const char* name;
        const char* share;
        const char* path;
        bool can_stop;
    } const rows[] = {
        {"local_share_row_0", "Documents", "/home/study/Documents", true},
        {"local_share_row_1", "Media", "/srv/media", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QQuickItem* row = named(QString::fromLatin1(r.name));
        ASSERT_NE(row, nullptr);
        EXPECT_DOUBLE_EQ(row->width(), page_w - 90);
        EXPECT_DOUBLE_EQ(row->height(), 54);
        EXPECT_EQ(text_in(row, "share_name_text"), QString::fromLatin1(r.share));
        EXPECT_EQ(text_in(row, "share_path_text"), QString::fromLatin1(r.path));
        EXPECT_DOUBLE_EQ(maybe_part(row, "share_name_text")->width(), page_w - 390);
        EXPECT_EQ(rect_in(maybe_part(row, "open_folder_button"), row), QRectF(page_w - 360, 10, 120, 32));
        EXPECT_EQ(maybe_part(row, "stop_sharing_button") != nullptr, r.can_stop);
        EXPECT_EQ(maybe_part(row, "smb_conf_note") != nullptr, !r.can_stop);
        QQuickItem* right = r.can_stop ? maybe_part(row, "stop_sharing_button") : maybe_part(row, "smb_conf_note");
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(rect_in(right, row), QRectF(page_w - 230, 10, 128, 32));
    }
    EXPECT_EQ(text_in(named(QStringLiteral("local_share_row_1")), "smb_conf_note"), QStringLiteral("Set in smb.conf"));

    // A hidden window never lays out its content item; the question fills it as it fills a shown window.
    window->window()->contentItem()->setSize(QSizeF(window->window()->width(), window->window()->height()));
    QStringList opened;
    QStringList stopped;
    window->on_open_in_file_manager([&](const QString& location) {
        opened << location;
    });
    window->on_stop_share([&](const QString& share) {
        stopped << share;
    });
    click_item(maybe_part(named(QStringLiteral("local_share_row_1")), "open_folder_button"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("/srv/media")});

    // "Keep sharing" and the backdrop only close; "Stop sharing" closes first and then stops that share.
    struct Answer {
        const char* name;
        const char* click;
        int stops;
    } const answers[] = {
        {"keep", "keep_sharing_button", 0},
        {"backdrop", "stop_sharing_backdrop_touch", 0},
        {"inside the box", "stop_sharing_title", 0},
        {"stop", "confirm_stop_button", 1},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        stopped.clear();
        window->set_stop_share_open(false);
        settle();
        click_item(maybe_part(named(QStringLiteral("local_share_row_0")), "stop_sharing_button"));
        ASSERT_TRUE(window->stop_share_open());
        EXPECT_EQ(window->stop_share_name(), QStringLiteral("Documents"));
        QQuickItem* box = named(QStringLiteral("stop_sharing_box"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ui_test::scene_rect(box),
            QRectF((1000 - 440) / 2.0, (window->window()->height() - 200) / 2.0, 440, 200));
        EXPECT_EQ(border_of(box), QColor("#c23a3a"));
        EXPECT_EQ(text_in(box, "stop_sharing_title"), QStringLiteral("Stop sharing this folder?"));
        EXPECT_EQ(text_in(box, "stop_sharing_text"),
            QStringLiteral("Other computers will no longer be able to open \"Documents\". The folder and its files "
                           "are not deleted, and you can share it again whenever you like."));
        if (std::string_view(a.click) == "stop_sharing_backdrop_touch") {
            QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
            settle();
        } else {
            QQuickItem* target = maybe_part(box, a.click);
            ASSERT_NE(target, nullptr) << "no part " << a.click;
            EXPECT_TRUE(target->isVisible()) << a.click;
            click_item(target);
        }
        const bool closes = std::string_view(a.name) != "inside the box";
        EXPECT_EQ(window->stop_share_open(), !closes);
        EXPECT_EQ(stopped.size(), a.stops);
        if (a.stops == 1) {
            EXPECT_EQ(stopped.front(), QStringLiteral("Documents"));
        }
    }
}

// Other computers' rows come from a search's computers: a computer with folders opens and closes like a tree node
// through the window's handler, its folder rows following it; one without folders does nothing; "Open" of a folder
// row opens its address; an open computer stays open across searches.
TEST_F(SharePagesTest, NetworkShareRowsOpenAndClose)
{
    open_page("Share a Folder");
    const std::vector<core::ComputerShares> found = {
        {"Old Media Box", "192.168.1.62", {{"My Music", "Family music", ""}, {"Videos", "", ""}}, ""},
        {"Quiet Box", "192.168.1.9", {}, ""},
    };
    lib::show_network_shares_result(*window, app->shares, {found, {}});
    settle();
    EXPECT_EQ(text_in(named(QStringLiteral("network_share_row_0")), "network_share_detail"),
        QString::fromUtf8("2 shared folders   \u00B7   192.168.1.62"));
    EXPECT_EQ(text_in(named(QStringLiteral("network_share_row_1")), "network_share_detail"),
        QStringLiteral("192.168.1.9"));
    EXPECT_EQ(find(QStringLiteral("network_share_folder_0_0")), nullptr);

    QStringList opened;
    window->on_open_in_file_manager([&](const QString& location) {
        opened << location;
    });
    click_named(QStringLiteral("network_share_row_0"), "share_folder_scroll_area");
    settle();
    EXPECT_EQ(app->shares.expanded_computers, std::set<std::string>{"192.168.1.62"});

    const double r = page_w - 90;
    struct Row {
        const char* name;
        const char* shown_name;
        const char* detail_text;
        double y; // in the card: the header row, then each row 8 below the one before
        double height;
        double name_x;
        double name_width;
        QRectF detail; // x and width
        bool arrow;
        bool open_button;
    } const rows[] = {
        {"network_share_row_0",
            "Old Media Box",
            "2 shared folders   \u00B7   192.168.1.62",
            58,
            36,
            32,
            r - 24,
            {r - 452, 0, 440, 0},
            true,
            false},
        {"network_share_folder_0_0",
            "My Music",
            "Family music",
            102,
            32,
            32,
            r - 360,
            {r - 320, 0, 220, 0},
            false,
            true},
        {"network_share_folder_0_1", "Videos", "", 142, 32, 32, r - 360, {r - 320, 0, 220, 0}, false, true},
        {"network_share_row_1", "Quiet Box", "192.168.1.9", 182, 36, 12, r - 24, {r - 452, 0, 440, 0}, false, false},
    };
    for (const auto& row_case : rows) {
        SCOPED_TRACE(row_case.name);
        QQuickItem* row = named(QString::fromLatin1(row_case.name));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(text_in(row, "network_share_name"), QString::fromUtf8(row_case.shown_name));
        EXPECT_EQ(text_in(row, "network_share_detail"), QString::fromUtf8(row_case.detail_text));
        EXPECT_EQ(rect_in(row, named(QStringLiteral("network_shares_card"))),
            QRectF(14, row_case.y, r, row_case.height));
        EXPECT_DOUBLE_EQ(maybe_part(row, "network_share_name")->x(), row_case.name_x);
        EXPECT_DOUBLE_EQ(maybe_part(row, "network_share_name")->width(), row_case.name_width);
        EXPECT_DOUBLE_EQ(maybe_part(row, "network_share_detail")->x(), row_case.detail.x());
        EXPECT_DOUBLE_EQ(maybe_part(row, "network_share_detail")->width(), row_case.detail.width());
        EXPECT_EQ(maybe_part(row, "expand_arrow")->isVisible(), row_case.arrow);
        EXPECT_EQ(maybe_part(row, "open_share_button") != nullptr, row_case.open_button);
    }
    EXPECT_TRUE(named(QStringLiteral("network_share_row_0"))->property("expanded").toBool());
    QQuickItem* music = named(QStringLiteral("network_share_folder_0_0"));
    EXPECT_EQ(rect_in(maybe_part(music, "open_share_button"), music), QRectF(r - 96, 2, 90, 28));
    EXPECT_EQ(music->property("color").value<QColor>(), QColor("#ffffff"));

    struct Click {
        const char* name;
        const char* target;
        std::set<std::string> open_after;
        bool folders_after;
    } const clicks[] = {
        {"a folder row itself does nothing", "network_share_folder_0_0", {"192.168.1.62"}, true},
        {"a computer without folders does nothing", "network_share_row_1", {"192.168.1.62"}, true},
        {"an open computer closes", "network_share_row_0", {}, false},
        {"and opens again", "network_share_row_0", {"192.168.1.62"}, true},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        click_named(QString::fromLatin1(c.target), "share_folder_scroll_area");
        settle();
        EXPECT_EQ(app->shares.expanded_computers, c.open_after);
        EXPECT_EQ(find(QStringLiteral("network_share_folder_0_1")) != nullptr, c.folders_after);
    }
    click_item(maybe_part(named(QStringLiteral("network_share_folder_0_0")), "open_share_button"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("smb://192.168.1.62/My%20Music")});

    // "Look again" runs the page's search (the sample network's computers here): the media box stays open, now with
    // the sample's folders.
    click_named(QStringLiteral("network_shares_button"), "share_folder_scroll_area");
    settle();
    EXPECT_EQ(text_in(named(QStringLiteral("network_share_folder_0_1")), "network_share_name"),
        QStringLiteral("Videos"));
    EXPECT_EQ(text_in(named(QStringLiteral("network_share_folder_0_1")), "network_share_detail"),
        QStringLiteral("Films and home movies"));
    EXPECT_EQ(text_in(named(QStringLiteral("network_share_row_1")), "network_share_name"),
        QStringLiteral("Lounge Laptop"));

    lib::show_network_shares_result(*window, app->shares, {std::vector<core::ComputerShares>{}, {}});
    settle();
    EXPECT_EQ(find(QStringLiteral("network_share_row_0")), nullptr);
    EXPECT_EQ(text(QStringLiteral("network_shares_note")),
        QStringLiteral("No other computers are sharing folders right now."));
    lib::show_network_shares_result(*window, app->shares, {std::nullopt, "The search could not start."});
    settle();
    EXPECT_EQ(find(QStringLiteral("network_share_row_0")), nullptr);
    EXPECT_EQ(text(QStringLiteral("network_shares_note")), QStringLiteral("The search could not start."));
}

// ---- Share a Printer ----

TEST_F(SharePagesTest, SharePrinterPageShowsTheDemoPrinters)
{
    open_page("Share a Printer");
    struct Text {
        const char* name;
        const char* text;
    } const texts[] = {
        {"status_sentence", "2 printers on this computer, 1 shared with your network. Printer sharing is on."},
        {"printers_heading", "Printers on this computer"},
        {"network_printers_heading", "Printers on your network"},
        {"network_printers_button", "Look again"},
        {"printer_home_note",
            "Only share a printer with people on your home network. Sharing opens the printing port for home "
            "addresses only."},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(text(QString::fromLatin1(t.name)), QString::fromUtf8(t.text));
    }
    QQuickItem* usual = named(QStringLiteral("printer_row_0"));
    ASSERT_NE(usual, nullptr);
    EXPECT_EQ(text_in(usual, "printer_status_text"),
        QString::fromUtf8("Ready  \u00B7  shared with your network  \u00B7  your usual printer"));
    EXPECT_EQ(colour_in(usual, "printer_status_text"), themed_text(141, 0.726F, 0.416F));
    EXPECT_EQ(text_in(usual, "printer_share_button"), QStringLiteral("Stop sharing"));
    EXPECT_FALSE(maybe_part(usual, "printer_share_button")->property("primary").toBool());
    QQuickItem* other = named(QStringLiteral("printer_row_1"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(text_in(other, "printer_share_button"), QStringLiteral("Share with network"));
    EXPECT_TRUE(maybe_part(other, "printer_share_button")->property("primary").toBool());
    EXPECT_EQ(colour_in(other, "printer_status_text"), themed_text(142.5F, 0.151F, 0.416F));

    QQuickItem* family = named(QStringLiteral("network_printer_row_0"));
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(text_in(family, "network_printer_title"), QStringLiteral("Family Printer on Old Media Box"));
    EXPECT_EQ(text_in(family, "network_printer_detail"),
        QString::fromUtf8("192.168.1.62  \u00B7  shared by that computer"));
    EXPECT_NE(maybe_part(family, "add_printer_button"), nullptr);
    EXPECT_EQ(maybe_part(family, "printer_added_label"), nullptr);
    QQuickItem* brother = named(QStringLiteral("network_printer_row_1"));
    ASSERT_NE(brother, nullptr);
    EXPECT_EQ(text_in(brother, "printer_added_label"), QString::fromUtf8("\u2714  Added"));
    EXPECT_EQ(text_in(brother, "printer_added_label").toUtf8().size(), 10);
    EXPECT_EQ(maybe_part(brother, "add_printer_button"), nullptr);

    // Geometry against the row and the column.
    const double w = page_w;
    struct Place {
        QQuickItem* row;
        const char* part;
        QRectF rect;
    } const places[] = {
        {usual, "printer_share_button", {w - 438, 11, 150, 32}},
        {usual, "printer_test_button", {w - 280, 11, 126, 32}},
        {usual, "printer_remove_button", {w - 148, 11, 74, 32}},
        {family, "add_printer_button", {w - 62 - 196, 11, 184, 32}},
        {brother, "printer_added_label", {w - 62 - 196, 11, 92, 32}},
        {brother, "remove_network_printer_button", {w - 62 - 98, 11, 86, 32}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.part);
        EXPECT_EQ(rect_in(maybe_part(p.row, p.part), p.row), p.rect);
    }
    EXPECT_DOUBLE_EQ(maybe_part(usual, "printer_name_text")->width(), w - 462);
    EXPECT_DOUBLE_EQ(maybe_part(family, "network_printer_title")->width(), w - 62 - 220);
    EXPECT_EQ(in_column("printing_status_box", "share_printer_column"), QRectF(0, 0, w - 62, 76));
    EXPECT_EQ(rect_in(named(QStringLiteral("status_button")), named(QStringLiteral("printing_status_box"))),
        QRectF(w - 232, 21, 156, 34));
    EXPECT_DOUBLE_EQ(in_column("printer_row_0", "share_printer_column").height(), 56);
    // Neighbours stand 8 apart, from the heading down to the last note.
    const char* order[] = {"printers_heading",
        "printer_row_0",
        "printer_row_1",
        "network_printers_header",
        "network_printer_row_0",
        "network_printer_row_1",
        "printer_home_note",
        "printer_limits_note"};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_DOUBLE_EQ(in_column(order[i], "share_printer_column").y(),
            in_column(order[i - 1], "share_printer_column").bottom() + 8);
    }
    const auto* area = named(QStringLiteral("share_printer_scroll_area"));
    EXPECT_DOUBLE_EQ(area->property("contentHeight").toDouble(),
        named(QStringLiteral("share_printer_column"))->height() + 40);
}

// The status box and its one button: the label and the request follow the ready and busy flags.
TEST_F(SharePagesTest, PrintingStatusBoxChoosesItsRequest)
{
    open_page("Share a Printer");
    int setups = 0;
    int sharing_on = 0;
    window->on_printing_setup_requested([&] {
        ++setups;
    });
    window->on_printer_sharing_on_requested([&] {
        ++sharing_on;
    });
    struct Case {
        const char* name;
        bool ready;
        bool setup_busy;
        bool printer_busy;
        const char* label;
        bool green;
        bool bar;
        int setups;
        int sharing_on;
    } const cases[] = {
        {"not ready", false, false, false, "Set up printing", false, false, 1, 0},
        {"ready", true, false, false, "Set up sharing", true, false, 0, 1},
        {"setting up", true, true, false, "Setting up...", true, true, 0, 0},
        {"printer job", false, false, true, "Set up printing", false, true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setups = 0;
        sharing_on = 0;
        window->set_printing_ready(c.ready);
        window->set_printer_setup_busy(c.setup_busy);
        window->set_printer_busy(c.printer_busy);
        settle();
        QQuickItem* box = named(QStringLiteral("printing_status_box"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(text_in(box, "status_button"), QString::fromLatin1(c.label));
        EXPECT_EQ(box->property("color").value<QColor>(),
            c.green ? themed_fill(137.1F, 0.058F, 0.949F) : QColor("#fff4e0"));
        EXPECT_EQ(border_of(box), c.green ? themed_fill(140, 0.166F, 0.851F) : QColor("#e8b931"));
        EXPECT_EQ(exists(QStringLiteral("printers_busy_bar")), c.bar);
        // Every row button but "Keep" waits while a printer job or the set-up runs.
        EXPECT_EQ(maybe_part(named(QStringLiteral("printer_row_1")), "printer_test_button")->isEnabled(), !c.bar);
        EXPECT_EQ(maybe_part(named(QStringLiteral("network_printer_row_0")), "add_printer_button")->isEnabled(),
            !c.bar);
        click_named(QStringLiteral("status_button"), "share_printer_scroll_area");
        EXPECT_EQ(setups, c.setups);
        EXPECT_EQ(sharing_on, c.sharing_on);
    }

    // No printer: the note instead of rows; a search that found none leaves its note.
    window->set_printer_list({});
    window->set_network_printer_list({});
    window->set_printer_search_text(QStringLiteral("No other printers were found on your network right now. A printer "
                                                   "that is switched off, or has no network sharing, does not show."));
    window->set_printer_search_busy(true);
    settle();
    EXPECT_EQ(text(QStringLiteral("no_printers_note")), QStringLiteral("No printer is set up on this computer."));
    EXPECT_TRUE(exists(QStringLiteral("network_printers_note")));
    EXPECT_TRUE(exists(QStringLiteral("network_printers_busy_bar")));
    EXPECT_EQ(text(QStringLiteral("network_printers_button")), QStringLiteral("Looking..."));
    EXPECT_FALSE(named(QStringLiteral("network_printers_button"))->isEnabled());
}

// "Remove" asks in the row, one row at a time; "Yes, remove it" closes the question and then removes that printer.
TEST_F(SharePagesTest, PrinterRowsAskBeforeRemovingAndRaiseTheirActions)
{
    open_page("Share a Printer");
    QStringList removed;
    QStringList tested;
    std::vector<std::pair<QString, bool>> shared;
    std::vector<int> added;
    std::vector<int> network_removed;
    window->on_printer_removed([&](const QString& printer) {
        removed << printer;
    });
    window->on_test_page_requested([&](const QString& printer) {
        tested << printer;
    });
    window->on_printer_sharing_changed([&](const QString& printer, bool share) {
        shared.emplace_back(printer, share);
    });
    window->on_network_printer_added([&](int printer) {
        added.push_back(printer);
    });
    window->on_network_printer_removed([&](int printer) {
        network_removed.push_back(printer);
    });

    auto asking = [&](const char* row) {
        return maybe_part(named(QString::fromLatin1(row)), "printer_question") != nullptr;
    };
    auto press = [&](const char* row, const char* part) {
        QQuickItem* button = maybe_part(named(QString::fromLatin1(row)), part);
        ASSERT_NE(button, nullptr) << part;
        click_item(button);
    };
    struct Step {
        const char* name;
        const char* row;
        const char* part;
        bool first_asks;
        bool second_asks;
    } const steps[] = {
        {"remove on the first", "printer_row_0", "printer_remove_button", true, false},
        {"remove on the second closes the first", "printer_row_1", "printer_remove_button", false, true},
        {"keep", "printer_row_1", "printer_remove_keep", false, false},
        {"remove again", "printer_row_0", "printer_remove_button", true, false},
        {"yes", "printer_row_0", "printer_remove_yes", false, false},
    };
    // The name and the status end 12 before the sharing button, or before the question's box while it shows.
    auto text_width = [&](const char* row, const char* part) {
        QQuickItem* text = maybe_part(named(QString::fromLatin1(row)), part);
        return text ? text->width() : -1.0;
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        press(s.row, s.part);
        EXPECT_EQ(asking("printer_row_0"), s.first_asks);
        EXPECT_EQ(asking("printer_row_1"), s.second_asks);
        for (const auto& [row, asks] : {std::pair{"printer_row_0", s.first_asks}, {"printer_row_1", s.second_asks}}) {
            SCOPED_TRACE(row);
            const double width = asks ? page_w - 606 : page_w - 462;
            EXPECT_DOUBLE_EQ(text_width(row, "printer_name_text"), width);
            EXPECT_DOUBLE_EQ(text_width(row, "printer_status_text"), width);
        }
        if (s.first_asks) {
            QQuickItem* row = named(QStringLiteral("printer_row_0"));
            EXPECT_EQ(text_in(row, "printer_question"), QStringLiteral("Take this printer off this computer?"));
            EXPECT_EQ(rect_in(maybe_part(row, "printer_question"), row), QRectF(page_w - 582, 11, 270, 32));
            EXPECT_EQ(rect_in(maybe_part(row, "printer_remove_yes"), row), QRectF(page_w - 300, 11, 140, 32));
            EXPECT_EQ(rect_in(maybe_part(row, "printer_remove_keep"), row), QRectF(page_w - 152, 11, 78, 32));
            EXPECT_EQ(maybe_part(row, "printer_share_button"), nullptr);
        }
    }
    EXPECT_EQ(removed, QStringList{QStringLiteral("Office_Laser")});
    EXPECT_TRUE(page()->property("confirm_remove_printer").toString().isEmpty());

    // The question outlives the page: leaving and coming back finds the row still asking.
    press("printer_row_1", "printer_remove_button");
    open_page("Share a Folder");
    open_page("Share a Printer");
    EXPECT_TRUE(asking("printer_row_1"));
    // While a job runs, only "Keep" answers.
    window->set_printer_busy(true);
    settle();
    EXPECT_FALSE(maybe_part(named(QStringLiteral("printer_row_1")), "printer_remove_yes")->isEnabled());
    press("printer_row_1", "printer_remove_keep");
    EXPECT_FALSE(asking("printer_row_1"));
    window->set_printer_busy(false);
    settle();

    press("printer_row_0", "printer_share_button");
    press("printer_row_1", "printer_share_button");
    press("printer_row_1", "printer_test_button");
    press("network_printer_row_0", "add_printer_button");
    press("network_printer_row_1", "remove_network_printer_button");
    const std::vector<std::pair<QString, bool>> expected_shared{{QStringLiteral("Office_Laser"), false},
        {QStringLiteral("Photo_Printer"), true}};
    EXPECT_EQ(shared, expected_shared);
    EXPECT_EQ(tested, QStringList{QStringLiteral("Photo_Printer")});
    EXPECT_EQ(added, std::vector<int>{0});
    EXPECT_EQ(network_removed, std::vector<int>{1});
}

// The message boxes of both pages: green for good news, amber otherwise, the amber pair chosen by the dark flag.
TEST(ShareMessageColours, FollowTheFlagAndTheDarkLooks)
{
    struct Case {
        const char* name;
        const char* component;
        const char* fill;
        const char* border;
        const char* text;
    } const cases[] = {
        {"warning, light",
            "ShareMessageBox { width: 500; message: \"No.\"; good: false }",
            "#fff4e0",
            "#e8b931",
            "#5a3a00"},
        {"warning, dark",
            "ShareMessageBox { width: 500; message: \"No.\"; good: false; Component.onCompleted: Looks.dark = true }",
            "#4a3a12",
            "#e8b931",
            "#ffd98a"},
        {"status, dark",
            "SharingStatusBox { width: 500; ready: false; Component.onCompleted: Looks.dark = true }",
            "#4a3a12",
            "#e8b931",
            nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::QmlHarness harness;
        QString error;
        ASSERT_TRUE(harness.load_text(QByteArray("import QtQuick\nimport Zorvik\n") + c.component, {}, &error))
            << error.toStdString();
        QCoreApplication::processEvents();
        auto* root = qobject_cast<QQuickItem*>(harness.root());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->property("color").value<QColor>(), QColor(QString::fromLatin1(c.fill)));
        EXPECT_EQ(border_of(root), QColor(QString::fromLatin1(c.border)));
        if (c.text) {
            QQuickItem* text = test::QmlHarness::find_item(root, QStringLiteral("message_text"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->property("color").value<QColor>(), QColor(QString::fromLatin1(c.text)));
            EXPECT_DOUBLE_EQ(root->height(), text->height() + 20);
        }
    }
}

} // namespace
