#include "lib/sharing/share_rows.h"
#include "lib/start/application.h"
#include "main_window_fixture.h"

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

TEST_F(DemoSharing, StarsMoveOnlyOnTheMapWithTheAnimationOn)
{
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    const auto app = lib::start_application(*window, options).value.value();
    const auto before = app->devices.star_field.stars;

    window->set_main_page(1);
    window->set_map_background(QStringLiteral("stars"));
    window->set_stars_anim(false);
    QTest::qWait(120);
    EXPECT_EQ(app->devices.star_field.stars, before) << "still while the animation is off";

    window->set_stars_anim(true);
    for (int waited = 0; waited < 3000 && app->devices.star_field.stars == before; waited += 20)
        QTest::qWait(20);
    EXPECT_NE(app->devices.star_field.stars, before);
    EXPECT_EQ(window->star_field_rows()->rowCount(), 260);

    window->set_main_page(3);
    QCoreApplication::processEvents();
    const auto parked = app->devices.star_field.stars;
    QTest::qWait(120);
    EXPECT_EQ(app->devices.star_field.stars, parked) << "no motion while another page shows";
}

} // namespace
