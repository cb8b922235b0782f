#include "core/devices/device_list.h"
#include "lib/app/app_state.h"
#include "lib/app/device_wiring.h"
#include "lib/app/look_wiring.h"
#include "lib/app/settings_wiring.h"
#include "lib/devices/scan_handlers.h"
#include "lib/devices/scan_job.h"
#include "lib/looks/look_settings.h"
#include "lib/settings/settings_handlers.h"
#include "lib/state/admin_gate.h"
#include "main_window_fixture.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;
using ui_test::MainWindowTest;

std::string read_settings_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The sample network with the scan, settings and look handlers; nothing here reaches a real network.
class SettingsHandlers : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        app = std::make_shared<lib::AppState>();
        app->start.real_network = false;
        app->start.data_folder = fs::path(m_dir.path().toStdString());
        app->settings.probe = true;
        app->settings.external_ip = true;
        lib::wire_scan_handlers(*window, app);
        lib::wire_settings_handlers(*window, app);
        lib::wire_look_handlers(*window, app);
    }

    void TearDown() override
    {
        if (app)
            app->admin.drop_held();
    }

    [[nodiscard]] std::string settings_text() const
    {
        return read_settings_file(*app->start.data_folder / "settings.json");
    }

    QTemporaryDir m_dir;
    std::shared_ptr<lib::AppState> app;
};

TEST_F(SettingsHandlers, RefreshOnTheSampleNetworkShowsItAndNeverScans)
{
    window->invoke_refresh_requested();
    EXPECT_EQ(app->devices.entries, core::build_demo_network().devices);
    EXPECT_FALSE(app->devices.scanning);
    EXPECT_FALSE(window->scanning());
}

TEST_F(SettingsHandlers, ScanGuardsStopASecondOrAnEmptyScan)
{
    // Real network, but nothing to do or one already running: no worker starts.
    app->start.real_network = true;
    app->settings.probe = false;
    app->settings.external_ip = false;
    lib::start_scan(*window, *app);
    EXPECT_FALSE(app->devices.scanning);
    EXPECT_FALSE(window->scanning());

    app->settings.external_ip = true;
    app->devices.scanning = true;
    lib::start_scan(*window, *app);
    EXPECT_FALSE(app->devices.scan_slot) << "a running scan is never joined by a second";
}

TEST_F(SettingsHandlers, ScanResultsOfASwitchedOffSettingAreDropped)
{
    struct Case {
        const char* name;
        bool probe;
        bool external_ip;
        bool answers_kept;
        const char* address_after;
    };
    const Case cases[] = {
        {"both on: both kept", true, true, true, "198.51.100.7"},
        {"probe switched off meanwhile", false, true, false, "198.51.100.7"},
        {"address look-up switched off meanwhile", true, false, true, "203.0.113.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->settings.probe = c.probe;
        app->settings.external_ip = c.external_ip;
        app->devices.probe_answers.clear();
        app->checks.public_address = "203.0.113.1";
        app->devices.scan_slot = std::make_shared<lib::ScanResultSlot>();
        lib::ScanResults results;
        results.probes = core::ProbeMap{{0xC0A80114U, core::ProbeAnswer{}}};
        results.public_address = "198.51.100.7";
        app->devices.scan_slot->store(results);
        app->devices.scanning = true;
        window->set_scanning(true);

        app->devices.finish_scan();
        EXPECT_EQ(!app->devices.probe_answers.empty(), c.answers_kept);
        EXPECT_EQ(app->checks.public_address, c.address_after);
        EXPECT_FALSE(app->devices.scanning);
        EXPECT_FALSE(window->scanning());
    }
    // A notice without a result still ends the scan.
    app->devices.scanning = true;
    window->set_scanning(true);
    app->devices.finish_scan();
    EXPECT_FALSE(app->devices.scanning);
    EXPECT_FALSE(window->scanning());
}

TEST_F(SettingsHandlers, NetworkSwitchesWaitForTheAdminAndDropTheirResultsWhenOff)
{
    app->admin.store.record = core::AdminFile{};
    app->devices.probe_answers = core::ProbeMap{{0xC0A80114U, core::ProbeAnswer{}}};
    window->set_probe(true);
    window->invoke_probe_changed(false);
    EXPECT_TRUE(app->settings.probe) << "refused";
    EXPECT_TRUE(window->probe()) << "the switch shows the setting that holds";
    EXPECT_FALSE(app->devices.probe_answers.empty());

    app->admin.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(900);
    auto held = app->admin.take_held();
    ASSERT_TRUE(held);
    held->run();
    EXPECT_FALSE(app->settings.probe);
    EXPECT_FALSE(window->probe());
    EXPECT_TRUE(app->devices.probe_answers.empty());
    EXPECT_NE(settings_text().find("\"probe\": false"), std::string::npos) << settings_text();

    app->checks.public_address = "198.51.100.7";
    window->invoke_external_ip_changed(false);
    EXPECT_FALSE(app->settings.external_ip);
    EXPECT_TRUE(app->checks.public_address.empty());
    EXPECT_NE(settings_text().find("\"external_ip\": false"), std::string::npos) << settings_text();
}

TEST_F(SettingsHandlers, LookChoicesFollowTheirRules)
{
    window->invoke_pad_style_chosen(QStringLiteral("blue"));
    EXPECT_EQ(app->settings.pad, "blue");
    window->invoke_pad_style_chosen(QString());
    EXPECT_EQ(app->settings.pad, "") << "an empty choice follows the theme";
    window->invoke_folder_style_chosen(QStringLiteral("no-such-colour"));
    EXPECT_EQ(app->settings.folder, "silver");
    window->invoke_folder_style_chosen(QString());
    EXPECT_EQ(app->settings.folder, "");

    window->invoke_map_background_chosen(QStringLiteral("Stars"));
    EXPECT_EQ(app->settings.map_bg, "");
    EXPECT_EQ(window->map_background(), QString());
    window->invoke_map_background_chosen(QStringLiteral("stars"));
    EXPECT_EQ(window->map_background(), QStringLiteral("stars"));

    window->invoke_main_button_style_chosen(7);
    EXPECT_EQ(app->settings.main_buttons, "pastel");
    EXPECT_EQ(window->looks().main_button_style, 2);
    window->invoke_main_button_style_chosen(3);
    EXPECT_EQ(window->looks().main_button_style, 3);

    window->invoke_bright_eye_changed(true);
    window->invoke_looks_reset();
    EXPECT_FALSE(app->settings.bright_eye) << "the defaults switch eye protection off";
    EXPECT_FALSE(window->eye_protection());
    EXPECT_EQ(app->settings.main_buttons, "pastel");
    EXPECT_EQ(app->settings.map_bg, "stars") << "the map background is no look default";
}

TEST_F(SettingsHandlers, SupportLinksOnlyTheProgramsOwnAndNothingOpensOnTheSampleNetwork)
{
    window->invoke_support_link_opened(QStringLiteral("https://example.com/"));
    EXPECT_TRUE(window->notice_text().isEmpty());
    window->invoke_support_link_opened(QStringLiteral("mailto:support@zorvik.net"));
    EXPECT_EQ(window->notice_text(), QStringLiteral("This would open mailto:support@zorvik.net"));
}

TEST_F(SettingsHandlers, HelpDocumentsAndPasswordHint)
{
    window->invoke_help_document_opened(QStringLiteral("thanks"));
    EXPECT_EQ(window->help_title(), QStringLiteral("Upstream Acknowledgements"));
    EXPECT_EQ(window->help_topic(), QStringLiteral("thanks"));
    EXPECT_EQ(window->help_paragraphs()->rowCount(), 20);
    EXPECT_GT(window->help_text_height(), 0);
    window->invoke_help_document_opened(QStringLiteral("nothing"));
    EXPECT_EQ(window->help_topic(), QStringLiteral("thanks"));

    EXPECT_EQ(window->invoke_password_hint(QString(), 6), QString());
    EXPECT_EQ(window->invoke_password_hint(QStringLiteral("abc"), 6),
        QStringLiteral("3 characters. At least 6 are needed."));
    EXPECT_EQ(window->invoke_password_hint(QStringLiteral("aaaaaaaa"), -4),
        QStringLiteral("Too easy to guess. Choose something else."));
}

} // namespace
