#include "admin_fixture.h"
#include "core/devices/device_texts.h"
#include "core/store/network_config.h"
#include "lib/app/device_wiring.h"
#include "lib/devices/device_handlers.h"

#include <variant>

namespace
{

using ui_test::AdminTest;
using ui_test::settle;
using ui_test::wait_until;

core::DeviceEntry device(const char* kind, const char* mac, const char* address)
{
    core::DeviceEntry e;
    e.kind = kind;
    e.mac = mac;
    e.address = address;
    e.online = true;
    return e;
}

/// The whole road of a protected device removal: the click, the sign-in dialog, a rebuild while it is open, the
/// right password and the held removal 50 ms later.
class DeviceRemovalFlow : public AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        if (HasFatalFailure())
            return;
        app->start.config_path = folder / "network.json";
        app->link.link_name = "Den PC";
        app->devices.entries = {
            device("router", "10:00:00:00:00:01", "192.168.1.1"),
            device("this-pc", "50:00:00:00:00:05", "192.168.1.10"),
            device("device", "20:00:00:00:00:02", "192.168.1.20"),
            device("device", "30:00:00:00:00:03", "192.168.1.21"),
        };
        app->devices.live_entry_count = app->devices.entries.size();
        show_rows();
        lib::wire_device_handlers(*window, app);
    }

    void show_rows()
    {
        app->devices.shown_device_keys.clear();
        for (const auto& e : app->devices.entries)
            app->devices.shown_device_keys.push_back(core::device_key(e));
    }

    [[nodiscard]] bool listed(const std::string& key) const
    {
        return std::find(app->devices.shown_device_keys.begin(), app->devices.shown_device_keys.end(), key)
            != app->devices.shown_device_keys.end();
    }
};

TEST_F(DeviceRemovalFlow, RebuildBetweenClickAndSignInRemovesTheDeviceClicked)
{
    set_password();
    window->invoke_remove_device(2);
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));
    EXPECT_EQ(window->dialog_title(), QStringLiteral("Admin sign-in"));
    EXPECT_EQ(window->dialog_text(), QStringLiteral("Removing a device needs an admin.\nSign in and it carries on."));
    EXPECT_TRUE(listed("20:00:00:00:00:02"));

    // A rebuild while the dialog is open: a new device now sits at row 2.
    app->devices.entries.insert(app->devices.entries.begin() + 2,
        device("device", "60:00:00:00:00:06", "192.168.1.22"));
    ++app->devices.live_entry_count;
    show_rows();

    submit(QString::fromLatin1(password));
    ASSERT_TRUE(wait_until([&] {
        return !listed("20:00:00:00:00:02");
    }));
    settle(150);
    EXPECT_TRUE(listed("60:00:00:00:00:06"));
    EXPECT_TRUE(listed("30:00:00:00:00:03"));
    EXPECT_EQ(app->devices.entries.size(), 4U) << "exactly one device removed";
    const auto loaded = core::load_config_file(*app->start.config_path);
    const auto* config = std::get_if<core::Config>(&loaded);
    ASSERT_TRUE(config);
    const auto& devices = config->networks.at("10:00:00:00:00:01").devices;
    EXPECT_EQ(devices.at("20:00:00:00:00:02").by, "Den PC");
    EXPECT_FALSE(devices.contains("60:00:00:00:00:06"));
}

TEST_F(DeviceRemovalFlow, CancelledSignInRemovesNothing)
{
    set_password();
    window->invoke_remove_device(3);
    window->invoke_dialog_closed();
    settle(150);
    EXPECT_TRUE(listed("30:00:00:00:00:03"));
    EXPECT_EQ(app->devices.entries.size(), 4U);
}

} // namespace
