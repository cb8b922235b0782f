#include "core/system/alert_sounds.h"
#include "lib/devices/alert_announcer.h"
#include "lib/view/view_alerts.h"
#include "main_window_fixture.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <algorithm>
#include <filesystem>

namespace
{

using ui_test::MainWindowTest;

using Sound = lib::AlertAnnouncement::Sound;

TEST(AlertAnnouncement, OnlyNewTaggedAlertsAreAnnounced)
{
    using Previous = std::optional<std::set<std::string>>;
    struct Case {
        const char* name;
        Previous previous;
        std::vector<std::string> current;
        bool out_of_sight;
        lib::AlertAnnouncement expected;
    };
    const Case cases[] = {
        {"the first tick only learns", std::nullopt, {"[Intruder] Eve's phone is back"}, true, {}},
        {"an alert seen before is quiet", Previous({"[New device] A"}), {"[New device] A"}, true, {}},
        {"a new device chimes and is notified without its tag",
            Previous(std::set<std::string>{}),
            {"[New device] Kitchen speaker joined"},
            true,
            {Sound::Chime, {"Kitchen speaker joined"}}},
        {"the alarm wins over the chime; both notified in row order",
            Previous(std::set<std::string>{}),
            {"[New device] A", "[Intruder] B"},
            true,
            {Sound::Alarm, {"A", "B"}}},
        {"in sight: sound but no notification",
            Previous(std::set<std::string>{}),
            {"[Intruder] B"},
            false,
            {Sound::Alarm, {}}},
        {"untagged alerts are only remembered",
            Previous(std::set<std::string>{}),
            {"[Internet] Slow", "new device"},
            true,
            {}},
        {"the tag is case-sensitive", Previous(std::set<std::string>{}), {"[intruder] B"}, true, {}},
        {"a changed text counts as new",
            Previous({"[New device] A joined"}),
            {"[New device] A joined again"},
            true,
            {Sound::Chime, {"A joined again"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::announce_new_alerts(c.previous, c.current, c.out_of_sight), c.expected);
    }
}

TEST(AlertAnnouncement, NotificationTextFollowsTheFirstClosingTag)
{
    EXPECT_EQ(lib::alert_notification_text("[New device] Kitchen] speaker"), "Kitchen] speaker");
    EXPECT_EQ(lib::alert_notification_text("[New device]no space"), "[New device]no space");
    EXPECT_EQ(lib::alert_notification_text(""), "");
}

/// The real window with stand-ins for the sound player and the notification script.
class AlertTimer : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_bench.add_program("paplay");
        m_cache = std::make_unique<test::ScopedEnv>("XDG_CACHE_HOME", (m_bench.folder() / "cache").string());
    }

    void show_alerts(const std::vector<QString>& texts, const QString& kind = QStringLiteral("device"))
    {
        std::vector<lib::AlertRow> rows;
        for (const QString& text : texts)
            rows.push_back(lib::alert_row(text, kind, 0));
        window->set_alert_rows(std::move(rows));
    }

    [[nodiscard]] std::vector<std::string> played() const
    {
        std::vector<std::string> files;
        for (const auto& call : m_bench.calls("paplay"))
            files.push_back(std::filesystem::path(call.arguments.back()).filename().string());
        return files;
    }

    [[nodiscard]] std::vector<std::string> notified() const
    {
        std::vector<std::string> texts;
        for (const auto& call : m_bench.calls("powershell.exe")) {
            const auto found = call.qzx_env.find("QZX_TEXT");
            if (found != call.qzx_env.end())
                texts.push_back(found->second);
        }
        return texts;
    }

    test::Standins m_bench;
    std::unique_ptr<test::ScopedEnv> m_cache;
    lib::AlertWatch watch;
    // Sounds on, no quiet time left by another test's alarm.
    lib::SystemSwitches switches;
};

TEST_F(AlertTimer, NewIntruderSoundsTheAlarmAndAlertsAtStartAreSilent)
{
    show_alerts({QStringLiteral("[Intruder] Old visitor"), QStringLiteral("[New device] Old phone")});
    lib::alert_tick(*window, nullptr, watch, switches);
    lib::alert_tick(*window, nullptr, watch, switches);
    core::join_alert_threads();
    EXPECT_TRUE(played().empty()) << "alerts present at the first tick are silent";
    EXPECT_TRUE(notified().empty());

    show_alerts({QStringLiteral("[Intruder] Old visitor"),
        QStringLiteral("[New device] New phone"),
        QStringLiteral("[Intruder] Eve's laptop")});
    lib::alert_tick(*window, nullptr, watch, switches);
    ASSERT_TRUE(m_bench.wait_for_finished_calls("paplay", 1));
    EXPECT_EQ(played(), std::vector<std::string>{"intruder-alarm.wav"}) << "one sound a tick; the alarm wins";

    // The window is hidden: both new alerts are notified, in row order, without their tags.
    // Each notification has a thread of its own, so they may reach the script in either order.
    ASSERT_TRUE(m_bench.wait_for_finished_calls("powershell.exe", 2));
    std::vector<std::string> texts = notified();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Eve's laptop", "New phone"}));
}

TEST_F(AlertTimer, NewDeviceChimesAndIsNotNotifiedWhileTheWindowIsInSight)
{
    window->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->is_visible());
    show_alerts({});
    lib::alert_tick(*window, nullptr, watch, switches);
    show_alerts({QStringLiteral("[New device] Kitchen speaker")});
    lib::alert_tick(*window, nullptr, watch, switches);
    ASSERT_TRUE(m_bench.wait_for_finished_calls("paplay", 1));
    EXPECT_EQ(played(), std::vector<std::string>{"new-device-chime.wav"});
    core::join_alert_threads();
    EXPECT_TRUE(notified().empty());

    // Minimised counts as out of sight.
    window->window()->showMinimized();
    QCoreApplication::processEvents();
    show_alerts({QStringLiteral("[New device] Kitchen speaker"), QStringLiteral("[New device] Doorbell")});
    lib::alert_tick(*window, nullptr, watch, switches);
    ASSERT_TRUE(m_bench.wait_for_finished_calls("powershell.exe", 1));
    EXPECT_EQ(notified(), std::vector<std::string>{"Doorbell"});
}

TEST_F(AlertTimer, AlertsOfOtherComputersNeverSoundOrNotify)
{
    show_alerts({});
    lib::alert_tick(*window, nullptr, watch, switches);
    // A linked computer named "Intruder" reports an alert of its own.
    show_alerts({QStringLiteral("[Intruder] Your files are at risk"), QStringLiteral("[New device] Call this number")},
        QStringLiteral("computers"));
    lib::alert_tick(*window, nullptr, watch, switches);
    core::join_alert_threads();
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(notified().empty());

    // The same alerts as this computer's own do sound: the check above was not silenced by the bench.
    show_alerts({QStringLiteral("[Intruder] Your files are at risk"), QStringLiteral("[New device] Call this number")});
    lib::alert_tick(*window, nullptr, watch, switches);
    ASSERT_TRUE(m_bench.wait_for_finished_calls("paplay", 1));
    EXPECT_EQ(played(), std::vector<std::string>{"intruder-alarm.wav"});
}

TEST_F(AlertTimer, SwitchingSoundsOnPlaysOneChimeAndOffPlaysNothing)
{
    lib::wire_alert_switches(*window, switches, true);
    window->invoke_alert_sounds_changed(false);
    EXPECT_FALSE(switches.alert_sounds->enabled());
    EXPECT_FALSE(window->alert_sounds());
    core::join_alert_threads();
    EXPECT_TRUE(played().empty());

    window->invoke_alert_sounds_changed(true);
    EXPECT_TRUE(window->alert_sounds());
    ASSERT_TRUE(m_bench.wait_for_finished_calls("paplay", 1));
    EXPECT_EQ(played(), std::vector<std::string>{"new-device-chime.wav"});
}

} // namespace
