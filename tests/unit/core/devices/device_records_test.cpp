#include "core/devices/device_records.h"

#include <functional>

#include <gtest/gtest.h>

namespace
{

using core::DeviceRecord;
using core::DeviceRecords;
using core::NetworkConfig;

constexpr std::uint64_t t0 = 1000;
constexpr std::uint64_t t1 = 2000;

DeviceRecord with_curfew(std::optional<std::string> curfew, std::optional<std::string> access = std::nullopt)
{
    DeviceRecord record;
    record.curfew = std::move(curfew);
    record.access = std::move(access);
    record.applied = true;
    record.updated = t0;
    return record;
}

TEST(DeviceEdits, SetTheFieldAndAlwaysStampTheRecord)
{
    struct Case {
        const char* name;
        DeviceRecord before;
        std::function<void(DeviceRecords&)> edit;
        std::function<void(const DeviceRecord&)> expect;
    };
    DeviceRecord intruder;
    intruder.intruder = true;
    DeviceRecord trusted;
    trusted.trusted = true;
    DeviceRecord applied;
    applied.applied = true;
    const Case cases[] = {
        {"name cleaned",
            {},
            [](auto& d) {
                core::set_device_name(d, "k", " \x01TV ", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_EQ(r.name, "TV");
            }},
        {"blank name becomes none",
            {},
            [](auto& d) {
                core::set_device_name(d, "k", "  ", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_FALSE(r.name);
            }},
        {"trusting clears the intruder mark",
            intruder,
            [](auto& d) {
                core::set_device_trusted(d, "k", true, "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_TRUE(r.trusted);
                EXPECT_FALSE(r.intruder);
            }},
        {"untrusting leaves the intruder mark",
            intruder,
            [](auto& d) {
                core::set_device_trusted(d, "k", false, "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_TRUE(r.intruder);
            }},
        {"marking an intruder clears trust",
            trusted,
            [](auto& d) {
                core::set_device_intruder(d, "k", true, "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_TRUE(r.intruder);
                EXPECT_FALSE(r.trusted);
            }},
        {"unmarking leaves trust",
            trusted,
            [](auto& d) {
                core::set_device_intruder(d, "k", false, "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_TRUE(r.trusted);
            }},
        {"Wi-Fi is no connection kind",
            {},
            [](auto& d) {
                core::set_device_link(d, "k", "Wi-Fi", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_FALSE(r.link);
            }},
        {"wifi is stored",
            {},
            [](auto& d) {
                core::set_device_link(d, "k", "wifi", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_EQ(r.link, "wifi");
            }},
        {"curfew rule keeps a usable range",
            with_curfew("22:00-06:00"),
            [](auto& d) {
                core::set_device_access(d, "k", "curfew", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_EQ(r.curfew, "22:00-06:00");
                EXPECT_FALSE(r.applied);
            }},
        {"curfew rule without a range gets 21:00-07:00",
            with_curfew(std::nullopt),
            [](auto& d) {
                core::set_device_access(d, "k", "curfew", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_EQ(r.access, "curfew");
                EXPECT_EQ(r.curfew, "21:00-07:00");
            }},
        {"curfew rule over a word gets 21:00-07:00",
            with_curfew("evening"),
            [](auto& d) {
                core::set_device_access(d, "k", "curfew", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_EQ(r.curfew, "21:00-07:00");
            }},
        {"blocked leaves the curfew alone",
            with_curfew("evening"),
            [](auto& d) {
                core::set_device_access(d, "k", "blocked", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_EQ(r.curfew, "evening");
                EXPECT_EQ(r.access, "blocked");
            }},
        {"capitalised rule clears access",
            with_curfew(std::nullopt, "blocked"),
            [](auto& d) {
                core::set_device_access(d, "k", "Blocked", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_FALSE(r.access);
                EXPECT_FALSE(r.applied);
            }},
        {"a single time keeps the old curfew but clears applied",
            with_curfew("22:00-06:00"),
            [](auto& d) {
                core::set_device_curfew(d, "k", "21:00", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_EQ(r.curfew, "22:00-06:00");
                EXPECT_FALSE(r.applied);
            }},
        {"a range with blanks around it is stored trimmed",
            with_curfew(std::nullopt),
            [](auto& d) {
                core::set_device_curfew(d, "k", " 9:5 - 23:59\t", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_EQ(r.curfew, "9:5 - 23:59");
            }},
        {"pausing keeps applied",
            applied,
            [](auto& d) {
                core::set_device_paused_until(d, "k", 77, "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_EQ(r.paused_until, 77u);
                EXPECT_TRUE(r.applied);
            }},
        {"group of blanks becomes none",
            {},
            [](auto& d) {
                core::set_device_group(d, "k", " ", "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_FALSE(r.group);
            }},
        {"icon none stays none",
            {},
            [](auto& d) {
                core::set_device_icon(d, "k", std::nullopt, "by", t1);
            },
            [](const DeviceRecord& r) {
                EXPECT_FALSE(r.icon);
            }},
        {"reset keeps only by and the time",
            with_curfew("22:00-06:00", "curfew"),
            [](auto& d) {
                core::reset_device_record(d, "k", " Den ", t1);
            },
            [](const DeviceRecord& r) {
                DeviceRecord removed;
                removed.updated = t1;
                removed.by = "Den";
                EXPECT_EQ(r, removed);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRecords devices{{"k", c.before}};
        c.edit(devices);
        ASSERT_EQ(devices.size(), 1u);
        const auto& record = devices.at("k");
        c.expect(record);
        EXPECT_EQ(record.updated, t1);
        if (std::string(c.name).find("reset") == std::string::npos) {
            EXPECT_EQ(record.by, "by");
        }
    }
}

TEST(DeviceEdits, MakeTheRecordUnderTheCleanedKey)
{
    DeviceRecords devices;
    core::set_device_trusted(devices, "aa:bb \t", true, "by", t0);
    core::set_device_name(devices, "aa:bb", "Printer", "by", t1);
    ASSERT_EQ(devices.size(), 1u);
    const auto& record = devices.at("aa:bb");
    EXPECT_TRUE(record.trusted);
    EXPECT_EQ(record.name, "Printer");
}

TEST(DeviceEdits, StampAfterTheCopyTheyReplace)
{
    struct Case {
        const char* name;
        std::uint64_t before;
        std::uint64_t now;
        std::uint64_t stamped;
    };
    const Case cases[] = {
        {"older record takes the time", 5, 10, 10},
        {"same second moves one on", 10, 10, 11},
        {"record from the future moves one on", 5000, 10, 5001},
        {"the largest time stays", UINT64_MAX, 10, UINT64_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::edit_stamp(c.before, c.now), c.stamped);
    }
}

TEST(DeviceEdits, RenameGroupMovesOnlyExactMatches)
{
    DeviceRecords devices;
    devices["a"].group = "Office";
    devices["b"].group = "office";
    devices["c"].group = " Office";
    core::rename_group_in_devices(devices, "Office", " Study ", "\tby", t1);
    EXPECT_EQ(devices["a"].group, " Study ");
    EXPECT_EQ(devices["a"].by, "by");
    EXPECT_EQ(devices["a"].updated, t1);
    EXPECT_EQ(devices["b"].group, "office");
    EXPECT_EQ(devices["b"].updated, 0u);
    EXPECT_EQ(devices["c"].group, " Office");
}

TEST(GroupDefinitions, IgnoreEmptyNamesAndKeepRemovals)
{
    NetworkConfig config;
    core::add_group_definition(config, "-", t0);
    core::add_group_definition(config, " \x01 ", t0);
    core::mark_group_removed(config, "  ", t0);
    EXPECT_TRUE(config.groups.empty());
    core::add_group_definition(config, " Garden ", t0);
    core::mark_group_removed(config, "Garden", t1);
    ASSERT_EQ(config.groups.size(), 1u);
    EXPECT_EQ(config.groups.at("Garden"), (core::GroupDef{t1, true}));
}

TEST(ComputerReports, ChangeOnlyWhenTheContentChanges)
{
    core::ComputerReports reports;
    std::vector<std::string> alerts{"a1", " ", "a2", "a3", "\x02", "a4", "a5", "a6", "a7", "a8", "a9", "a10"};
    EXPECT_FALSE(core::set_report_alerts(reports, " \x01", alerts, t0));
    EXPECT_TRUE(core::set_report_alerts(reports, "Office", alerts, t0));
    const auto& report = reports.at("Office");
    EXPECT_EQ(report.alerts, (std::vector<std::string>{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}));
    EXPECT_FALSE(core::set_report_alerts(reports, "Office", alerts, t1));
    EXPECT_EQ(report.updated, t0);

    EXPECT_FALSE(core::set_report_system(reports, "Office", " ", {"AA"}, t1));
    EXPECT_TRUE(core::set_report_system(reports, "Office", "Linux", {"AA:BB:CC:DD:EE:FF", ""}, t1));
    EXPECT_EQ(report.macs, (std::vector<std::string>{"aa:bb:cc:dd:ee:ff"}));
    EXPECT_EQ(report.alerts.size(), 8u) << "the system report touched the alerts";
    EXPECT_FALSE(core::set_report_system(reports, "Office", "Linux", {"aa:bb:cc:dd:ee:ff"}, t1 + 5));
    EXPECT_EQ(report.updated, t1);
}

TEST(ConfigQueries, AnswerFromTheRecords)
{
    NetworkConfig config;
    config.devices["a"].name = "";
    config.devices["a"].trusted = true;
    config.devices["a"].group = "-";
    config.devices["b"].intruder = true;
    config.devices["b"].group = "--";
    config.devices["c"].group = "";
    config.devices["d"].group = "Zed";
    config.devices["e"].group = "--";
    config.computers = {{"b-pc", 50}, {"a-pc", 50}, {"c-pc", 90}};
    config.reports["Office (old name)"] = {1, {"mine"}, "Win", {}};
    config.reports["Den"] = {7, {"one", "two"}, "", {}};
    config.reports["c-pc"] = {3, {"three"}, "Linux", {"m"}};

    EXPECT_FALSE(core::device_name(config.devices, "a"));
    EXPECT_FALSE(core::device_name(config.devices, "missing"));
    EXPECT_EQ(core::trusted_device_keys(config.devices), (std::set<std::string>{"a"}));
    EXPECT_EQ(core::intruder_device_keys(config.devices), (std::set<std::string>{"b"}));
    EXPECT_EQ(core::device_access_settings(config.devices, "missing"), core::DeviceAccessSettings{});
    EXPECT_EQ(core::used_group_names(config), (std::vector<std::string>{"", "--", "Zed"}));
    EXPECT_EQ(core::computers_newest_first(config), (std::vector<std::string>{"c-pc", "a-pc", "b-pc"}));

    const auto alerts = core::other_computer_alerts(config, "Office");
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0], (core::OtherComputerAlert{"Den", "one", 7}));
    EXPECT_EQ(alerts[1], (core::OtherComputerAlert{"Den", "two", 7}));
    EXPECT_EQ(alerts[2], (core::OtherComputerAlert{"c-pc", "three", 90}));

    const auto reports = core::other_computer_reports(config, "Office");
    ASSERT_EQ(reports.size(), 2u) << "a report without a system text is listed";
    EXPECT_EQ(reports[0].computer_key, "Office (old name)");
    EXPECT_EQ(reports[1].computer_key, "c-pc");
}

TEST(GroupNameList, OffersFirstNamesThenUsedThenLiveGroups)
{
    NetworkConfig config;
    config.devices["1"].group = "Desktops";
    config.devices["2"].group = "Garden";
    config.devices["3"].group = "-";
    config.devices["4"].group = "computers";
    config.devices["5"].group = "Computers";
    config.groups["Garden"] = {1, false};
    config.groups["Attic"] = {1, true};
    config.groups["Theatre Computer"] = {1, false};
    config.devices["6"].group = "Attic";
    EXPECT_EQ(core::group_name_list(config, {"Servers", "Desktops"}),
        (std::vector<std::string>{"Servers", "Desktops", "Garden", "computers"}));
}

} // namespace
