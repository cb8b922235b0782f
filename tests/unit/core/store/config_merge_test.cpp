#include "core/devices/device_records.h"
#include "core/store/config_merge.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace
{

using core::ComputerReport;
using core::Config;
using core::DeviceRecord;
using core::GroupDef;

DeviceRecord device(std::uint64_t updated, const std::string& by, const std::string& name = "n")
{
    DeviceRecord record;
    record.updated = updated;
    record.by = by;
    record.name = name;
    return record;
}

Config with_device(const DeviceRecord& record)
{
    Config config;
    config.networks["net"].devices["d"] = record;
    return config;
}

TEST(MergeNetworkConfig, LaterChangeWinsAndTiesBreakOnFixedFields)
{
    struct Case {
        const char* name;
        DeviceRecord target;
        DeviceRecord source;
        const char* winner_name;
    };
    const Case cases[] = {
        {"older source never wins, even with a greater by", device(10, "a", "T"), device(9, "zz", "S"), "T"},
        {"newer source wins", device(10, "z", "T"), device(11, "a", "S"), "S"},
        {"equal time: zeta beats alpha", device(10, "alpha", "T"), device(10, "zeta", "S"), "S"},
        {"equal time: abc beats ab", device(10, "ab", "T"), device(10, "abc", "S"), "S"},
        {"equal time: B beats A", device(10, "A", "T"), device(10, "B", "S"), "S"},
        {"equal time: a beats B by byte value", device(10, "B", "T"), device(10, "a", "S"), "S"},
        {"equal time and by keep the target", device(10, "x", "T"), device(10, "x", "S"), "T"},
        {"far-future target keeps winning over now", device(UINT64_MAX, "a", "T"), device(1700000000, "z", "S"), "T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config target = with_device(c.target);
        core::merge_network_config(target, with_device(c.source));
        EXPECT_EQ(target.networks.at("net").devices.at("d").name, c.winner_name);
    }
}

TEST(MergeNetworkConfig, ReportsGroupsAndComputersFollowTheirRules)
{
    struct Case {
        const char* name;
        ComputerReport target;
        ComputerReport source;
        bool source_wins;
    };
    const Case reports[] = {
        {"greater first differing alert", {5, {"a", "b"}, "", {}}, {5, {"a", "c"}, "", {}}, true},
        {"longer alert list", {5, {"a"}, "", {}}, {5, {"a", "b"}, "", {}}, true},
        {"then os", {5, {"a"}, "Win", {}}, {5, {"a"}, "Linux", {}}, false},
        {"then macs", {5, {}, "x", {"01"}}, {5, {}, "x", {"02"}}, true},
        {"older report loses", {6, {}, "", {}}, {5, {"z"}, "z", {"z"}}, false},
        {"equal reports keep the target", {5, {"a"}, "x", {"m"}}, {5, {"a"}, "x", {"m"}}, false},
    };
    for (const auto& c : reports) {
        SCOPED_TRACE(c.name);
        Config target;
        target.networks["net"].reports["pc"] = c.target;
        Config source;
        source.networks["net"].reports["pc"] = c.source;
        core::merge_network_config(target, source);
        EXPECT_EQ(target.networks.at("net").reports.at("pc"), c.source_wins ? c.source : c.target);
    }

    Config target;
    auto& net = target.networks["net"];
    net.groups["removed same second"] = GroupDef{10, false};
    net.groups["stays removed"] = GroupDef{10, true};
    net.computers["older"] = 200;
    net.computers["newer"] = 200;
    target.networks["only target"].computers["pc"] = 1;
    Config source;
    auto& from = source.networks["net"];
    from.groups["removed same second"] = GroupDef{10, true};
    from.groups["stays removed"] = GroupDef{10, false};
    from.computers["older"] = 100;
    from.computers["newer"] = 300;
    source.networks["only source"].computers["pc"] = 2;
    core::merge_network_config(target, source);
    EXPECT_TRUE(target.networks.at("net").groups.at("removed same second").gone);
    EXPECT_TRUE(target.networks.at("net").groups.at("stays removed").gone);
    EXPECT_EQ(target.networks.at("net").computers.at("older"), 200u);
    EXPECT_EQ(target.networks.at("net").computers.at("newer"), 300u);
    EXPECT_EQ(target.networks.count("only target"), 1u);
    EXPECT_EQ(target.networks.count("only source"), 1u);
}

TEST(MergeNetworkConfig, AnEmptySourceStillChecksTheTarget)
{
    Config target;
    target.version = 3;
    target.networks["net"].devices[" d\x01"].name = "\tx ";
    core::merge_network_config(target, Config{});
    EXPECT_EQ(target.version, 1u);
    EXPECT_EQ(target.networks.at("net").devices.at("d").name, "x");
}

// Records of one computer: random device edits and removals, reports, group definitions and times, all stamped
// by that computer, as its own file would hold them after the check.
Config random_computer(std::mt19937_64& random, const std::string& computer)
{
    std::uniform_int_distribution<int> key_pick(0, 11);
    std::uniform_int_distribution<std::uint64_t> time_pick(1, 40);
    std::uniform_int_distribution<int> coin(0, 3);
    const std::array<const char*, 4> networks{"aa:bb", "cc:dd", "no-network", "unknown-network"};
    Config config;
    for (int i = 0; i < 40; ++i) {
        auto& net = config.networks[networks[static_cast<std::size_t>(key_pick(random)) % networks.size()]];
        const auto key = "dev" + std::to_string(key_pick(random));
        const auto now = time_pick(random);
        switch (coin(random)) {
        case 0:
            core::set_device_name(net.devices, key, computer + std::to_string(now), computer, now);
            core::set_device_trusted(net.devices, key, coin(random) == 0, computer, now);
            break;
        case 1:
            core::reset_device_record(net.devices, key, computer, now);
            break;
        case 2:
            if (coin(random) < 2)
                core::add_group_definition(net, "g" + std::to_string(key_pick(random) % 4), now);
            else
                core::mark_group_removed(net, "g" + std::to_string(key_pick(random) % 4), now);
            break;
        default:
            core::set_report_alerts(net.reports,
                "pc" + std::to_string(key_pick(random) % 3),
                {"alert " + std::to_string(time_pick(random))},
                now);
            net.computers[computer] = std::max(net.computers[computer], now);
            break;
        }
    }
    core::check_network_config(config);
    return config;
}

TEST(MergeNetworkConfig, ResultDoesNotDependOnWhoMergesFirst)
{
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 random(seed);
        const std::array<Config, 3> computers{random_computer(random, "Alpha"),
            random_computer(random, "beta"),
            random_computer(random, "Gamma")};
        std::array<int, 3> order{0, 1, 2};
        std::optional<Config> first;
        do {
            Config merged;
            for (int i : order)
                core::merge_network_config(merged, computers[static_cast<std::size_t>(i)]);
            // Pairwise merges of the computers' own copies reach the same result too.
            Config chained = computers[static_cast<std::size_t>(order[0])];
            Config other = computers[static_cast<std::size_t>(order[1])];
            core::merge_network_config(other, computers[static_cast<std::size_t>(order[2])]);
            core::merge_network_config(chained, other);
            EXPECT_EQ(chained, merged);
            if (!first)
                first = merged;
            else
                EXPECT_EQ(merged, *first);
            Config twice = merged;
            core::merge_network_config(twice, computers[static_cast<std::size_t>(order[0])]);
            EXPECT_EQ(twice, merged) << "merging a source again changed the result";
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST(MergeNetworkConfig, ARemovalIsNeverUndoneByAnOlderCopy)
{
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 random(seed);
        std::array<Config, 3> computers{random_computer(random, "Alpha"),
            random_computer(random, "beta"),
            random_computer(random, "Gamma")};
        // One computer removes a device and a group after everything the others wrote about them.
        auto& remover = computers[seed % 3].networks["aa:bb"];
        core::set_device_name(computers[(seed + 1) % 3].networks["aa:bb"].devices, "dev1", "kept?", "x", 50);
        core::add_group_definition(computers[(seed + 2) % 3].networks["aa:bb"], "g1", 50);
        core::reset_device_record(remover.devices, "dev1", "remover", 100);
        core::mark_group_removed(remover, "g1", 100);
        std::array<int, 3> order{0, 1, 2};
        do {
            Config merged;
            for (int i : order)
                core::merge_network_config(merged, computers[static_cast<std::size_t>(i)]);
            // Old copies keep arriving afterwards.
            for (const auto& old : computers)
                core::merge_network_config(merged, old);
            const auto& net = merged.networks.at("aa:bb");
            DeviceRecord removed;
            removed.updated = 100;
            removed.by = "remover";
            EXPECT_EQ(net.devices.at("dev1"), removed);
            EXPECT_TRUE(net.groups.at("g1").gone);
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

} // namespace
