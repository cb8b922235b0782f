#include "core/store/network_config.h"

#include <gtest/gtest.h>

namespace
{

using core::Config;
using core::DeviceRecord;

DeviceRecord checked_device(const DeviceRecord& in)
{
    Config config;
    config.networks["n"].devices["d"] = in;
    core::check_network_config(config);
    return config.networks.at("n").devices.at("d");
}

TEST(CheckNetworkConfig, CleanConfigComesOutUnchanged)
{
    Config config;
    auto& network = config.networks["aa:bb:cc:dd:ee:ff"];
    DeviceRecord record;
    record.name = "TV";
    record.group = "HTPC";
    record.link = "wired";
    record.access = "blocked";
    record.curfew = "9:5 - 23:59";
    network.devices["AA:BB"] = record;
    network.reports["PC"] = {5, {"alert"}, "Linux", {"aa:bb:cc:dd:ee:ff"}};
    network.groups["HTPC"] = {3, true};
    network.computers["PC"] = 9;
    const Config before = config;
    core::check_network_config(config);
    EXPECT_EQ(config, before);
}

TEST(CheckNetworkConfig, DeviceFieldsFollowTheirRules)
{
    struct Case {
        const char* name;
        std::function<void(DeviceRecord&)> input;
        std::function<void(DeviceRecord&)> expected;
    };
    const Case cases[] = {
        {"long name keeps 64 characters",
            [](auto& r) {
                r.name = std::string(100, 'x');
            },
            [](auto& r) {
                r.name = std::string(64, 'x');
            }},
        {"blank name becomes none",
            [](auto& r) {
                r.name = "   ";
            },
            [](auto&) {}},
        {"blank by stays empty text",
            [](auto& r) {
                r.by = " \x01 ";
            },
            [](auto& r) {
                r.by = "";
            }},
        {"Theatre Computer becomes HTPC",
            [](auto& r) {
                r.group = " Theatre Computer ";
            },
            [](auto& r) {
                r.group = "HTPC";
            }},
        {"lower-case theatre computer stays",
            [](auto& r) {
                r.group = "theatre computer";
            },
            [](auto& r) {
                r.group = "theatre computer";
            }},
        {"Computers becomes Desktops",
            [](auto& r) {
                r.group = "Computers";
            },
            [](auto& r) {
                r.group = "Desktops";
            }},
        {"Wired with a capital is dropped",
            [](auto& r) {
                r.link = "Wired";
            },
            [](auto&) {}},
        {"wifi with a blank is dropped",
            [](auto& r) {
                r.link = " wifi";
            },
            [](auto&) {}},
        {"Curfew with a capital is dropped",
            [](auto& r) {
                r.access = "Curfew";
            },
            [](auto&) {}},
        {"curfew kept without an access rule",
            [](auto& r) {
                r.curfew = "21:00-07:00";
            },
            [](auto& r) {
                r.curfew = "21:00-07:00";
            }},
        {"curfew with blanks kept unchanged",
            [](auto& r) {
                r.curfew = "9:5 - 23:59";
            },
            [](auto& r) {
                r.curfew = "9:5 - 23:59";
            }},
        {"curfew without a dash",
            [](auto& r) {
                r.curfew = "21:00";
            },
            [](auto&) {}},
        {"curfew with nothing after the dash",
            [](auto& r) {
                r.curfew = "21:00-";
            },
            [](auto&) {}},
        {"curfew hour 24",
            [](auto& r) {
                r.curfew = "24:00-06:00";
            },
            [](auto&) {}},
        {"curfew with two dashes",
            [](auto& r) {
                r.curfew = "21:00-07:00-08:00";
            },
            [](auto&) {}},
        {"icon of controls becomes none",
            [](auto& r) {
                r.icon = "\x07\x08";
            },
            [](auto&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRecord input;
        c.input(input);
        DeviceRecord expected;
        c.expected(expected);
        EXPECT_EQ(checked_device(input), expected);
    }
}

TEST(CheckNetworkConfig, KeysAreCleanedAndCountsCapped)
{
    Config config;
    config.version = 3;
    auto& network = config.networks["n"];
    network.devices[" AA:BB\x07 "] = DeviceRecord{};
    network.devices["   "] = DeviceRecord{};
    DeviceRecord earlier;
    earlier.by = "with blank";
    network.devices[" aa"] = earlier;
    DeviceRecord later;
    later.by = "without blank";
    network.devices["aa"] = later;
    config.networks["\x01 "].devices["x"] = DeviceRecord{};
    core::check_network_config(config);
    EXPECT_EQ(config.version, 1u);
    ASSERT_EQ(config.networks.size(), 1u);
    const auto& devices = config.networks.at("n").devices;
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_TRUE(devices.contains("AA:BB"));
    EXPECT_EQ(devices.at("aa").by, "without blank");
}

TEST(CheckNetworkConfig, LimitsKeepTheFirstInRawKeyOrder)
{
    Config config;
    for (int n = 0; n < 65; ++n) {
        char key[8];
        std::snprintf(key, sizeof key, "n%03d", n);
        config.networks[key];
    }
    auto& first = config.networks["n000"];
    for (int i = 0; i < 2001; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "d%04d", i);
        first.devices[key] = DeviceRecord{};
        first.groups[key] = {};
        first.computers[key] = 1;
        first.reports[key] = {};
    }
    core::ComputerReport report;
    for (int i = 0; i < 10; ++i)
        report.alerts.push_back(i == 2 || i == 5 ? "  " : std::string(250, static_cast<char>('a' + i)));
    report.macs = {"AA:BB:CC:DD:EE:FF", "", "x", "x", "x", "x", "x", "x", "x", "x"};
    config.networks["n001"].reports["pc"] = report;
    core::check_network_config(config);

    EXPECT_EQ(config.networks.size(), 64u);
    EXPECT_FALSE(config.networks.contains("n064"));
    const auto& kept = config.networks.at("n000");
    EXPECT_EQ(kept.devices.size(), 2000u);
    EXPECT_FALSE(kept.devices.contains("d2000"));
    EXPECT_EQ(kept.groups.size(), 2000u);
    EXPECT_EQ(kept.computers.size(), 2000u);
    EXPECT_EQ(kept.reports.size(), 2000u);
    const auto& checked = config.networks.at("n001").reports.at("pc");
    ASSERT_EQ(checked.alerts.size(), 8u);
    EXPECT_EQ(checked.alerts[0], std::string(200, 'a'));
    EXPECT_EQ(checked.alerts[2], std::string(200, 'd'));
    ASSERT_EQ(checked.macs.size(), 8u);
    EXPECT_EQ(checked.macs[0], "aa:bb:cc:dd:ee:ff");
}

TEST(CheckNetworkConfig, FirstCleanTextAndKey)
{
    const std::string visible_250(250, 'v');
    EXPECT_EQ(core::first_clean_text({" \x01 ", "\t", visible_250}), std::string(200, 'v'));
    EXPECT_EQ(core::first_clean_key({"\x7f", " AA:BB:" + visible_250}), "aa:bb:" + std::string(58, 'v'));
    EXPECT_FALSE(core::first_clean_text({"\x01\x02", " "}));
    EXPECT_FALSE(core::first_clean_key({}));
}

} // namespace
