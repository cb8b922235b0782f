#include "lib/app/app_state.h"
#include "lib/app/state_parts.h"
#include "lib/state/network_config_save.h"
#include "support/store_test_util.h"

#include <variant>

#include <gtest/gtest.h>

namespace
{

TEST(CurrentSettings, TakesTheLiveValuesAndAlwaysVersion2)
{
    lib::AppState app;
    app.settings.theme = "blue";
    app.settings.map_bg = "stars";
    app.settings.bright_eye = false;
    app.settings.admin_prompted = true;
    app.settings.probe = true;
    const auto settings = lib::current_settings(app.settings, false, false);
    EXPECT_EQ(settings.look_version, 2u);
    EXPECT_EQ(settings.theme, "blue");
    EXPECT_EQ(settings.map_bg, "stars");
    EXPECT_FALSE(settings.bright_eye);
    EXPECT_TRUE(settings.admin_prompted);
    EXPECT_FALSE(settings.probe) << "the argument, not the switch, decides";
    EXPECT_FALSE(settings.external_ip);
}

TEST(SaveNetworkConfigOfTheApp, WritesTheFileOrOnlyStampsMemory)
{
    store_test::TempFolder folder;
    lib::AppState app;
    app.link.link_name = "Office";
    app.start.config_path = folder.path() / "network.json";
    lib::save_network_config(app, "aa:bb:cc:dd:ee:ff");
    const auto loaded = core::load_config_file(*app.start.config_path);
    ASSERT_TRUE(std::holds_alternative<core::Config>(loaded));
    EXPECT_EQ(std::get<core::Config>(loaded).networks.at("aa:bb:cc:dd:ee:ff").computers.count("Office"), 1u);

    lib::AppState demo;
    demo.link.link_name = "Office";
    lib::save_network_config(demo, "no-network");
    EXPECT_EQ(demo.shared_config->config.networks.at("no-network").computers.count("Office"), 1u);
}

} // namespace
