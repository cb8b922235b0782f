#include "core/store/network_config.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace
{

using core::Config;
using core::DeviceRecord;
using core::NetworkConfig;

Config one_device(const std::string& key, const DeviceRecord& record, const std::string& network = "net")
{
    Config config;
    config.networks[network].devices[key] = record;
    return config;
}

std::string n_chars(std::size_t n, const std::string& c = "x")
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += c;
    return s;
}

TEST(CheckNetworkConfig, CleansDropsAndCapsAsOneTable)
{
    struct Case {
        const char* name;
        Config input;
        std::function<void(const Config&)> expect;
    };
    DeviceRecord named;
    named.name = " \x07Study\tPC\xC2\x85 ";
    DeviceRecord long_name;
    long_name.name = n_chars(100, "\xC3\xA9");
    DeviceRecord blank_name;
    blank_name.name = " \x01\x02 ";
    DeviceRecord theatre;
    theatre.group = "  Theatre Computer ";
    DeviceRecord theatre_lower;
    theatre_lower.group = "theatre computer";
    DeviceRecord computers;
    computers.group = "Computers";
    DeviceRecord bad_link;
    bad_link.link = "Wired";
    DeviceRecord padded_link;
    padded_link.link = " wifi";
    DeviceRecord bad_access;
    bad_access.access = "Curfew";
    DeviceRecord curfew_alone;
    curfew_alone.curfew = "21:00-07:00";
    DeviceRecord spaced_curfew;
    spaced_curfew.curfew = "9:5 - 23:59";
    DeviceRecord half_curfew;
    half_curfew.curfew = "21:00-";
    DeviceRecord late_curfew;
    late_curfew.curfew = "24:00-06:00";
    DeviceRecord three_times;
    three_times.curfew = "21:00-07:00-08:00";
    DeviceRecord single_time;
    single_time.curfew = "21:00";
    DeviceRecord huge_curfew;
    huge_curfew.curfew = "21:00" + std::string(5000, ' ') + "-07:00";
    DeviceRecord padded_curfew;
    padded_curfew.curfew = "\t22:00-06:00 ";

    Config sixty_five;
    for (int i = 0; i < 65; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "n%02d", i);
        sixty_five.networks[key].computers["pc"] = static_cast<std::uint64_t>(i);
    }
    Config many_devices;
    for (int i = 0; i < 2001; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "d%04d", i);
        many_devices.networks["net"].devices[key] = DeviceRecord{};
    }
    Config report;
    {
        core::ComputerReport r;
        r.alerts = {"a1", " ", "a2", "\x01\x02", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10"};
        r.alerts[2] = n_chars(250);
        r.macs = {"AA:BB:CC:DD:EE:FF", "", "\xC3\x84"};
        r.os = n_chars(80);
        report.networks["net"].reports[" pc "] = r;
    }
    Config collide;
    {
        DeviceRecord with_blank;
        with_blank.name = "from blank key";
        DeviceRecord plain;
        plain.name = "from plain key";
        collide.networks["net"].devices[" aa"] = with_blank;
        collide.networks["net"].devices["aa"] = plain;
    }
    Config bad_keys;
    bad_keys.networks["net"].devices[" \x01\t"] = DeviceRecord{};
    bad_keys.networks["net"].groups["\x7f"] = core::GroupDef{};
    bad_keys.networks["net"].computers["  "] = 5;
    bad_keys.networks["\x02 "].devices["kept?"] = DeviceRecord{};
    Config version_three;
    version_three.version = 3;

    const Case cases[] = {
        {"controls removed and blanks trimmed in a name",
            one_device("d", named),
            [](const Config& c) {
                EXPECT_EQ(c.networks.at("net").devices.at("d").name, "StudyPC");
            }},
        {"device key cleaned, letter case kept",
            one_device(" AA:BB\x07 ", DeviceRecord{}),
            [](const Config& c) {
                EXPECT_EQ(c.networks.at("net").devices.count("AA:BB"), 1u);
            }},
        {"a name of 100 characters keeps 64 characters, not bytes",
            one_device("d", long_name),
            [](const Config& c) {
                EXPECT_EQ(c.networks.at("net").devices.at("d").name, n_chars(64, "\xC3\xA9"));
            }},
        {"a name of only blanks and controls becomes none",
            one_device("d", blank_name),
            [](const Config& c) {
                EXPECT_FALSE(c.networks.at("net").devices.at("d").name);
            }},
        {"Theatre Computer with blanks becomes HTPC",
            one_device("d", theatre),
            [](const Config& c) {
                EXPECT_EQ(c.networks.at("net").devices.at("d").group, "HTPC");
            }},
        {"theatre computer in lower case stays",
            one_device("d", theatre_lower),
            [](const Config& c) {
                EXPECT_EQ(c.networks.at("net").devices.at("d").group, "theatre computer");
            }},
        {"Computers becomes Desktops",
            one_device("d", computers),
            [](const Config& c) {
                EXPECT_EQ(c.networks.at("net").devices.at("d").group, "Desktops");
            }},
        {"capitalised link kind becomes none",
            one_device("d", bad_link),
            [](const Config& c) {
                EXPECT_FALSE(c.networks.at("net").devices.at("d").link);
            }},
        {"link kind with a blank becomes none",
            one_device("d", padded_link),
            [](const Config& c) {
                EXPECT_FALSE(c.networks.at("net").devices.at("d").link);
            }},
        {"capitalised access rule becomes none",
            one_device("d", bad_access),
            [](const Config& c) {
                EXPECT_FALSE(c.networks.at("net").devices.at("d").access);
            }},
        {"a curfew stays without an access rule",
            one_device("d", curfew_alone),
            [](const Config& c) {
                EXPECT_EQ(c.networks.at("net").devices.at("d").curfew, "21:00-07:00");
            }},
        {"a curfew with blanks around each half is kept",
            one_device("d", spaced_curfew),
            [](const Config& c) {
                EXPECT_EQ(c.networks.at("net").devices.at("d").curfew, "9:5 - 23:59");
            }},
        {"a curfew without an end becomes none",
            one_device("d", half_curfew),
            [](const Config& c) {
                EXPECT_FALSE(c.networks.at("net").devices.at("d").curfew);
            }},
        {"hour 24 is no curfew",
            one_device("d", late_curfew),
            [](const Config& c) {
                EXPECT_FALSE(c.networks.at("net").devices.at("d").curfew);
            }},
        {"three times are no curfew",
            one_device("d", three_times),
            [](const Config& c) {
                EXPECT_FALSE(c.networks.at("net").devices.at("d").curfew);
            }},
        {"a single time is no curfew",
            one_device("d", single_time),
            [](const Config& c) {
                EXPECT_FALSE(c.networks.at("net").devices.at("d").curfew);
            }},
        {"a curfew padded past 64 characters is cut and then no longer a range",
            one_device("d", huge_curfew),
            [](const Config& c) {
                EXPECT_FALSE(c.networks.at("net").devices.at("d").curfew);
            }},
        {"a curfew is trimmed like other texts",
            one_device("d", padded_curfew),
            [](const Config& c) {
                EXPECT_EQ(c.networks.at("net").devices.at("d").curfew, "22:00-06:00");
            }},
        {"the 65th network is dropped with its records",
            sixty_five,
            [](const Config& c) {
                EXPECT_EQ(c.networks.size(), 64u);
                EXPECT_EQ(c.networks.count("n63"), 1u);
                EXPECT_EQ(c.networks.count("n64"), 0u);
            }},
        {"2001 devices keep the 2000 smallest keys",
            many_devices,
            [](const Config& c) {
                const auto& devices = c.networks.at("net").devices;
                EXPECT_EQ(devices.size(), 2000u);
                EXPECT_EQ(devices.count("d2000"), 0u);
            }},
        {"report alerts, addresses and system text are cleaned and capped",
            report,
            [](const Config& c) {
                const auto& r = c.networks.at("net").reports.at("pc");
                ASSERT_EQ(r.alerts.size(), 8u);
                EXPECT_EQ(r.alerts[0], "a1");
                EXPECT_EQ(r.alerts[1], n_chars(200));
                EXPECT_EQ(r.alerts[7], "a8");
                EXPECT_EQ(r.macs, (std::vector<std::string>{"aa:bb:cc:dd:ee:ff", "\xC3\xA4"}));
                EXPECT_EQ(r.os, n_chars(64));
            }},
        {"raw keys cleaning to one key keep the later raw key",
            collide,
            [](const Config& c) {
                const auto& devices = c.networks.at("net").devices;
                ASSERT_EQ(devices.size(), 1u);
                EXPECT_EQ(devices.at("aa").name, "from plain key");
            }},
        {"entries and networks whose keys clean to nothing are dropped",
            bad_keys,
            [](const Config& c) {
                ASSERT_EQ(c.networks.size(), 1u);
                const auto& net = c.networks.at("net");
                EXPECT_TRUE(net.devices.empty());
                EXPECT_TRUE(net.groups.empty());
                EXPECT_TRUE(net.computers.empty());
            }},
        {"any version becomes 1",
            version_three,
            [](const Config& c) {
                EXPECT_EQ(c.version, 1u);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config config = c.input;
        core::check_network_config(config);
        c.expect(config);
        Config again = config;
        core::check_network_config(again);
        EXPECT_EQ(again, config) << "the check is not idempotent";
    }
}

TEST(CheckNetworkConfig, LeavesACleanConfigurationUnchanged)
{
    Config config;
    auto& net = config.networks["aa:bb:cc:dd:ee:ff"];
    DeviceRecord record;
    record.name = "Study PC";
    record.trusted = true;
    record.updated = 1700000000;
    record.by = "Office";
    record.group = "Desktops";
    record.icon = "pc";
    record.link = "wired";
    record.access = "curfew";
    record.curfew = "22:00-06:00";
    record.paused_until = 5;
    record.applied = true;
    net.devices["11:22:33:44:55:66"] = record;
    net.reports["Office"] = core::ComputerReport{7, {"alert"}, "Windows 11", {"aa:bb:cc:dd:ee:01"}};
    net.computers["Office"] = 9;
    net.groups["Garden"] = core::GroupDef{3, true};
    Config checked = config;
    core::check_network_config(checked);
    EXPECT_EQ(checked, config);
}

// Files as another computer or a hand edit could leave them.
TEST(ConfigFromJson, RefusesFieldsOfTheWrongKindAndCleansTheRest)
{
    struct Case {
        const char* name;
        std::string json;
        bool usable;
    };
    const auto wrap = [](const std::string& device) {
        return R"({"version":1,"networks":{"n":{"reports":{},"devices":{"d":)" + device
            + R"(},"computers":{},"groups":{}}}})";
    };
    const Case cases[] = {
        {"a plain device", wrap(R"({"name":"x"})"), true},
        {"name as a number", wrap(R"({"name":5})"), false},
        {"trusted as a string", wrap(R"({"trusted":"yes"})"), false},
        {"updated negative", wrap(R"({"updated":-1})"), false},
        {"updated with a fraction", wrap(R"({"updated":1.5})"), false},
        {"updated past 64 bits", wrap(R"({"updated":18446744073709551616})"), false},
        {"by as null", wrap(R"({"by":null})"), false},
        {"group as a list", wrap(R"({"group":["a"]})"), false},
        {"link as an object", wrap(R"({"link":{}})"), false},
        {"intruder as a number", wrap(R"({"intruder":1})"), false},
        {"paused_until as text", wrap(R"({"paused_until":"5"})"), false},
        {"applied as null", wrap(R"({"applied":null})"), false},
        {"device as a list", wrap(R"([1])"), false},
        {"a field given twice", wrap(R"({"name":"a","name":"b"})"), false},
        {"version 2", R"({"version":2,"networks":{}})", false},
        {"version as text", R"({"version":"1","networks":{}})", false},
        {"networks as a list", R"({"version":1,"networks":[]})", false},
        {"reports alerts of numbers", R"({"version":1,"networks":{"n":{"reports":{"pc":{"alerts":[1]}}}}})", false},
        {"computers time as text", R"({"version":1,"networks":{"n":{"computers":{"pc":"1"}}}})", false},
        {"group gone as text", R"({"version":1,"networks":{"n":{"groups":{"g":{"gone":"true"}}}}})", false},
        {"empty text", "", false},
        {"not json", "{version:1}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::config_from_json(c.json).has_value(), c.usable);
    }
}

TEST(ConfigFromJson, KeysDifferingInCaseStayApartAndHugeTextsAreCut)
{
    const std::string huge(100000, 'n');
    const std::string json = R"({"version":1,"networks":{"n":{"devices":{)"
                             R"("AA:BB":{"name":"upper","updated":1},)"
                             R"("aa:bb":{"name":"lower","updated":2},)"
                             R"("cc":{"name":")"
        + huge + R"("}}}}})";
    const auto config = core::config_from_json(json);
    ASSERT_TRUE(config);
    const auto& devices = config->networks.at("n").devices;
    EXPECT_EQ(devices.at("AA:BB").name, "upper");
    EXPECT_EQ(devices.at("aa:bb").name, "lower");
    EXPECT_EQ(devices.at("cc").name->size(), 64u);
}

} // namespace
