#include "core/store/network_config.h"
#include "lib/shares_window/shares_search.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

constexpr const char* router_mac = "00:11:22:33:44:01";

core::DeviceEntry device(const std::string& name,
    const std::string& address,
    const std::string& kind,
    const std::string& mac,
    const std::string& maker = {})
{
    core::DeviceEntry entry;
    entry.name = name;
    entry.address = address;
    entry.kind = kind;
    entry.mac = mac;
    entry.maker = maker;
    entry.online = true;
    return entry;
}

/// A home network as the device list gives it: the Internet, the router, this computer, a NAS known by its maker
/// alone, and two devices the user renamed on the Devices page.
std::vector<core::DeviceEntry> home_network()
{
    return {device("Internet", "", "internet", ""),
        device("Router", "192.168.1.1", "router", router_mac),
        device("Study", "192.168.1.10", "this-pc", "00:11:22:33:44:10"),
        device("Private-address device", "192.168.1.20", "device", "0a:00:00:00:00:20", "Synology Incorporated"),
        device("Private-address device 2", "192.168.1.30", "device", "0a:00:00:00:00:30"),
        device("Spare", "192.168.1.40", "device", "0a:00:00:00:00:40")};
}

core::NetworkConfig stored_names()
{
    core::NetworkConfig stored;
    core::DeviceRecord alpha;
    alpha.name = "Alpha";
    alpha.icon = "pc";
    stored.devices["0a:00:00:00:00:30"] = alpha;
    core::DeviceRecord blank;
    blank.name = "";
    stored.devices["0a:00:00:00:00:40"] = blank;
    return stored;
}

std::vector<std::string> described(const lib::ShareSearchInputs& inputs)
{
    std::vector<std::string> out;
    for (const core::ShareCandidate& candidate : inputs.candidates)
        out.push_back(candidate.name + "|" + candidate.address + "|" + candidate.kind);
    return out;
}

// Each device is asked under the name and with the picture the Devices page gives it: the stored name when there is
// one, and the kind from the device, its names and the stored icon, so a NAS known only by its maker is a "nas".
TEST(ShareSearchInputs, NamesAndKindsAsTheDevicesPageShowsThem)
{
    const lib::ShareSearchInputs inputs = lib::share_search_inputs(home_network(), 6, stored_names());
    EXPECT_EQ(described(inputs),
        (std::vector<std::string>{"Router|192.168.1.1|router",
            "Private-address device|192.168.1.20|nas",
            "Alpha|192.168.1.30|pc",
            "Spare|192.168.1.40|device"}));
    EXPECT_TRUE(inputs.this_kind == "this-pc" || inputs.this_kind == "laptop") << inputs.this_kind;

    const lib::ShareSearchInputs earlier = lib::share_search_inputs(home_network(), 4, stored_names());
    EXPECT_EQ(earlier.candidates.size(), 2u) << "remembered devices past the current snapshot are not asked";
}

// The network list puts a NAS first, before a computer and the router, whatever their names.
TEST(ShareSearchInputs, ANasIsListedBeforeAComputerAndTheRouter)
{
    auto entries = home_network();
    entries[3].name = "Zeta Store";
    const lib::ShareSearchInputs inputs = lib::share_search_inputs(entries, entries.size(), stored_names());
    core::ShareSearchSteps steps;
    steps.own_shares = [] {
        return std::vector<core::LocalShare>{};
    };
    steps.saved_sign_ins = [] {
        return core::SavedSignIns{};
    };
    steps.list = [](const std::vector<core::ComputerToCheck>& computers, const core::SavedSignIns&) {
        std::vector<core::ComputerShares> answers;
        for (const auto& computer : computers)
            answers.push_back({computer.name, computer.address, {{"Public", "", ""}}, ""});
        return answers;
    };
    const auto result = core::search_network_shares_with(inputs.candidates, inputs.this_kind, {}, steps);
    std::vector<std::string> listed;
    for (const core::ComputerEntry& computer : result.computers)
        listed.push_back(computer.name + "|" + computer.kind);
    EXPECT_EQ(listed, (std::vector<std::string>{"Zeta Store|nas", "Alpha|pc", "Router|router", "Spare|device"}));
}

// The stored names come from the network file, under the network of the router the device list shows.
TEST(ShareSearchInputs, ARenamedDeviceIsAskedByItsNewNameFromTheNetworkFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fs::path file = fs::path(folder.path().toStdString()) / "network.json";
    core::Config config;
    config.networks[router_mac] = stored_names();
    core::NetworkConfig other_network;
    core::DeviceRecord wrong;
    wrong.name = "Not this network";
    other_network.devices["0a:00:00:00:00:30"] = wrong;
    config.networks["00:99:99:99:99:99"] = other_network;
    ASSERT_FALSE(core::save_config_file(config, file));

    struct Case {
        const char* name;
        std::optional<fs::path> file;
        std::string expected;
    };
    const Case cases[] = {
        {"the stored name", file, "Alpha"},
        {"no network file set", std::nullopt, "Private-address device 2"},
        {"a network file that is missing",
            fs::path(folder.path().toStdString()) / "none.json",
            "Private-address device 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entries = home_network();
        const lib::ShareSearchInputs inputs =
            lib::share_search_inputs(entries, entries.size(), lib::stored_network_records(c.file, entries));
        ASSERT_EQ(inputs.candidates.size(), 4u);
        EXPECT_EQ(inputs.candidates[2].name, c.expected);
        EXPECT_EQ(inputs.candidates[2].address, "192.168.1.30");
    }
}

} // namespace
