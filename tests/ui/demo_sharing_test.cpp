#include "lib/sharing/share_rows.h"
#include "lib/start/application.h"
#include "main_window_fixture.h"

#include <QTimer>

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

    auto* listed = window->this_computer_share_rows();
    ASSERT_EQ(listed->rowCount(), 2);
    EXPECT_TRUE(role_value(listed, 0, "is_local").toBool());
    EXPECT_EQ(role_value(listed, 1, "share_link").toString(), QStringLiteral("/srv/backups"));
    EXPECT_FALSE(role_value(listed, 0, "computer_text").toString().isEmpty());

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
    auto* stars = window->star_field_rows();
    ASSERT_EQ(stars->rowCount(), 260);
    const auto& still = window->star_field_rows()->rows();
    EXPECT_EQ(still[0].trail_x, still[0].x);
    window->invoke_stars_anim_changed(true);
    QCoreApplication::processEvents();
    const auto& moving = window->star_field_rows()->rows();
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
        EXPECT_EQ(window->star_field_rows()->rowCount(), 260);
    }
}

} // namespace
