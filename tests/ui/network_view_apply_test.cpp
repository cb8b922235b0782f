#include "core/devices/device_texts.h"
#include "lib/app/application.h"
#include "lib/app/state_parts.h"
#include "lib/view/map_layout_jobs.h"
#include "lib/view/star_rows.h"
#include "lib/view/view_refresh.h"
#include "lib/window/page.h"
#include "main_window_fixture.h"
#include "support/event_wait.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace
{

using ui_test::MainWindowTest;

using NetworkViewApply = MainWindowTest;

/// Adds `count` online gadgets to the network's entries, as a scan would find them.
void add_gadgets(lib::AppState& app, int count)
{
    for (int i = 0; i < count; ++i) {
        core::DeviceEntry entry;
        const int number = static_cast<int>(app.devices.entries.size());
        entry.name = "Gadget " + std::to_string(number);
        entry.address = "10.9." + std::to_string(number / 256) + "." + std::to_string(number % 256);
        char mac[32];
        std::snprintf(mac, sizeof mac, "02:00:00:09:%02x:%02x", (number >> 8) & 0xff, number & 0xff);
        entry.mac = mac;
        entry.kind = number % 3 == 0 ? "phone" : "device";
        entry.online = true;
        app.devices.entries.push_back(entry);
    }
    app.devices.live_entry_count = app.devices.entries.size();
}

TEST_F(NetworkViewApply, DemoStartShowsTheSampleRowsAndAlerts)
{
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    const auto app = lib::start_application(*window, options).value.value();

    ASSERT_EQ(window->network_devices()->rowCount(), 15);
    EXPECT_EQ(app->devices.shown_device_keys.size(), 15U);
    EXPECT_EQ(lib::device_key_at(app->devices, 1), "10:fe:ed:00:11:22");
    EXPECT_EQ(lib::device_row_of(app->devices, "5c:cf:7f:99:88:77"), 7);
    EXPECT_EQ(window->device_order()->rowCount(), 15);
    EXPECT_EQ(window->alert_rows()->rowCount(), 13);
    EXPECT_EQ(window->issue_rows()->rowCount(), 4);
    EXPECT_EQ(window->alert_rows()->rows().front().text.toStdString(),
        "[Intruder] ESP_998877 (192.168.1.57) is online. You are watching it as an intruder.");
    EXPECT_EQ(window->alert_rows()->rows()[11].text.toStdString(),
        "[Office PC] [Internet] Your Internet is working but slow (as of 2 hours ago)");
    EXPECT_EQ(window->computer_firewall_rows()->rowCount(), 2);
    EXPECT_EQ(window->router_index(), 1);
    EXPECT_EQ(window->version_text(), QLatin1String("1.0.3.52"));
    EXPECT_EQ(window->trusted_text(), QLatin1String("3 of 13 trusted"));
    EXPECT_EQ(window->untrusted_count(), 9);
    EXPECT_EQ(window->intruder_count(), 1);
    EXPECT_EQ(window->access_rows()->rowCount(), 12);
    EXPECT_EQ(window->link_page_state().linked_computers()->rowCount(), 2);
    EXPECT_EQ(window->history_stats()->rowCount(), 5);
    EXPECT_EQ(window->map_page_state().map_centre_x(), 0.5);
    EXPECT_EQ(app->devices.sounding_alerts.size(), 10U);
    EXPECT_EQ(app->devices.sounding_alerts.front().rfind("[Intruder]", 0), 0U);

    // A rebuild replaces each model with the same content.
    lib::refresh_network_view(*window, *app);
    EXPECT_EQ(window->alert_rows()->rowCount(), 13);
    EXPECT_EQ(window->network_devices()->rowCount(), 15);
}

TEST_F(NetworkViewApply, TheOpenedMapGroupListsItsMembers)
{
    const auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    const auto listed = [&] {
        lib::refresh_network_view(*window, *app);
        std::set<QString> names;
        for (const auto& row : window->map_page_state().map_nodes()->rows()) {
            names.insert(row.shown_name);
            const auto& devices = window->network_devices()->rows();
            EXPECT_LT(static_cast<std::size_t>(row.row_index), devices.size());
            if (static_cast<std::size_t>(row.row_index) < devices.size()) {
                EXPECT_EQ(devices[static_cast<std::size_t>(row.row_index)].shown_name, row.shown_name);
                EXPECT_EQ(devices[static_cast<std::size_t>(row.row_index)].address_text, row.address_text);
            }
        }
        return names;
    };

    // The sample's four lights make a group the map draws open: there is nothing to list.
    window->map_page_state().set_map_expanded_group(QStringLiteral("Lights"));
    EXPECT_TRUE(listed().empty());

    // Three more make seven, a group the map draws closed; opening it lists every member.
    std::size_t at = app->devices.live_entry_count;
    for (const char* name : {"Porch Light", "Garden Light", "Bath Light"}) {
        core::DeviceEntry light;
        light.name = name;
        light.kind = "device";
        light.online = true;
        light.address = "192.168.1." + std::to_string(201 + at - app->devices.live_entry_count);
        light.mac = "98:da:c4:00:01:0" + std::to_string(at - app->devices.live_entry_count);
        app->devices.entries.insert(app->devices.entries.begin() + static_cast<std::ptrdiff_t>(at), light);
        ++at;
    }
    app->devices.live_entry_count = at;
    EXPECT_EQ(listed(),
        (std::set<QString>{QStringLiteral("Bath Light"),
            QStringLiteral("Desk Lamp"),
            QStringLiteral("Garden Light"),
            QStringLiteral("Hall Light"),
            QStringLiteral("Kitchen Light"),
            QStringLiteral("Lounge Light"),
            QStringLiteral("Porch Light")}));

    window->map_page_state().set_map_expanded_group(QString());
    EXPECT_TRUE(listed().empty()) << "no group opened";
}

// The program's own writes to the Map page's lists keep the rows that stay: a reset would make every painted label
// and star item again, on each refresh and on every tick of the flying stars.
TEST_F(NetworkViewApply, RefreshesAndStarTicksChangeTheMapsListsInPlace)
{
    const auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    window->set_main_page(lib::page_number(lib::Page::Map));
    window->set_map_background(QStringLiteral("stars"));
    window->set_stars_anim(true);
    QCoreApplication::processEvents();
    ASSERT_GT(window->map_page_state().map_labels()->rowCount(), 0);
    ASSERT_GT(window->map_page_state().star_field_rows()->rowCount(), 0);

    struct Case {
        const char* name;
        QAbstractItemModel* model;
        std::function<void()> write;
        bool changes; // whether any row's content changes
    };
    const Case cases[] = {
        {"a refresh with nothing new",
            window->map_page_state().map_labels(),
            [&] {
                lib::refresh_network_view(*window, *app);
            },
            false},
        {"a refresh with a light more",
            window->map_page_state().map_labels(),
            [&] {
                core::DeviceEntry light;
                light.name = "Porch Light";
                light.kind = "device";
                light.online = true;
                light.address = "192.168.1.201";
                light.mac = "98:da:c4:00:01:09";
                app->devices.entries.insert(app->devices.entries.begin()
                        + static_cast<std::ptrdiff_t>(app->devices.live_entry_count),
                    light);
                ++app->devices.live_entry_count;
                lib::refresh_network_view(*window, *app);
            },
            true},
        {"a tick of the flying stars",
            window->map_page_state().star_field_rows(),
            [&] {
                lib::star_field_step(*window, app->devices.star_field);
            },
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rows_before = c.model->rowCount();
        QSignalSpy resets(c.model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(c.model, &QAbstractItemModel::dataChanged);
        c.write();
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(c.model->rowCount(), rows_before);
        EXPECT_EQ(!changes.isEmpty(), c.changes);
    }
}

TEST_F(NetworkViewApply, AnUnchangedReportIsNotSavedAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path file = folder.filePath(QStringLiteral("network.json")).toStdString();
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    options.config_path = file;
    const auto app = lib::start_application(*window, options).value.value();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    lib::refresh_network_view(*window, *app);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing in this computer's report changed";

    app->checks.internet_problem_text = "[Internet] No answer from the Internet.";
    lib::refresh_network_view(*window, *app);
    EXPECT_TRUE(std::filesystem::exists(file)) << "a new notice is published";
    std::lock_guard lock(app->shared_config->lock);
    const auto& reports =
        app->shared_config->config.networks.at(core::network_key_of_entries(app->devices.entries)).reports;
    ASSERT_EQ(reports.count(app->link.link_name), 1U);
    EXPECT_EQ(reports.at(app->link.link_name).alerts,
        std::vector<std::string>{"[Internet] No answer from the Internet."});
}

// A network of many devices is laid out on a job's thread: the refresh shows the rows at once, and the map shows the
// layout of the devices as they are when it arrives, never the layout of an earlier network after a later one.
TEST_F(NetworkViewApply, ALargeMapIsLaidOutOnAJobWithTheNewestDevices)
{
    const auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    const std::size_t demo_count = app->devices.entries.size();
    const std::size_t demo_live_count = app->devices.live_entry_count;
    const auto grow = [&](int count) {
        add_gadgets(*app, count);
    };
    const std::vector<lib::DeviceInfo> demo_rows = window->network_devices()->rows();

    grow(300);
    lib::refresh_network_view(*window, *app);
    ASSERT_EQ(window->network_devices()->rowCount(), static_cast<int>(demo_count + 300));
    // The layout is not there yet (this thread has not run its events): every device waits for its place.
    EXPECT_TRUE(window->network_devices()->rows()[demo_count].map_flag);
    grow(1);
    lib::refresh_network_view(*window, *app);

    const auto laid_out_now = [&] {
        const auto latest = app->devices.map_layouts->latest();
        return latest && latest->request.keys == app->devices.shown_device_keys;
    };
    ASSERT_TRUE(test::wait_until(laid_out_now));
    ASSERT_TRUE(test::drain_posted_events());
    const auto latest = app->devices.map_layouts->latest();
    ASSERT_TRUE(laid_out_now());
    const core::MapLayout expected = lib::lay_out_map(latest->request.input);
    std::map<std::string, std::size_t> place_of;
    for (std::size_t k = 0; k < latest->request.keys.size(); ++k)
        place_of.emplace(latest->request.keys[k], k);
    const auto& rows = window->network_devices()->rows();
    ASSERT_EQ(rows.size(), demo_count + 301);
    EXPECT_TRUE(place_of.contains(app->devices.shown_device_keys.back())) << "the newest device is on the map";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto found = place_of.find(app->devices.shown_device_keys[i]);
        if (found == place_of.end()) {
            EXPECT_TRUE(rows[i].map_flag) << "not on the map";
            continue;
        }
        EXPECT_EQ(rows[i].map_x, expected.positions[found->second].x);
        EXPECT_EQ(rows[i].map_y, expected.positions[found->second].y);
        EXPECT_EQ(rows[i].map_flag, expected.hidden[found->second]);
    }
    EXPECT_EQ(window->map_page_state().map_labels()->rowCount(), static_cast<int>(expected.group_labels.size()));

    // Back to the sample network: small maps are laid out at once, as before.
    app->devices.entries.resize(demo_count);
    app->devices.live_entry_count = demo_live_count;
    lib::refresh_network_view(*window, *app);
    const auto& small = window->network_devices()->rows();
    ASSERT_EQ(small.size(), demo_rows.size());
    for (std::size_t i = 0; i < small.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(small[i].map_x, demo_rows[i].map_x);
        EXPECT_EQ(small[i].map_y, demo_rows[i].map_y);
        EXPECT_EQ(small[i].map_flag, demo_rows[i].map_flag);
    }
}

// A network of many more devices is rebuilt on a job's thread: the refresh leaves the window as it is, and the views
// arrive in the order asked. Refreshes asked for while a rebuild runs make one more, from the devices as they are
// then, so an older view is never shown over a newer one, a small network's included.
TEST_F(NetworkViewApply, ALargeNetworkIsRebuiltOnAJobAndTheNewestViewStays)
{
    const auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    const int demo_count = window->network_devices()->rowCount();
    const std::size_t demo_entry_count = app->devices.entries.size();
    const std::size_t demo_live_count = app->devices.live_entry_count;
    std::vector<int> shown_counts;
    QObject::connect(window->network_devices(), &QAbstractItemModel::modelReset, window.get(), [&] {
        shown_counts.push_back(window->network_devices()->rowCount());
    });
    const auto rows_now = [&] {
        return window->network_devices()->rowCount();
    };

    add_gadgets(*app, 1200);
    lib::refresh_network_view(*window, *app);
    EXPECT_EQ(rows_now(), demo_count) << "the window waits for the rebuild";
    add_gadgets(*app, 1);
    lib::refresh_network_view(*window, *app);
    add_gadgets(*app, 1);
    lib::refresh_network_view(*window, *app);
    const auto laid_out_now = [&] {
        const auto latest = app->devices.map_layouts ? app->devices.map_layouts->latest() : nullptr;
        return latest && latest->request.keys == app->devices.shown_device_keys;
    };
    // The newest device stands where the layout of the newest devices puts it.
    const auto newest_placed = [&] {
        if (rows_now() != demo_count + 1202 || !laid_out_now())
            return false;
        const auto latest = app->devices.map_layouts->latest();
        const core::MapLayout& layout = latest->layout;
        const lib::DeviceInfo& newest = window->network_devices()->rows().back();
        return latest->request.keys.back() == app->devices.shown_device_keys.back()
            && newest.map_x == layout.positions.back().x && newest.map_y == layout.positions.back().y
            && newest.map_flag == layout.hidden.back();
    };
    ASSERT_TRUE(test::wait_until(newest_placed));
    ASSERT_TRUE(test::drain_posted_events());
    ASSERT_FALSE(shown_counts.empty());
    EXPECT_EQ(shown_counts.front(), demo_count + 1200);
    EXPECT_EQ(std::count(shown_counts.begin(), shown_counts.end(), demo_count + 1201), 0)
        << "the refreshes asked for meanwhile make one rebuild, of the newest devices";
    EXPECT_TRUE(std::is_sorted(shown_counts.begin(), shown_counts.end()));
    ASSERT_EQ(app->devices.shown_device_keys.size(), app->devices.entries.size());
    EXPECT_EQ(app->devices.shown_device_keys.back(), core::device_key(app->devices.entries.back()));
    EXPECT_EQ(window->network_devices()->rows().back().shown_name,
        QStringLiteral("Gadget %1").arg(demo_entry_count + 1201));
    const auto latest = app->devices.map_layouts->latest();
    const core::MapLayout expected = lib::lay_out_map(latest->request.input);
    EXPECT_EQ(latest->layout.positions.size(), expected.positions.size());
    EXPECT_EQ(latest->layout.hidden, expected.hidden);

    // Back to the sample network while a large rebuild runs: the small view waits for it and is the one that stays.
    add_gadgets(*app, 1);
    lib::refresh_network_view(*window, *app);
    app->devices.entries.resize(demo_entry_count);
    app->devices.live_entry_count = demo_live_count;
    lib::refresh_network_view(*window, *app);
    EXPECT_EQ(rows_now(), demo_count + 1202) << "not shown before the larger view asked for earlier";
    ASSERT_TRUE(test::wait_until([&] {
        return rows_now() == demo_count;
    }));
    ASSERT_TRUE(test::drain_posted_events());
    ASSERT_TRUE(test::drain_posted_events());
    EXPECT_EQ(rows_now(), demo_count);
    EXPECT_EQ(shown_counts.back(), demo_count);
    EXPECT_EQ(app->devices.shown_device_keys.size(), static_cast<std::size_t>(demo_count));

    // With no rebuild running, a small network is shown at once again.
    app->checks.internet_problem_text = "[Internet] No answer from the Internet.";
    const int alerts_before = window->alert_rows()->rowCount();
    lib::refresh_network_view(*window, *app);
    EXPECT_EQ(window->alert_rows()->rowCount(), alerts_before + 1);
}

} // namespace
