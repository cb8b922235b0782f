#include "lib/app/application.h"
#include "lib/sharing/share_rows.h"
#include "main_window_fixture.h"

#include <QTimer>

#include <functional>
#include <optional>

namespace
{

using ui_test::MainWindowTest;

QVariant role_value(QAbstractItemModel* model, int row, const char* role)
{
    const auto roles = model->roleNames();
    return model->data(model->index(row, 0), roles.key(role));
}

using DemoSharing = MainWindowTest;

TEST_F(DemoSharing, SampleSharesPrintersAndStarsReachTheWindow)
{
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    const auto app = lib::start_application(*window, options).value.value();

    auto* mine = window->my_share_rows();
    ASSERT_EQ(mine->rowCount(), 2);
    EXPECT_EQ(role_value(mine, 0, "share_name").toString(), QStringLiteral("Documents"));
    EXPECT_EQ(role_value(mine, 0, "access_text").toString(), QStringLiteral("Anyone on the network, can only read"));
    EXPECT_EQ(role_value(mine, 1, "folder_path").toString(), QStringLiteral("/srv/backups"));
    EXPECT_EQ(role_value(mine, 1, "access_text").toString(), QStringLiteral("People who sign in, can change files"));

    auto* groups = window->share_groups();
    ASSERT_GE(groups->rowCount(), 1);
    EXPECT_TRUE(role_value(groups, 0, "this_computer").toBool());
    auto* listed = qobject_cast<QAbstractItemModel*>(role_value(groups, 0, "folders").value<QObject*>());
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->rowCount(), 2);
    EXPECT_TRUE(role_value(listed, 0, "local").toBool());
    EXPECT_EQ(role_value(listed, 1, "location").toString(), QStringLiteral("/srv/backups"));
    EXPECT_FALSE(role_value(listed, 0, "computer").toString().isEmpty());

    EXPECT_TRUE(window->sharing_ready());
    EXPECT_TRUE(window->sharing_checked());
    EXPECT_TRUE(window->sharing_state_text().startsWith(QStringLiteral("Ready. Other computers sign in")));

    auto* printers = window->printer_list();
    ASSERT_EQ(printers->rowCount(), 2);
    EXPECT_EQ(role_value(printers, 0, "printer_name").toString(), QStringLiteral("Office_Laser"));
    EXPECT_EQ(role_value(printers, 0, "status_line").toString(),
        QStringLiteral("Ready  \u00B7  shared with your network  \u00B7  your usual printer"));
    EXPECT_EQ(role_value(printers, 1, "status_line").toString(), QStringLiteral("Ready  \u00B7  not shared"));
    EXPECT_TRUE(window->printing_ready());
    EXPECT_EQ(window->printer_status_text(),
        QStringLiteral("2 printers on this computer, 1 shared with your network. Printer sharing is on."));

    // The sample history of the current network is in the state for the view to show.
    const auto network = app->devices.history_store.networks.find(core::network_key_of_entries(app->devices.entries));
    ASSERT_NE(network, app->devices.history_store.networks.end());
    EXPECT_EQ(network->second.events.size(), 7U);
    EXPECT_TRUE(network->second.devices.contains("ip:192.168.1.73"));

    // The stars are drawn still until the animation is switched on; switching it redraws them with trails.
    auto* stars = window->map_page_state().star_field_rows();
    ASSERT_EQ(stars->rowCount(), 260);
    const auto& still = window->map_page_state().star_field_rows()->rows();
    EXPECT_EQ(still[0].trail_x, still[0].x);
    window->invoke_stars_anim_changed(true);
    QCoreApplication::processEvents();
    const auto& moving = window->map_page_state().star_field_rows()->rows();
    ASSERT_EQ(moving.size(), 260U);
    EXPECT_NE(moving[0].trail_x, moving[0].x);
}

/// The application's timer of that name, stopped so that only the test makes it fire.
QTimer* stopped_timer(const lib::AppState& app, const char* name)
{
    for (const auto& timer : app.timers) {
        if (timer->objectName() == QLatin1String(name)) {
            timer->stop();
            return timer.get();
        }
    }
    return nullptr;
}

TEST_F(DemoSharing, StarsMoveOnlyOnTheMapWithTheAnimationOn)
{
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    const auto app = lib::start_application(*window, options).value.value();
    QTimer* const frame_timer = stopped_timer(*app, "animation_timer");
    ASSERT_NE(frame_timer, nullptr);
    EXPECT_EQ(frame_timer->interval(), 33);
    const auto next_frame = [&] {
        ASSERT_TRUE(QMetaObject::invokeMethod(frame_timer, "timeout"));
    };

    struct Step {
        const char* name;
        int page;
        const char* background;
        bool animation;
        bool moves;
    };
    const Step steps[] = {
        {"still while the animation is off", 1, "stars", false, false},
        {"moving on the map with the animation on", 1, "stars", true, true},
        {"still while another page shows", 3, "stars", true, false},
        {"still behind another map background", 1, "plain", true, false},
        {"moving again once back", 1, "stars", true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        window->set_main_page(s.page);
        window->set_map_background(QString::fromLatin1(s.background));
        window->set_stars_anim(s.animation);
        QCoreApplication::processEvents();
        const auto before = app->devices.star_field.stars;
        next_frame();
        next_frame();
        EXPECT_EQ(app->devices.star_field.stars != before, s.moves);
        EXPECT_EQ(window->map_page_state().star_field_rows()->rowCount(), 260);
    }
}

// An idle window wakes for no timer without work: the frame tick runs only while the map shows the moving stars,
// the join list refresh only while the Link page shows.
TEST_F(DemoSharing, TimersWithoutWorkDoNotRun)
{
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    const auto app = lib::start_application(*window, options).value.value();
    const auto timer = [&](const char* name) -> QTimer* {
        for (const auto& t : app->timers)
            if (t->objectName() == QLatin1String(name))
                return t.get();
        return nullptr;
    };
    QTimer* const frames = timer("animation_timer");
    QTimer* const join_list = timer("join_list_timer");
    ASSERT_NE(frames, nullptr);
    ASSERT_NE(join_list, nullptr);
    EXPECT_FALSE(frames->isActive()) << "the window starts on the Status page";
    EXPECT_FALSE(join_list->isActive());

    struct Step {
        const char* name;
        int page;
        const char* background;
        bool animation;
        bool frames_run;
        bool join_list_runs;
    };
    const Step steps[] = {
        {"map with moving stars", 1, "stars", true, true, false},
        {"animation switched off", 1, "stars", false, false, false},
        {"animation on again", 1, "stars", true, true, false},
        {"another background", 1, "plain", true, false, false},
        {"stars again", 1, "stars", true, true, false},
        {"the Link page", 5, "stars", true, false, true},
        {"the Status page", 3, "stars", true, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        window->set_main_page(s.page);
        window->set_map_background(QString::fromLatin1(s.background));
        window->set_stars_anim(s.animation);
        EXPECT_EQ(frames->isActive(), s.frames_run);
        EXPECT_EQ(frames->interval(), 33);
        EXPECT_EQ(join_list->isActive(), s.join_list_runs);
    }
}

} // namespace

namespace
{

TEST_F(DemoSharing, FolderHandlersAnswerFromTheSample)
{
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    const auto app = lib::start_application(*window, options).value.value();
    struct Step {
        const char* name;
        const char* share;
        const char* folder;
        const char* message;
        bool ok;
        int rows;
    };
    const Step steps[] = {
        {"the name comes before the folder",
            "bad!",
            "",
            "Give the share a short name using letters, digits, spaces, dashes or dots.",
            false,
            2},
        {"a name that would read as an option",
            " -s",
            "/home/study/Docs",
            "A share name cannot begin with \"-\". Choose another name.",
            false,
            2},
        {"an empty folder", "Music", "  ", "Choose a folder to share first.", false, 2},
        {"spaces around both are trimmed",
            "  My Docs ",
            " /home/study/Docs ",
            "Shared \"My Docs\". Other computers can open it at smb://192.168.1.20/My%20Docs.",
            true,
            3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        window->set_share_name(QString::fromUtf8(s.share));
        window->set_share_folder_path(QString::fromUtf8(s.folder));
        window->invoke_share_folder_requested();
        EXPECT_EQ(window->share_message(), QString::fromUtf8(s.message));
        EXPECT_EQ(window->share_message_ok(), s.ok);
        EXPECT_EQ(window->my_share_rows()->rowCount(), s.rows);
        EXPECT_FALSE(window->share_busy());
    }
    EXPECT_TRUE(window->share_name().isEmpty());
    EXPECT_EQ(app->sharing.sample_shared_folders.back().path, "/home/study/Docs");

    window->invoke_stop_share(QStringLiteral("Documents"));
    EXPECT_EQ(window->share_message(),
        QStringLiteral("Stopped sharing \"Documents\". The folder and its files were not touched."));
    EXPECT_EQ(window->my_share_rows()->rowCount(), 2);
    window->invoke_sharing_setup_requested();
    EXPECT_EQ(window->share_message(), QStringLiteral("The sample network already has sharing set up."));
    window->invoke_make_sharing_account();
    EXPECT_EQ(window->notice_text(), QStringLiteral("The sample network is for looking only."));
}

TEST_F(DemoSharing, PrinterHandlersAnswerFromTheSample)
{
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    const auto app = lib::start_application(*window, options).value.value();
    window->invoke_printer_search_requested();
    auto* found = window->network_printer_list();
    ASSERT_EQ(found->rowCount(), 2);
    EXPECT_EQ(role_value(found, 0, "title").toString(), QStringLiteral("Family Printer on Old Media Box"));
    EXPECT_EQ(role_value(found, 0, "detail_line").toString(),
        QStringLiteral("192.168.1.62  \u00B7  shared by that computer"));
    EXPECT_FALSE(role_value(found, 0, "is_added").toBool());
    EXPECT_TRUE(role_value(found, 1, "is_added").toBool());
    EXPECT_FALSE(window->printer_search_busy());

    struct Step {
        const char* name;
        std::function<void()> act;
        const char* message;
        /// Whether the list then shows Office_Laser as shared; none where the step leaves it alone.
        std::optional<bool> laser_shared;
    };
    const Step steps[] = {
        {"unshare",
            [&] {
                window->invoke_printer_sharing_changed(QStringLiteral("Office_Laser"), false);
            },
            "\"Office_Laser\" is no longer shared.",
            false},
        {"share again",
            [&] {
                window->invoke_printer_sharing_changed(QStringLiteral("Office_Laser"), true);
            },
            "\"Office_Laser\" is now shared with your network.",
            true},
        {"add a found printer",
            [&] {
                window->invoke_network_printer_added(0);
            },
            "\"Family_Printer\" was added to this computer.",
            std::nullopt},
        {"remove it again",
            [&] {
                window->invoke_network_printer_removed(0);
            },
            "\"Family Printer on Old Media Box\" was removed from this computer.",
            std::nullopt},
        {"test page",
            [&] {
                window->invoke_test_page_requested(QStringLiteral("Photo_Printer"));
            },
            "Sample network: a test page would go to \"Photo_Printer\".",
            std::nullopt},
        {"remove a printer",
            [&] {
                window->invoke_printer_removed(QStringLiteral("Photo_Printer"));
            },
            "\"Photo_Printer\" was removed from this computer.",
            std::nullopt},
        {"set up printing",
            [&] {
                window->invoke_printing_setup_requested();
            },
            "The sample network already has printing set up.",
            std::nullopt},
        {"printer sharing on",
            [&] {
                window->invoke_printer_sharing_on_requested();
            },
            "The sample network already has printer sharing on.",
            std::nullopt},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        window->set_printer_message(QString());
        s.act();
        EXPECT_EQ(window->printer_message(), QString::fromUtf8(s.message));
        EXPECT_TRUE(window->printer_message_ok());
        if (s.laser_shared) {
            ASSERT_EQ(role_value(window->printer_list(), 0, "printer_name").toString(), QStringLiteral("Office_Laser"));
            EXPECT_EQ(role_value(window->printer_list(), 0, "is_shared").toBool(), *s.laser_shared);
        }
    }
    EXPECT_FALSE(role_value(found, 0, "is_added").toBool());
    EXPECT_EQ(window->printer_list()->rowCount(), 1);
    window->set_printer_message(QString());
    window->invoke_network_printer_added(7);
    window->invoke_network_printer_added(-1);
    EXPECT_TRUE(window->printer_message().isEmpty());
}

} // namespace
