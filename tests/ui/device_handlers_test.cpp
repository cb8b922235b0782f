#include "core/common/unix_time.h"
#include "core/devices/device_records.h"
#include "core/devices/device_texts.h"
#include "core/store/network_config.h"
#include "lib/app/app_state.h"
#include "lib/app/device_wiring.h"
#include "lib/app/state_parts.h"
#include "lib/checks/check_handlers.h"
#include "lib/devices/add_device_handlers.h"
#include "lib/devices/device_handlers.h"
#include "lib/state/admin_gate.h"
#include "main_window_fixture.h"
#include "support/standins.h"

#include <QTemporaryDir>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <variant>

namespace
{

namespace fs = std::filesystem;
using ui_test::MainWindowTest;

constexpr const char* handler_router_mac = "10:00:00:00:00:01";
constexpr const char* laptop_mac = "20:00:00:00:00:02";
constexpr const char* phone_mac = "30:00:00:00:00:03";
constexpr const char* tv_mac = "40:00:00:00:00:04";
constexpr const char* this_computer = "Office PC";

core::DeviceEntry entry(const char* kind, const char* mac, const char* address, bool online = true)
{
    core::DeviceEntry e;
    e.kind = kind;
    e.mac = mac;
    e.address = address;
    e.name = std::string(kind) + " " + address;
    e.online = online;
    return e;
}

std::string read_handler_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A window with the device handlers over a small network: the Internet, the router, this computer, a laptop, a
/// phone, a printer known only by its address, and an offline TV behind the live entries.
class DeviceHandlers : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        app = std::make_shared<lib::AppState>();
        app->start.config_path = folder() / "network.json";
        app->link.link_name = this_computer;
        app->devices.entries = {
            entry("internet", "", ""),
            entry("router", handler_router_mac, "192.168.1.1"),
            entry("this-pc", "50:00:00:00:00:05", "192.168.1.10"),
            entry("device", laptop_mac, "192.168.1.20"),
            entry("device", phone_mac, "192.168.1.21"),
            entry("device", "", "192.168.1.30"),
            entry("device", tv_mac, "192.168.1.40", false),
        };
        app->devices.live_entry_count = 6;
        app->devices.connected = true;
        show_rows();
        lib::wire_device_handlers(*window, app);
    }

    void TearDown() override
    {
        if (app)
            app->admin.drop_held();
    }

    /// What the view does after a rebuild: one row per entry, in entry order.
    void show_rows()
    {
        app->devices.shown_device_keys.clear();
        for (const auto& e : app->devices.entries)
            app->devices.shown_device_keys.push_back(core::device_key(e));
    }

    [[nodiscard]] fs::path folder() const
    {
        return fs::path(m_dir.path().toStdString());
    }

    /// The network as network.json holds it now.
    [[nodiscard]] core::NetworkConfig stored() const
    {
        const auto loaded = core::load_config_file(*app->start.config_path);
        const auto* config = std::get_if<core::Config>(&loaded);
        if (!config)
            return {};
        const auto found = config->networks.find(handler_router_mac);
        return found == config->networks.end() ? core::NetworkConfig{} : found->second;
    }

    [[nodiscard]] core::DeviceRecord stored_record(const std::string& key) const
    {
        const auto network = stored();
        const auto found = network.devices.find(key);
        return found == network.devices.end() ? core::DeviceRecord{} : found->second;
    }

    [[nodiscard]] int row_of(const std::string& key) const
    {
        for (std::size_t i = 0; i < app->devices.shown_device_keys.size(); ++i)
            if (app->devices.shown_device_keys[i] == key)
                return static_cast<int>(i);
        return -1;
    }

    /// An admin password is set and nobody is signed in.
    void require_sign_in()
    {
        app->admin.store.record = core::AdminFile{};
        app->admin.deadline.reset();
    }

    /// What a right password does for the gate, then the held action runs.
    void sign_in_and_run_held()
    {
        app->admin.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(900);
        auto held = app->admin.take_held();
        ASSERT_TRUE(held.has_value());
        held->run();
    }

    QTemporaryDir m_dir;
    std::shared_ptr<lib::AppState> app;
};

TEST_F(DeviceHandlers, AccessRuleWalksNoneBlockedCurfewNoneAndClearsTheRouterMark)
{
    const int laptop = row_of(laptop_mac);
    window->invoke_access_done_toggled(laptop);
    ASSERT_TRUE(stored_record(laptop_mac).applied);

    struct Step {
        const char* name;
        std::optional<std::string> access;
        std::optional<std::string> curfew;
    };
    const Step steps[] = {
        {"none gives blocked", "blocked", std::nullopt},
        {"blocked gives curfew with the default times", "curfew", "21:00-07:00"},
        {"curfew gives none, the times kept", std::nullopt, "21:00-07:00"},
        {"none gives blocked again", "blocked", "21:00-07:00"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        const std::uint64_t before = core::unix_now_secs();
        window->invoke_access_rule_cycled(laptop);
        const core::DeviceRecord record = stored_record(laptop_mac);
        EXPECT_EQ(record.access, s.access);
        EXPECT_EQ(record.curfew, s.curfew);
        EXPECT_FALSE(record.applied);
        EXPECT_GE(record.updated, before);
        EXPECT_EQ(record.by, this_computer);
    }
}

TEST_F(DeviceHandlers, CurfewPresetsGoRoundAndABrokenRangeRestarts)
{
    const int phone = row_of(phone_mac);
    for (const char* expected : {"21:00-07:00", "22:00-06:00", "20:00-08:00", "23:00-05:00", "21:00-07:00"}) {
        SCOPED_TRACE(expected);
        window->invoke_access_curfew_cycled(phone);
        EXPECT_EQ(stored_record(phone_mac).curfew, std::optional<std::string>(expected));
    }
}

TEST_F(DeviceHandlers, PauseLastsAnHourAndPauseAllFollowsAnyRunningPause)
{
    const int laptop = row_of(laptop_mac);
    const std::uint64_t before = core::unix_now_secs();
    window->invoke_access_pause_toggled(laptop);
    const std::uint64_t until = stored_record(laptop_mac).paused_until;
    EXPECT_GE(until, before + 3600);
    EXPECT_LE(until, core::unix_now_secs() + 3600);

    // One device paused: pausing everyone resumes every present device.
    window->invoke_pause_everyone_toggled();
    for (const std::string key : {laptop_mac, phone_mac, "ip:192.168.1.30"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(stored_record(key).paused_until, 0U);
    }
    // None paused: every present device gets the same hour; the router, this computer, the Internet and the
    // offline TV are left alone.
    window->invoke_pause_everyone_toggled();
    const auto network = stored();
    const std::uint64_t all_until = network.devices.at(laptop_mac).paused_until;
    EXPECT_GE(all_until, before + 3600);
    EXPECT_EQ(network.devices.at(phone_mac).paused_until, all_until);
    EXPECT_EQ(network.devices.at("ip:192.168.1.30").paused_until, all_until);
    for (const std::string key : {handler_router_mac, tv_mac, "internet", "50:00:00:00:00:05"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(network.devices.contains(key));
    }

    window->invoke_access_pause_toggled(laptop);
    EXPECT_EQ(stored_record(laptop_mac).paused_until, 0U) << "a running pause ends";
}

TEST_F(DeviceHandlers, NamesAreCleanedAndCutAt64Characters)
{
    struct Case {
        const char* name;
        QString typed;
        std::optional<std::string> stored;
    };
    const std::string seventy(70, 'n');
    const Case cases[] = {
        {"70 characters keep the first 64", QString::fromStdString(seventy), std::string(64, 'n')},
        {"a tab inside is dropped", QStringLiteral("Kid\ts tablet"), "Kids tablet"},
        {"spaces around are trimmed", QStringLiteral("  Hall TV  "), "Hall TV"},
        {"only spaces clear the name", QStringLiteral("    "), std::nullopt},
        {"an empty text clears the name", QString(), std::nullopt},
        {"64 characters beyond the first byte count as characters",
            QString(64, QChar(0x00E9)) + QStringLiteral("xyz"),
            QString(64, QChar(0x00E9)).toStdString()},
    };
    const int phone = row_of(phone_mac);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->invoke_device_renamed(phone, c.typed);
        const core::DeviceRecord record = stored_record(phone_mac);
        EXPECT_EQ(record.name, c.stored);
        EXPECT_EQ(record.by, this_computer);
    }
}

TEST_F(DeviceHandlers, TrustAndIntruderMarksExcludeEachOther)
{
    const int laptop = row_of(laptop_mac);
    window->invoke_device_intruder_toggled(laptop);
    EXPECT_TRUE(stored_record(laptop_mac).intruder);
    window->invoke_device_trust_toggled(laptop);
    EXPECT_TRUE(stored_record(laptop_mac).trusted);
    EXPECT_FALSE(stored_record(laptop_mac).intruder);
    window->invoke_device_intruder_toggled(laptop);
    EXPECT_FALSE(stored_record(laptop_mac).trusted);
    EXPECT_TRUE(stored_record(laptop_mac).intruder);

    for (const auto& expected :
        {std::optional<std::string>("wifi"), std::optional<std::string>("wired"), std::optional<std::string>()}) {
        window->invoke_device_connection_toggled(laptop);
        EXPECT_EQ(stored_record(laptop_mac).link, expected);
    }
}

TEST_F(DeviceHandlers, KindChoiceBuildsTheGuideAndRemembersOnlyTheFirstDevices)
{
    lib::wire_add_device_handlers(*window, app);
    struct Case {
        const char* name;
        const char* kind;
        bool cable;
        const char* title;
        int steps;
        int tips;
        bool cable_ok;
    } const cases[] = {
        {"laptop by cable", "laptop", true, "Laptop: joining with a network cable", 5, 2, true},
        {"a phone cannot take a cable", "phone", true, "Phone or tablet: joining by Wi-Fi", 5, 2, false},
        {"a speaker has one tip", "speaker", false, "Smart speaker or display: joining by Wi-Fi", 5, 1, false},
        {"an unknown kind is something else", "device", false, "Something else: joining by Wi-Fi", 5, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->invoke_add_kind_chosen(QString::fromLatin1(c.kind), c.cable);
        EXPECT_EQ(window->add_title_text(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->add_steps()->rows().size(), static_cast<std::size_t>(c.steps));
        EXPECT_EQ(window->add_tips()->rows().size(), static_cast<std::size_t>(c.tips));
        EXPECT_EQ(window->add_kind_cable_ok(), c.cable_ok);
        EXPECT_EQ(window->add_new_devices()->rows().size(), 0U) << "everything present was remembered";
    }

    // A device that joins later is new; choosing again keeps the devices remembered at the first choice.
    const char* const newcomer = "70:00:00:00:00:07";
    app->devices.entries.insert(app->devices.entries.begin() + 6, entry("device", newcomer, "192.168.1.50"));
    ++app->devices.live_entry_count;
    window->invoke_add_kind_chosen(QStringLiteral("tv"), false);
    auto listed = window->add_new_devices()->rows();
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(listed.front().address_text, QStringLiteral("192.168.1.50"));
    EXPECT_FALSE(listed.front().is_trusted);

    // Starting over forgets them: nothing is listed until a kind is chosen, and then the newcomer is known.
    window->invoke_add_device_reset();
    EXPECT_EQ(window->add_new_devices()->rows().size(), 0U);
    EXPECT_FALSE(app->devices.add_device_baseline.has_value());
    window->invoke_add_kind_chosen(QStringLiteral("tv"), false);
    EXPECT_EQ(window->add_new_devices()->rows().size(), 0U);
}

TEST_F(DeviceHandlers, MarkAsTrustedSetsTrustAndNeverTakesItBack)
{
    const int laptop = row_of(laptop_mac);
    window->invoke_device_intruder_toggled(laptop);
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        window->invoke_device_trust_marked(laptop);
        EXPECT_TRUE(stored_record(laptop_mac).trusted);
        EXPECT_FALSE(stored_record(laptop_mac).intruder);
    }

    // Held for the sign-in, the press follows its device, not its row, and a second held press changes nothing.
    require_sign_in();
    const int phone = row_of(phone_mac);
    window->invoke_device_trust_marked(phone);
    EXPECT_FALSE(stored_record(phone_mac).trusted) << "the gate holds the press";
    app->devices.entries.insert(app->devices.entries.begin() + phone,
        entry("device", "60:00:00:00:00:06", "192.168.1.22"));
    ++app->devices.live_entry_count;
    show_rows();
    sign_in_and_run_held();
    EXPECT_TRUE(stored_record(phone_mac).trusted);
    EXPECT_FALSE(stored().devices.contains("60:00:00:00:00:06"));
    app->admin.deadline.reset();
    window->invoke_device_trust_marked(row_of(phone_mac));
    sign_in_and_run_held();
    EXPECT_TRUE(stored_record(phone_mac).trusted);
}

TEST_F(DeviceHandlers, RowsThatNameNoDeviceChangeNothing)
{
    window->invoke_device_renamed(row_of(phone_mac), QStringLiteral("Phone"));
    const std::string file_before = read_handler_file(*app->start.config_path);
    ASSERT_FALSE(file_before.empty());

    // The list was rebuilt without the laptop but the rows still show it: its key finds no entry.
    const auto laptop = row_of(laptop_mac);
    app->devices.entries.erase(app->devices.entries.begin() + laptop);
    --app->devices.live_entry_count;

    struct Case {
        const char* name;
        int row;
    };
    const Case cases[] = {
        {"negative", -1},
        {"most negative", INT_MIN},
        {"one past the rows", static_cast<int>(app->devices.shown_device_keys.size())},
        {"far past the rows", INT_MAX},
        {"a row whose device left the list", laptop},
    };
    const auto entries_before = app->devices.entries;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->invoke_access_rule_cycled(c.row);
        window->invoke_access_pause_toggled(c.row);
        window->invoke_device_trust_toggled(c.row);
        window->invoke_device_renamed(c.row, QStringLiteral("Somebody else"));
        window->invoke_device_picture_chosen(c.row, QStringLiteral("tv"));
        window->invoke_device_group_chosen(c.row, QStringLiteral("Kids"));
        window->invoke_remove_device(c.row);
        window->invoke_device_page_opened(c.row);
        EXPECT_EQ(read_handler_file(*app->start.config_path), file_before);
        EXPECT_EQ(app->devices.entries, entries_before);
        EXPECT_TRUE(window->notice_text().isEmpty());
        EXPECT_FALSE(app->admin.take_held().has_value());
    }
}

TEST_F(DeviceHandlers, HeldRemovalFollowsItsDeviceAcrossARebuild)
{
    require_sign_in();
    const int phone = row_of(phone_mac);
    window->invoke_remove_device(phone);
    EXPECT_EQ(app->devices.entries.size(), 7U) << "refused: nothing removed yet";

    // A rebuild before the sign-in puts a new device where the phone was.
    app->devices.entries.insert(app->devices.entries.begin() + phone,
        entry("device", "60:00:00:00:00:06", "192.168.1.22"));
    ++app->devices.live_entry_count;
    show_rows();
    ASSERT_EQ(app->devices.shown_device_keys[static_cast<std::size_t>(phone)], "60:00:00:00:00:06");

    sign_in_and_run_held();
    EXPECT_EQ(row_of(phone_mac), -1) << "the phone is gone";
    EXPECT_NE(row_of("60:00:00:00:00:06"), -1) << "the device now at the old row stays";
    EXPECT_EQ(stored_record(phone_mac).by, this_computer) << "the phone's record is blanked and stamped";
    EXPECT_FALSE(stored().devices.contains("60:00:00:00:00:06"));
    EXPECT_EQ(app->devices.live_entry_count, 6U);
    EXPECT_EQ(window->details_device(), -1);
}

TEST_F(DeviceHandlers, HeldEditOfADeviceThatLeftDoesNothing)
{
    require_sign_in();
    const int laptop = row_of(laptop_mac);
    window->invoke_device_renamed(laptop, QStringLiteral("Work laptop"));
    app->devices.entries.erase(app->devices.entries.begin() + laptop);
    --app->devices.live_entry_count;
    show_rows();
    sign_in_and_run_held();
    EXPECT_FALSE(stored().devices.contains(laptop_mac));
    for (const auto& [key, record] : stored().devices)
        EXPECT_NE(record.name, std::optional<std::string>("Work laptop")) << key;
}

TEST_F(DeviceHandlers, HeldEditKeepsTheTypedValue)
{
    require_sign_in();
    window->invoke_device_group_chosen(row_of(laptop_mac), QStringLiteral("Kids"));
    EXPECT_FALSE(stored().devices.contains(laptop_mac));
    sign_in_and_run_held();
    EXPECT_EQ(stored_record(laptop_mac).group, std::optional<std::string>("Kids"));
}

TEST_F(DeviceHandlers, TheRouterThisComputerAndTheInternetAreNeverRemoved)
{
    for (const std::string& key :
        {std::string("internet"), std::string(handler_router_mac), std::string("50:00:00:00:00:05")}) {
        SCOPED_TRACE(key);
        window->invoke_remove_device(row_of(key));
        EXPECT_NE(row_of(key), -1);
        EXPECT_FALSE(stored().devices.contains(key));
    }
    // An offline device behind the live ones goes, and the live count stays.
    window->invoke_remove_device(row_of(tv_mac));
    EXPECT_EQ(app->devices.entries.size(), 6U);
    EXPECT_EQ(app->devices.live_entry_count, 6U);
}

TEST_F(DeviceHandlers, RemovalThatCannotBeSavedKeepsTheDevice)
{
    const int laptop = row_of(laptop_mac);
    window->invoke_device_renamed(laptop, QStringLiteral("Work laptop"));
    // The network file's folder becomes a plain file: nothing can be written there any more.
    const fs::path blocked = folder() / "blocked";
    std::ofstream(blocked) << "x";
    app->start.config_path = blocked / "network.json";
    window->set_details_device(laptop);

    window->invoke_remove_device(laptop);
    EXPECT_EQ(window->notice_text().toStdString(), lib::removal_not_saved_text);
    EXPECT_EQ(row_of(laptop_mac), laptop);
    EXPECT_EQ(app->devices.entries.size(), 7U);
    EXPECT_EQ(window->details_device(), laptop);
    std::lock_guard hold(app->shared_config->lock);
    const auto& record = app->shared_config->config.networks.at(handler_router_mac).devices.at(laptop_mac);
    EXPECT_EQ(record.name, std::optional<std::string>("Work laptop")) << "the record in memory is not blanked";
}

TEST_F(DeviceHandlers, EditThatCannotBeSavedIsTakenBack)
{
    const fs::path blocked = folder() / "blocked";
    std::ofstream(blocked) << "x";
    app->start.config_path = blocked / "network.json";
    window->invoke_access_rule_cycled(row_of(phone_mac));
    EXPECT_EQ(window->notice_text().toStdString(), lib::edit_not_saved_text);
    std::lock_guard hold(app->shared_config->lock);
    EXPECT_FALSE(app->shared_config->config.networks[handler_router_mac].devices.contains(phone_mac));
}

TEST_F(DeviceHandlers, GroupsAreAddedRenamedTrimmedAndRemoved)
{
    const int laptop = row_of(laptop_mac);
    window->invoke_group_added(QStringLiteral("Kids"));
    window->invoke_device_group_chosen(laptop, QStringLiteral("Kids"));
    EXPECT_FALSE(stored().groups.at("Kids").gone);

    struct Case {
        const char* name;
        QString new_name;
        const char* group_after;
    };
    const Case cases[] = {
        {"the same name with spaces changes nothing", QStringLiteral("  Kids "), "Kids"},
        {"only spaces change nothing", QStringLiteral("   "), "Kids"},
        {"a new name is trimmed", QStringLiteral("  Family  "), "Family"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->invoke_group_renamed(QStringLiteral("Kids"), c.new_name);
        EXPECT_EQ(stored_record(laptop_mac).group, std::optional<std::string>(c.group_after));
    }
    EXPECT_TRUE(stored().groups.at("Kids").gone);
    EXPECT_FALSE(stored().groups.at("Family").gone);

    window->invoke_group_removed(QStringLiteral("Family"));
    EXPECT_EQ(stored_record(laptop_mac).group, std::optional<std::string>("-"));
    EXPECT_TRUE(stored().groups.at("Family").gone);

    for (const QString& refused : {QStringLiteral("-"), QString(), QStringLiteral("   ")}) {
        window->invoke_group_added(refused);
        EXPECT_FALSE(stored().groups.contains(refused.trimmed().toStdString()));
    }
    window->invoke_group_added(QStringLiteral("Family"));
    EXPECT_FALSE(stored().groups.at("Family").gone) << "a gone group comes back";
}

TEST_F(DeviceHandlers, GroupRenameAndRemovalReachEveryDeviceOfTheGroupInTheNetworkFile)
{
    // The phone is in "Phones" by its kind alone; the laptop and a device that is not listed name "Kids" in their
    // records.
    constexpr const char* unlisted_mac = "60:00:00:00:00:06";
    const std::string long_name = "  Kids\x01 " + std::string(70, 'k') + " ";
    const std::string cleaned_long_name = "Kids " + std::string(59, 'k');
    struct Expect {
        std::string key;
        std::optional<std::string> group; // none: no record
        bool moved; // stamped now by this computer; else left as it was
    };
    using Groups = std::vector<Expect>;
    struct Case {
        const char* name;
        std::vector<std::string> gone_before;
        const char* old_name;
        std::optional<std::string> new_name;
        Groups after;
        std::optional<std::string> new_group_kept; // the new group's definition, present and not gone
    };
    const Case cases[] = {
        {"removing puts every member in no group",
            {},
            "Kids",
            std::nullopt,
            {{laptop_mac, "-", true}, {unlisted_mac, "-", true}, {phone_mac, std::nullopt, false}},
            std::nullopt},
        {"renaming a group of kinds writes the new name on devices without a record",
            {},
            "Phones",
            "Mobiles",
            {{phone_mac, "Mobiles", true}, {laptop_mac, "Kids", false}, {unlisted_mac, "Kids", false}},
            "Mobiles"},
        {"a rename writes the cleaned name on stored and listed members and in the groups",
            {},
            "Kids",
            long_name,
            {{laptop_mac, cleaned_long_name, true},
                {unlisted_mac, cleaned_long_name, true},
                {phone_mac, std::nullopt, false}},
            cleaned_long_name},
        {"a group already gone takes no device by its kind, but its records still move",
            {"Phones"},
            "Phones",
            "Mobiles",
            {{phone_mac, std::nullopt, false}, {"70:00:00:00:00:07", "Mobiles", true}},
            "Mobiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->devices.entries[4].kind = "phone";
        {
            std::lock_guard hold(app->shared_config->lock);
            core::NetworkConfig network;
            core::set_device_group(network.devices, laptop_mac, "Kids", "Den PC", 10);
            core::set_device_group(network.devices, unlisted_mac, "Kids", "Den PC", 10);
            core::set_device_group(network.devices, "70:00:00:00:00:07", "Phones", "Den PC", 10);
            for (const std::string& gone : c.gone_before)
                core::mark_group_removed(network, gone, 10);
            app->shared_config->config.networks = {{handler_router_mac, network}};
        }
        std::filesystem::remove(*app->start.config_path);
        const std::uint64_t before = core::unix_now_secs();
        if (c.new_name)
            window->invoke_group_renamed(QString::fromStdString(c.old_name), QString::fromStdString(*c.new_name));
        else
            window->invoke_group_removed(QString::fromStdString(c.old_name));

        const core::NetworkConfig network = stored();
        for (const Expect& e : c.after) {
            SCOPED_TRACE(e.key);
            const auto found = network.devices.find(e.key);
            if (!e.group) {
                EXPECT_TRUE(found == network.devices.end()) << "no record is made";
                continue;
            }
            ASSERT_NE(found, network.devices.end());
            EXPECT_EQ(found->second.group, e.group);
            if (e.moved) {
                EXPECT_GE(found->second.updated, before);
                EXPECT_EQ(found->second.by, this_computer);
            } else {
                EXPECT_EQ(found->second.updated, 10U) << "left as it was";
            }
        }
        ASSERT_TRUE(network.groups.contains(c.old_name));
        EXPECT_TRUE(network.groups.at(c.old_name).gone);
        EXPECT_GE(network.groups.at(c.old_name).updated, before);
        if (c.new_group_kept) {
            ASSERT_TRUE(network.groups.contains(*c.new_group_kept));
            EXPECT_FALSE(network.groups.at(*c.new_group_kept).gone);
        }
    }
}

TEST_F(DeviceHandlers, AlertTextsKeptForThisComputersReport)
{
    struct Case {
        const char* name;
        const char* warning;
        const char* alert;
    };
    const Case cases[] = {
        {"the advice sentence goes",
            "[Firewall] The Link port is closed. Click to fix it in Settings.",
            "[Firewall] The Link port is closed."},
        {"repeated advice goes too", "W. Click to fix it in Settings. Click to fix it in Settings.", "W."},
        {"other text stays whole", "[Firewall] Off.", "[Firewall] Off."},
        {"empty clears", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->invoke_firewall_alert_changed(QString::fromUtf8(c.warning));
        EXPECT_EQ(app->checks.firewall_problem_text, c.alert);
    }
    lib::CheckParts checks{app->admin, app->start, app->devices, app->checks, lib::network_updates(*app)};
    lib::take_internet_alert(*window, checks, QStringLiteral("Names do not resolve."));
    EXPECT_EQ(app->checks.internet_problem_text, "[Internet] Names do not resolve.");
    lib::take_internet_alert(*window, checks, QString());
    EXPECT_EQ(app->checks.internet_problem_text, "");
}

TEST_F(DeviceHandlers, OfflineDevicesComeFromTheHistoryWhileShown)
{
    core::History& history = app->devices.history_store.networks[handler_router_mac];
    history.devices["70:00:00:00:00:07"] = core::DeviceLog{"Old tablet", "192.168.1.50", 10, 20, false, 1, 0};
    history.devices[laptop_mac] = core::DeviceLog{"Laptop", "192.168.1.20", 10, 20, true, 1, 0};
    window->invoke_show_offline_changed(true);
    EXPECT_TRUE(app->settings.show_offline);
    ASSERT_EQ(app->devices.entries.size(), 7U) << "the live six and the remembered tablet; the laptop is there already";
    EXPECT_EQ(app->devices.entries.back().mac, "70:00:00:00:00:07");
    EXPECT_FALSE(app->devices.entries.back().online);
    window->invoke_show_offline_changed(false);
    EXPECT_EQ(app->devices.entries.size(), 6U);
    EXPECT_EQ(app->devices.live_entry_count, 6U);
    EXPECT_FALSE(fs::exists(folder() / "settings.json")) << "no data folder: nothing written";
}

TEST_F(DeviceHandlers, WebPageOnlyOfTheHomeNetwork)
{
    const int laptop = row_of(laptop_mac);
    window->invoke_device_page_opened(laptop);
    EXPECT_TRUE(window->notice_text().isEmpty()) << "no web address: nothing";
    app->devices.entries[static_cast<std::size_t>(laptop)].web_page = "http://203.0.113.9:80/";
    window->invoke_device_page_opened(laptop);
    EXPECT_EQ(window->notice_text(), QStringLiteral("That address is not on your home network, so it was not opened."));
}

TEST_F(DeviceHandlers, WebPagesOfTheDeviceAndTheRouterOpenThroughXdgOpen)
{
    test::Standins bench;
    struct Case {
        const char* name;
        const char* mac;
        std::string page;
    };
    const Case cases[] = {
        {"the laptop's web page", laptop_mac, "http://192.168.1.20:8080/"},
        {"the router page", handler_router_mac, "http://192.168.1.1/"},
    };
    std::size_t opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = row_of(c.mac);
        app->devices.entries[static_cast<std::size_t>(row)].web_page = c.page;
        window->invoke_device_page_opened(row);
        EXPECT_EQ(window->notice_text(), QStringLiteral("Opening its web page in your browser..."));
        ASSERT_TRUE(bench.wait_for_finished_calls("xdg-open", ++opened));
        EXPECT_EQ(bench.calls("xdg-open").back().arguments, std::vector<std::string>{c.page});
    }
}

} // namespace
