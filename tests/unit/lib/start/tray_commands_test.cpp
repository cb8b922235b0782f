#include "core/system/alert_sounds.h"
#include "lib/start/tray.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <gtest/gtest.h>

namespace
{

TEST(TrayCommands, SoundsSwitchTwiceReturnsAndOnlyTheSwitchOnChimes)
{
    test::Standins bench;
    bench.add_program("paplay");
    test::ScopedEnv cache("XDG_CACHE_HOME", (bench.folder() / "cache").string());
    const lib::TrayActions actions;
    const core::AlertSounds& sounds = *actions.switches.alert_sounds;

    lib::on_tray_menu_event(actions, "qzx-sounds");
    EXPECT_FALSE(sounds.enabled());
    core::join_alert_threads();
    EXPECT_TRUE(bench.calls("paplay").empty()) << "switching off plays nothing";

    lib::on_tray_menu_event(actions, "qzx-sounds");
    EXPECT_TRUE(sounds.enabled());
    ASSERT_TRUE(bench.wait_for_finished_calls("paplay", 1));
    EXPECT_EQ(bench.calls("paplay").size(), 1U);
}

TEST(TrayCommands, IdsAreWholeCaseSensitiveTexts)
{
    int runs = 0;
    lib::TrayActions actions;
    actions.show = [&] {
        ++runs;
    };
    actions.open_shares = [&] {
        ++runs;
    };
    actions.quit = [&] {
        ++runs;
    };
    for (const char* id : {"QZX-SHARES", "qzx-open ", "qzx-quitx", "qzx-", "Qzx-Quit"}) {
        SCOPED_TRACE(id);
        lib::on_tray_menu_event(actions, id);
    }
    EXPECT_EQ(runs, 0);
}

} // namespace
