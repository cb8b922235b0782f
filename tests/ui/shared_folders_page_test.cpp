#include "lib/app/app_state.h"
#include "lib/app/application.h"
#include "lib/shared_folders/shared_folders_actions.h"
#include "lib/shared_folders/shared_folders_handlers.h"
#include "lib/shares_window/shares_window.h"
#include "lib/sharing/shared_folders_lists.h"
#include "main_window_fixture.h"
#include "support/standins.h"
#include "support/wait_limits.h"

#include <QAbstractItemModel>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

using ui_test::find_item;

/// The demo start on the Shared Folders page.
class SharedFoldersPage : public ui_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        app = lib::start_application(*window, ui_test::demo_options()).value.value();
        window->set_own_computer_name(QStringLiteral("Study"));
        window->invoke_sharing_state_requested();
        window->set_main_page(2);
        QCoreApplication::processEvents();
    }

    /// The window is never narrower than 900, so narrower pages are set on the page itself.
    void set_page_width(int page_width)
    {
        ASSERT_TRUE(item("shared_folders_page")->setProperty("page_width", page_width));
        QCoreApplication::processEvents();
    }

    /// An item named `name` inside the item named `within`.
    [[nodiscard]] QQuickItem* inside(const char* within, const char* name) const
    {
        QQuickItem* found = find_item(item(within), QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no item " << name << " in " << within;
        return found;
    }

    [[nodiscard]] QString text_inside(const char* within, const char* name) const
    {
        const QQuickItem* found = inside(within, name);
        return found ? found->property("text").toString() : QString();
    }

    void click_item(QQuickItem* target, int count = 1) const
    {
        ASSERT_NE(target, nullptr);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        if (count == 2)
            QTest::mouseDClick(window->window(), Qt::LeftButton, Qt::NoModifier, centre);
        else
            QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, centre);
        QCoreApplication::processEvents();
    }

    /// The group whose title is `title`, by its row.
    [[nodiscard]] int group_row(const QString& title) const
    {
        auto* groups = window->share_groups();
        for (int row = 0; row < groups->rowCount(); ++row) {
            if (groups->row_at(row).value(QStringLiteral("title")).toString() == title)
                return row;
        }
        return -1;
    }

    std::shared_ptr<lib::AppState> app;
};

TEST_F(SharedFoldersPage, DemoGroupsTilesAndDetails)
{
    EXPECT_EQ(text_of("shared_folders_title"), QStringLiteral("Shared Folders"));
    EXPECT_EQ(text_inside("share_a_folder_link", "action_link_label"), QStringLiteral("Share a folder"));
    EXPECT_EQ(text_inside("troubleshoot_sharing_link", "action_link_label"),
        QStringLiteral("Troubleshoot a sharing problem"));
    EXPECT_EQ(text_inside("look_again_link", "action_link_label"), QStringLiteral("Look again"));
    EXPECT_TRUE(item("look_again_link")->isEnabled());
    EXPECT_FALSE(item("empty_shares_note")->isVisible());
    EXPECT_EQ(text_inside("share_group_0", "share_group_title"), QStringLiteral("Study (This Computer)"));
    EXPECT_EQ(inside("share_group_0", "sign_in_line_slot")->isVisible(), false);
    EXPECT_EQ(text_of("open_folder_hint"),
        QStringLiteral("Click a folder to look inside it. It opens in its own window."));
    EXPECT_EQ(item("folder_details_card")->height(), 80);
    EXPECT_EQ(item("shares_links_card")->y(), 144);

    // Servers and NAS boxes come first among the other computers.
    const int nas = group_row(QStringLiteral("Old Media Box"));
    ASSERT_EQ(nas, 1);

    struct Case {
        const char* name;
        std::string tile;
        QString details_name;
        QString details;
        bool can_stop;
    };
    const Case cases[] = {
        {"own folder shows its place and who may open it",
            "folder_tile_0_0",
            QStringLiteral("Documents"),
            QStringLiteral("Location: /home/study/Documents\nAnyone on the network, can only read"),
            true},
        {"another computer's folder shows its address and comment",
            "folder_tile_1_0",
            QStringLiteral("Music"),
            QStringLiteral("Address: 192.168.1.62\nFamily music"),
            false},
        {"each folder its own comment",
            "folder_tile_1_1",
            QStringLiteral("Videos"),
            QStringLiteral("Address: 192.168.1.62\nFilms and home movies"),
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click_item(item(c.tile.c_str()));
        EXPECT_EQ(text_of("folder_details_name"), c.details_name);
        EXPECT_EQ(text_of("folder_details_text"), c.details);
        EXPECT_EQ(item("stop_sharing_link")->isEnabled(), c.can_stop);
        EXPECT_EQ(item("folder_details_card")->height(), 224);
        EXPECT_EQ(item("shares_links_card")->y(), 288);
        EXPECT_EQ(inside(c.tile.c_str(), "folder_tile_frame")->property("border").value<QObject*>()->property("width"),
            1);
    }
    EXPECT_EQ(window->shared_selected_computer(), 1);
    EXPECT_EQ(window->shared_selected_folder(), 1);

    // A double click opens the folder in a window of its own, with the folder's place.
    QStringList opened;
    window->on_browse_folder([&](const QString& computer,
                                 const QString& share,
                                 const QString& folder,
                                 const QString& address,
                                 const QString& path,
                                 bool local) {
        opened << computer << share << folder << address << path
               << (local ? QStringLiteral("local") : QStringLiteral("remote"));
    });
    click_item(item("folder_tile_0_0"), 2);
    EXPECT_EQ(opened,
        QStringList({QStringLiteral("Study"),
            QStringLiteral("Documents"),
            QString(),
            QString(),
            QStringLiteral("/home/study/Documents"),
            QStringLiteral("local")}));

    // Stop sharing asks first, about the chosen folder.
    click_item(item("stop_sharing_link"));
    EXPECT_TRUE(window->stop_share_open());
    EXPECT_EQ(window->stop_share_name(), QStringLiteral("Documents"));
    window->set_stop_share_open(false);

    // Another computer's folder opens in the file manager by its smb:// address; the sample network opens none.
    {
        test::Standins bench;
        bench.add_program("xdg-open");
        const core::ComputerShares bench_computer{"Bench", "127.0.0.2", {{"My Files", "", ""}}, ""};
        lib::ShareGroupRow row;
        row.title = QStringLiteral("Bench");
        row.address = QStringLiteral("127.0.0.2");
        row.folders = lib::NestedRows<lib::ShareGroupFolderRow>::of(
            {lib::network_folder_row(bench_computer.shares[0], bench_computer)});
        window->set_share_groups({row});
        QCoreApplication::processEvents();
        click_item(item("folder_tile_0_0"));
        // A folder without a comment is a shared folder.
        EXPECT_EQ(text_of("folder_details_text"), QStringLiteral("Address: 127.0.0.2\nShared folder"));
        click_item(item("file_manager_link"));
        EXPECT_EQ(window->notice_text(), QStringLiteral("The sample network is for looking only."));
        app->start.real_network = true;
        click_item(item("file_manager_link"));
        app->start.real_network = false;
        ASSERT_TRUE(bench.wait_for_finished_calls("xdg-open", 1));
        EXPECT_EQ(bench.calls("xdg-open").back().arguments, std::vector<std::string>{"smb://127.0.0.2/My%20Files"});
        EXPECT_EQ(window->notice_text(), QStringLiteral("Opening it in your file manager..."));
    }

    // A rebuild whose indexes no longer name a folder drops the choice.
    window->set_shared_selected_computer(1);
    window->set_shared_selected_folder(1);
    window->set_share_groups({});
    QCoreApplication::processEvents();
    EXPECT_EQ(window->shared_selected_computer(), -1);
    EXPECT_EQ(window->shared_selected_folder(), -1);
    EXPECT_TRUE(item("empty_shares_note")->isVisible());
    EXPECT_EQ(text_of("empty_shares_note"),
        QStringLiteral("No shared folders were found. Share a folder from this computer with the link on the right, "
                       "or press Look again."));
    EXPECT_FALSE(item("shares_note_line")->isVisible());

    // While a search runs the third link waits and the empty note is gone.
    window->set_share_search_busy(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(text_inside("look_again_link", "action_link_label"), QStringLiteral("Looking..."));
    EXPECT_FALSE(item("look_again_link")->isEnabled());
    EXPECT_FALSE(item("empty_shares_note")->isVisible());
}

// A folder opened from the page opens a window whose sidebar names this computer as the browser on its own does.
TEST_F(SharedFoldersPage, AFolderWindowNamesThisComputerInItsSidebar)
{
    struct Case {
        const char* name;
        const char* tile;
    };
    const Case cases[] = {
        {"this computer's folder", "folder_tile_0_0"},
        {"another computer's folder", "folder_tile_1_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = window->findChildren<lib::SharesWindow*>(Qt::FindDirectChildrenOnly).size();
        click_item(item(c.tile), 2);
        const auto opened = window->findChildren<lib::SharesWindow*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(opened.size(), before + 1) << window->notice_text().toStdString();
        const lib::SharesWindow& folder_window = *opened.back();
        const auto this_computer_label = [&] {
            if (folder_window.sidebar_rows()) {
                for (const auto& row : folder_window.sidebar_rows()->rows())
                    if (row.location == QStringLiteral("this"))
                        return row.label;
            }
            return QStringLiteral("<missing>");
        };
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return this_computer_label() != QStringLiteral("<missing>");
            },
            test::hang_limit_ms));
        EXPECT_EQ(this_computer_label().toStdString(), "Study (this computer)");
    }
}

TEST_F(SharedFoldersPage, ColumnsAndGroupHeights)
{
    struct Case {
        const char* name;
        int page_width;
        qreal third_tile_x;
        qreal third_tile_y;
    };
    const Case cases[] = {
        {"798 gives three columns", 798, 300, 0},
        {"797 gives two", 797, 0, 100},
        {"below 648 one column", 600, 0, 200},
    };
    window->set_share_groups({});
    std::vector<lib::ShareGroupFolderRow> three(3);
    lib::ShareGroupRow busy_one;
    busy_one.title = QStringLiteral("Box 10");
    busy_one.folders = lib::NestedRows<lib::ShareGroupFolderRow>::of(three);
    lib::ShareGroupRow empty_one;
    empty_one.title = QStringLiteral("Box 2");
    empty_one.address = QStringLiteral("192.168.1.30");
    empty_one.folders = lib::NestedRows<lib::ShareGroupFolderRow>::of({});
    window->set_share_groups({busy_one, empty_one});
    QCoreApplication::processEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_page_width(c.page_width);
        QQuickItem* third = item("folder_tile_0_2");
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->x(), c.third_tile_x);
        EXPECT_EQ(third->y(), c.third_tile_y);
        EXPECT_EQ(item("share_group_1")->height(), 50);
    }
}

TEST_F(SharedFoldersPage, SignInLineDialogAndSignOut)
{
    const int laptop = group_row(QStringLiteral("Lounge Laptop"));
    ASSERT_GT(laptop, 0);
    const std::string group = "share_group_" + std::to_string(laptop);
    EXPECT_EQ(text_inside(group.c_str(), "sign_in_label"), QStringLiteral("Sign in to see more..."));
    EXPECT_FALSE(inside(group.c_str(), "sign_out_slot")->isVisible());

    click_item(inside(group.c_str(), "sign_in_touch"));
    ASSERT_TRUE(window->signin_open());
    EXPECT_EQ(window->signin_address(), QStringLiteral("192.168.1.23"));
    EXPECT_EQ(text_of("share_sign_in_title"), QStringLiteral("Sign in to Lounge Laptop"));
    {
        // The explanation shows whole: its last line ends above the user name box, whatever the lines need.
        const QQuickItem* explanation = item("share_sign_in_explanation");
        const QQuickItem* user_box = item("share_sign_in_user")->parentItem();
        const QQuickItem* box = item("share_sign_in_box");
        const qreal extra = std::max(0.0, std::ceil(explanation->implicitHeight()) + 6 - 66);
        EXPECT_LE(ui_test::scene_rect(explanation).top() + explanation->implicitHeight(),
            ui_test::scene_rect(user_box).top());
        EXPECT_EQ(ui_test::scene_rect(user_box).top() - ui_test::scene_rect(box).top(), 112 + extra);
        EXPECT_EQ(ui_test::scene_rect(item("share_sign_in_button")).top() - ui_test::scene_rect(box).top(),
            314 + extra);
        EXPECT_EQ(box->height(), 370 + extra);
    }

    struct Case {
        const char* name;
        QString user;
        QString password;
        QString message;
    };
    const Case refused[] = {
        {"both empty", QString(), QString(), QStringLiteral("Type both the user name and the password.")},
        {"a user name of spaces is empty",
            QStringLiteral("   "),
            QStringLiteral("pw"),
            QStringLiteral("Type both the user name and the password.")},
        {"a percent sign cannot be used",
            QStringLiteral("al%ce"),
            QStringLiteral("pw"),
            QStringLiteral("The user name or password has a character that cannot be used here.")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        window->set_signin_user(c.user);
        window->set_signin_password(c.password);
        click("share_sign_in_button");
        EXPECT_EQ(text_of("share_sign_in_message"), c.message);
        EXPECT_TRUE(item("share_sign_in_message")->isVisible());
        EXPECT_TRUE(window->signin_open());
    }

    // The sample network signs in at once and lists the sample folders.
    window->set_signin_user(QStringLiteral("  alice "));
    window->set_signin_password(QStringLiteral("secret"));
    QTest::keyClick(window->window(), Qt::Key_Tab);
    click("share_sign_in_button");
    EXPECT_FALSE(window->signin_open());
    EXPECT_TRUE(window->signin_password().isEmpty());
    const int signed_in = group_row(QStringLiteral("Lounge Laptop"));
    const std::string now = "share_group_" + std::to_string(signed_in);
    EXPECT_EQ(text_inside(now.c_str(), "sign_in_label"), QStringLiteral("Signed in as alice (change)"));
    EXPECT_EQ(text_inside(now.c_str(), "sign_out_label"), QStringLiteral("Sign out"));
    auto* folders = qobject_cast<lib::RowListModel*>(
        window->share_groups()->row_at(signed_in).value(QStringLiteral("folders")).value<QObject*>());
    ASSERT_NE(folders, nullptr);
    QStringList names;
    for (int row = 0; row < folders->rowCount(); ++row)
        names << folders->row_at(row).value(QStringLiteral("name")).toString();
    EXPECT_EQ(names,
        QStringList({QStringLiteral("Documents"),
            QStringLiteral("Pictures"),
            QStringLiteral("Users"),
            QStringLiteral("Backups")}));

    // A search keeps this run's sign-in on that computer.
    window->invoke_share_search_requested();
    QCoreApplication::processEvents();
    EXPECT_EQ(text_inside(("share_group_" + std::to_string(group_row(QStringLiteral("Lounge Laptop")))).c_str(),
                  "sign_in_label"),
        QStringLiteral("Signed in as alice (change)"));

    // "Sign out" beside the signed-in line reaches the window's sign_out with the computer and its address.
    QSignalSpy signed_out(window->window(), SIGNAL(sign_out(QString, QString, QString)));
    click_item(inside(("share_group_" + std::to_string(group_row(QStringLiteral("Lounge Laptop")))).c_str(),
        "sign_out_touch"));
    ASSERT_EQ(signed_out.size(), 1);
    EXPECT_EQ(signed_out.front(),
        QVariantList({QStringLiteral("Lounge Laptop"), QString(), QStringLiteral("192.168.1.23")}));
    const std::string after = "share_group_" + std::to_string(group_row(QStringLiteral("Lounge Laptop")));
    EXPECT_EQ(text_inside(after.c_str(), "sign_in_label"), QStringLiteral("Sign in to see more..."));
    EXPECT_EQ(window->notice_text(),
        QStringLiteral("Signed out. The file manager may keep a folder open until you eject it there."));
}

/// The page's actions on a network that answers at once: every computer asked shares one folder. It keeps the
/// computers it was asked for.
class AnsweringNetwork final : public lib::SharedFoldersActions
{
public:
    void search(lib::MainWindow& window,
        lib::SharedFoldersParts& parts,
        std::vector<core::ComputerToCheck> candidates) override
    {
        asked = candidates;
        std::vector<core::ComputerShares> found;
        for (const auto& computer : candidates)
            found.push_back({computer.name, computer.address, {{"Public", "", ""}}, ""});
        lib::show_network_shares_result(window, parts.shares, {std::move(found), {}});
    }
    void sign_in(lib::MainWindow&, lib::SharedFoldersParts&, const lib::SignInRequest&) override
    {
    }
    void signed_out(lib::MainWindow&, lib::SharedFoldersParts&, const std::string&, const std::string&) override
    {
    }
    void install_helper(lib::MainWindow&, lib::SharedFoldersParts&) override
    {
    }

    std::vector<core::ComputerToCheck> asked;
};

/// A main window whose Shared Folders page is wired to a state of the test's own.
class SharedFoldersSearch : public ui_test::MainWindowTest
{
};

// The page asks each device under the name the user gave it on the Devices page and pictures it by its kind, so a
// NAS known only by its maker is listed first, before a computer and the router.
TEST_F(SharedFoldersSearch, DevicesGoByTheUsersNamesAndANasIsListedFirst)
{
    const auto app = std::make_shared<lib::AppState>();
    const auto device =
        [](const char* name, const char* address, const char* kind, const char* mac, const char* maker) {
            core::DeviceEntry entry;
            entry.name = name;
            entry.address = address;
            entry.kind = kind;
            entry.mac = mac;
            entry.maker = maker;
            entry.online = true;
            return entry;
        };
    app->devices.entries = {device("Router", "192.168.1.1", "router", "00:11:22:33:44:01", ""),
        device("Study", "192.168.1.10", "this-pc", "00:11:22:33:44:10", ""),
        device("Private-address device", "192.168.1.20", "device", "0a:00:00:00:00:20", ""),
        device("Zeta Store", "192.168.1.30", "device", "0a:00:00:00:00:30", "Synology Incorporated")};
    app->devices.live_entry_count = app->devices.entries.size();
    core::DeviceRecord renamed;
    renamed.name = "Box";
    renamed.icon = "pc";
    app->shared_config->config.networks["00:11:22:33:44:01"].devices["0a:00:00:00:00:20"] = renamed;
    const auto network = std::make_shared<AnsweringNetwork>();
    lib::wire_shared_folders_handlers(*window,
        lib::StateParts<lib::SharedFoldersParts>(app,
            {app->admin, app->devices, app->shares, app->start.real_network, *app->shared_config}),
        network,
        [](lib::MainWindow&, core::BrowsePlace) {});

    window->invoke_share_search_requested();
    std::vector<std::string> asked;
    for (const auto& computer : network->asked)
        asked.push_back(computer.name);
    EXPECT_EQ(asked, (std::vector<std::string>{"Router", "Box", "Zeta Store"}));
    QStringList shown;
    for (const auto& group : window->share_groups()->rows())
        shown << group.title + QStringLiteral("|") + group.kind;
    EXPECT_EQ(shown,
        QStringList({QStringLiteral("This computer (This Computer)|this-pc"),
            QStringLiteral("Zeta Store|nas"),
            QStringLiteral("Box|pc"),
            QStringLiteral("Router|router")}));
}

} // namespace
