#include "core/looks/themed_colour.h"
#include "main_window_fixture.h"

#include <QSignalSpy>

#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::hex;
using ui_test::MainWindowTest;
using ui_test::scene_rect;

const char* const tile_names[] = {
    "nav_tile_Status",
    "nav_tile_Map",
    "nav_tile_Devices",
    "nav_tile_Shares",
    "nav_tile_Tasks",
    "nav_tile_Link",
    "nav_tile_Guide",
};

TEST_F(MainWindowTest, FrameGeometryFollowsTheWindowSize)
{
    struct Case {
        const char* name;
        int width, height;
        QRectF status_block, header_bar, page_host, footer;
    } const cases[] = {
        // At the minimum width the spacer is gone and the status block runs 4 px into the right margin.
        {"minimum 900 x 600",
            900,
            600,
            {552, 12, 340, 86},
            {12, 108, 876, 30},
            {12, 138, 876, 424},
            {12, 572, 876, 16}},
        {"larger 1280 x 800",
            1280,
            800,
            {928, 12, 340, 86},
            {12, 108, 1256, 30},
            {12, 138, 1256, 624},
            {12, 772, 1256, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resize(c.width, c.height);
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(tile_names[k]);
            EXPECT_EQ(scene_rect(item(tile_names[k])), QRectF(12 + 76 * k, 21, 68, 68));
        }
        EXPECT_EQ(scene_rect(item("status_block")), c.status_block);
        EXPECT_EQ(scene_rect(item("header_bar")), c.header_bar);
        EXPECT_EQ(scene_rect(item("page_host")), c.page_host);
        EXPECT_EQ(scene_rect(item("footer")), c.footer);
        // The toolbar ends 18 px before the header bar's right edge, the admin line fills the footer's last 330 px.
        const QRectF toolbar = scene_rect(item("button_row"));
        EXPECT_EQ(toolbar.right(), c.header_bar.right() - 18);
        EXPECT_EQ(toolbar.height(), 30);
        const QRectF admin = scene_rect(item("admin_line"));
        EXPECT_EQ(admin.left(), c.footer.right() - 330);
        EXPECT_EQ(admin.width(), 330);
        const QRectF notice = scene_rect(item("scan_notice"));
        EXPECT_EQ(notice.left(), c.header_bar.right() - 580);
        EXPECT_EQ(notice.width(), 255);
    }
}

TEST_F(MainWindowTest, ToolbarButtonsSitInOrder26Apart)
{
    const char* const names[] = {"toolbar_Admin",
        "toolbar_Settings",
        "toolbar_Help",
        "toolbar_Refresh",
        "toolbar_About"};
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(scene_rect(item(names[i])).left(), scene_rect(item(names[i - 1])).right() + 26);
    }
}

TEST_F(MainWindowTest, WindowSizeConstraintsAndTitle)
{
    QQuickWindow* root = window->window();
    EXPECT_EQ(root->minimumSize(), QSize(900, 600));
    EXPECT_EQ(root->title(), QStringLiteral("Zorvik Network Manager"));
    QString error;
    auto fresh = lib::MainWindow::create(&error);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->window()->size(), QSize(900, 700));
    EXPECT_FALSE(fresh->window()->icon().isNull());
    EXPECT_EQ(fresh->window()->icon().availableSizes().value(0), QSize(256, 256));
}

TEST_F(MainWindowTest, WindowSmallerThanItsMinimumKeepsSaneGeometry)
{
    resize(300, 120);
    const QRectF host = scene_rect(item("page_host"));
    EXPECT_GE(host.height(), 0);
    EXPECT_GE(scene_rect(item("header_bar")).height(), 30);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(scene_rect(item(tile_names[k])).size(), QSizeF(68, 68));
    resize(900, 600);
    EXPECT_EQ(scene_rect(item("page_host")), QRectF(12, 138, 876, 424));
}

TEST_F(MainWindowTest, PageTitlesAndTilesFollowTheShownPage)
{
    struct Case {
        int page;
        const char* title;
        const char* active_tile;
    } const cases[] = {
        {0, "Network Tasks", "nav_tile_Tasks"},
        {1, "Network Map", "nav_tile_Map"},
        {2, "Shares", "nav_tile_Shares"},
        {3, "Network Status", "nav_tile_Status"},
        {4, "Network Guide", "nav_tile_Guide"},
        {5, "Link", "nav_tile_Link"},
        {6, "Devices", "nav_tile_Devices"},
        {7, "", nullptr},
        {-1, "", nullptr},
        {9, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        window->set_main_page(c.page);
        EXPECT_EQ(text_of("page_title"), QString::fromUtf8(c.title));
        for (const char* tile : tile_names)
            EXPECT_EQ(item(tile)->property("active").toBool(), c.active_tile && qstrcmp(tile, c.active_tile) == 0)
                << tile;
    }
}

TEST_F(MainWindowTest, StartsOnTheStatusPageWithNothingOpen)
{
    EXPECT_EQ(window->main_page(), 3);
    EXPECT_EQ(window->task_page(), -1);
    EXPECT_EQ(text_of("page_title"), QStringLiteral("Network Status"));
    EXPECT_TRUE(item("nav_tile_Status")->property("active").toBool());
    EXPECT_TRUE(item("status_slot")->property("active").toBool());
    const char* const overlays[] = {"notice_slot",
        "device_details_slot",
        "share_sign_in_slot",
        "stop_sharing_slot",
        "device_icon_picker_slot",
        "device_group_chooser_slot",
        "friendly_name_slot",
        "about_slot",
        "admin_dialog_slot",
        "link_port_prompt_slot"};
    for (const char* overlay : overlays)
        EXPECT_FALSE(item(overlay)->property("active").toBool()) << overlay;
}

TEST_F(MainWindowTest, TilesSwitchPagesAndTheTasksTileForgetsTheWayBack)
{
    click("nav_tile_Map");
    EXPECT_EQ(window->main_page(), 1);
    window->open_task_page_by_title(QStringLiteral("Settings"));
    EXPECT_EQ(window->task_page(), 1);
    click("nav_tile_Tasks");
    EXPECT_EQ(window->main_page(), 0);
    EXPECT_EQ(window->task_page(), -1);
    // The Tasks tile leaves the open task page as it is.
    EXPECT_TRUE(window->task_open());
    EXPECT_EQ(window->task_title(), QStringLiteral("Settings"));
}

TEST_F(MainWindowTest, ToolbarOpensTaskPagesAndRemembersTheFirstPage)
{
    window->set_main_page(6);
    window->set_help_topic(QStringLiteral("wifi"));
    click("toolbar_Settings");
    EXPECT_EQ(window->task_page(), 6);
    EXPECT_EQ(window->main_page(), 0);
    EXPECT_EQ(window->task_title(), QStringLiteral("Settings"));
    EXPECT_TRUE(window->task_open());
    // A second press on the Tasks page keeps the page to go back to.
    click("toolbar_Admin");
    EXPECT_EQ(window->task_page(), 6);
    EXPECT_EQ(window->task_title(), QStringLiteral("Admin & Passwords"));
    click("toolbar_Help");
    EXPECT_EQ(window->task_title(), QStringLiteral("Help & Info"));
    EXPECT_EQ(window->help_topic(), QString());
    EXPECT_EQ(window->task_page(), 6);

    int refreshes = 0;
    window->on_refresh_requested([&] {
        ++refreshes;
    });
    click("toolbar_Refresh");
    EXPECT_EQ(refreshes, 1);
    click("toolbar_About");
    EXPECT_TRUE(window->about_open());
    EXPECT_TRUE(item("about_slot")->property("active").toBool());
}

TEST_F(MainWindowTest, AdminLineTextColourAndClick)
{
    std::vector<QString> actions;
    window->on_admin_action([&](const QString& action) {
        actions.push_back(action);
    });
    const QColor soft = [] {
        const core::Rgba c = core::themed_text_colour(core::LookValues{}, 137.8F, 0.18F, 0.804F, 1);
        return QColor(c.r, c.g, c.b, c.a);
    }();
    struct Case {
        int state;
        const char* text;
        QColor colour;
        const char* action;
        const char* admin_caption;
    } const cases[] = {
        {0, "Admin password not set up", soft, nullptr, "#ffffffff"},
        {1, "Viewing only  \u00b7  Admin sign-in", soft, "signin", "#ffffffff"},
        {2, "Signed in as admin  \u00b7  Lock", QColor(0xFF, 0xE5, 0x8A), "lock", "#ffffe58a"},
        {7, "Signed in as admin  \u00b7  Lock", soft, "lock", "#ffffffff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        window->set_main_page(4);
        window->set_task_page(-1);
        window->set_admin_state(c.state);
        EXPECT_EQ(text_of("admin_line"), QString::fromUtf8(c.text));
        EXPECT_EQ(hex(colour_of("admin_line")), hex(c.colour));
        EXPECT_EQ(hex(colour_of("toolbar_Admin")), QString::fromLatin1(c.admin_caption));
        actions.clear();
        click("admin_line");
        if (c.action) {
            EXPECT_EQ(actions, std::vector<QString>{QString::fromLatin1(c.action)});
            EXPECT_EQ(window->main_page(), 4);
        } else {
            EXPECT_TRUE(actions.empty());
            EXPECT_EQ(window->main_page(), 0);
            EXPECT_EQ(window->task_title(), QStringLiteral("Admin & Passwords"));
            EXPECT_EQ(window->task_page(), 4);
        }
    }
}

TEST_F(MainWindowTest, ScanNoticeShowsOnlyWhileScanningWithoutMovingTheToolbar)
{
    const QRectF toolbar = scene_rect(item("button_row"));
    EXPECT_TRUE(item("scan_notice_wrapper")->clip());
    window->set_scanning(true);
    EXPECT_FALSE(item("scan_notice_wrapper")->clip());
    EXPECT_EQ(text_of("scan_notice"), QStringLiteral("Looking closer at your devices..."));
    EXPECT_EQ(scene_rect(item("button_row")), toolbar);
}

TEST_F(MainWindowTest, EnteringTheLinkAndSharesPagesAsksOnceInOrder)
{
    std::vector<std::string> calls;
    window->on_link_port_check_requested([&] {
        calls.push_back("link_port_check");
    });
    window->on_joinable_links_requested([&] {
        calls.push_back("joinable_links");
    });
    window->on_sharing_state_requested([&] {
        calls.push_back("sharing_state");
    });
    window->on_share_search_requested([&] {
        calls.push_back("share_search");
    });

    click("nav_tile_Link");
    click("nav_tile_Link");
    EXPECT_EQ(calls, (std::vector<std::string>{"link_port_check", "joinable_links"}));
    calls.clear();
    window->set_main_page(2);
    window->set_main_page(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"sharing_state", "share_search"}));
    calls.clear();
    window->set_main_page(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainWindowTest, FirewallAlertChangesArePassedOnOnce)
{
    std::vector<QString> seen;
    window->on_firewall_alert_changed([&](const QString& text) {
        seen.push_back(text);
    });
    const QString alert = QStringLiteral("[Firewall] The Link port is closed.");
    window->set_firewall_alert_text(alert);
    window->set_firewall_alert_text(alert);
    window->set_firewall_alert_text(QString());
    EXPECT_EQ(seen, (std::vector<QString>{alert, QString()}));
}

TEST_F(MainWindowTest, OpenShareFolderPageOpensTheTaskAndAsks)
{
    std::vector<std::string> calls;
    window->on_sharing_state_requested([&] {
        calls.push_back("sharing_state");
    });
    window->on_share_search_requested([&] {
        calls.push_back("share_search");
    });
    window->set_main_page(1);
    window->open_share_folder_page();
    EXPECT_EQ(window->main_page(), 0);
    EXPECT_EQ(window->task_page(), 1);
    EXPECT_EQ(window->task_title(), QStringLiteral("Share a Folder"));
    EXPECT_TRUE(window->task_open());
    EXPECT_EQ(calls, (std::vector<std::string>{"sharing_state", "share_search"}));
}

TEST_F(MainWindowTest, AskStopSharingOpensTheQuestion)
{
    window->ask_stop_sharing(QStringLiteral("Photos"));
    EXPECT_EQ(window->stop_share_name(), QStringLiteral("Photos"));
    EXPECT_TRUE(window->stop_share_open());
    EXPECT_TRUE(item("stop_sharing_slot")->property("active").toBool());
}

TEST_F(MainWindowTest, OverlaySlotsFollowTheirConditions)
{
    window->set_details_device(2);
    window->set_dialog_mode(QStringLiteral("login"));
    EXPECT_TRUE(item("device_details_slot")->property("active").toBool());
    EXPECT_TRUE(item("admin_dialog_slot")->property("active").toBool());
    // The later slot is drawn above the earlier one.
    EXPECT_GT(item("admin_dialog_slot")->z()
            + 1000 * window->window()->contentItem()->childItems().indexOf(item("admin_dialog_slot")),
        item("device_details_slot")->z()
            + 1000 * window->window()->contentItem()->childItems().indexOf(item("device_details_slot")));
    window->set_details_device(-1);
    window->set_dialog_mode(QString());
    EXPECT_FALSE(item("device_details_slot")->property("active").toBool());
    EXPECT_FALSE(item("admin_dialog_slot")->property("active").toBool());
}

} // namespace
