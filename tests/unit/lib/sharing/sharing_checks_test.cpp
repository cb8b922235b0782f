#include "lib/shares_window/shares_search.h"
#include "lib/sharing/printer_handlers.h"
#include "lib/sharing/sharing_checks.h"
#include "lib/state/device_view.h"
#include "lib/state/shares_cells.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

core::DeviceEntry entry_named(const char* name, const char* kind, const char* address, bool online = true)
{
    core::DeviceEntry entry;
    entry.name = name;
    entry.kind = kind;
    entry.address = address;
    entry.online = online;
    return entry;
}

lib::DeviceView sample_view()
{
    lib::DeviceView view;
    view.entries = {entry_named("Internet", "internet", ""),
        entry_named("Router", "router", "192.168.1.1"),
        entry_named("study-pc", "this-pc", "192.168.1.20"),
        entry_named("Lounge", "pc", "192.168.1.23"),
        entry_named("Phone", "phone", "192.168.1.31"),
        entry_named("Asleep", "pc", "192.168.1.32", false),
        entry_named("No address", "pc", ""),
        entry_named("Rack", "device", "192.168.1.40"),
        entry_named("Remembered", "pc", "192.168.1.50")};
    view.entries[7].computer_kind = "server";
    view.live_entry_count = 8;
    return view;
}

TEST(SharingCheckInputs, ComputersToAskAndThisAddress)
{
    const lib::DeviceView view = sample_view();
    EXPECT_EQ(lib::this_computer_address(view), "192.168.1.20");
    core::SharedConfig config;
    const auto computers = lib::sharing_check_computers(view, config);
    struct Expected {
        const char* name;
        const char* address;
        bool marked;
    };
    const Expected expected[] = {{"Router", "192.168.1.1", false},
        {"Lounge", "192.168.1.23", true},
        {"Phone", "192.168.1.31", false},
        {"Rack", "192.168.1.40", true}};
    ASSERT_EQ(computers.size(), std::size(expected));
    for (std::size_t i = 0; i < computers.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(computers[i].name, expected[i].name);
        EXPECT_EQ(computers[i].address, expected[i].address);
        EXPECT_EQ(computers[i].marked, expected[i].marked);
    }
    EXPECT_EQ(lib::this_computer_address(lib::DeviceView{}), "");
}

/// A network whose device at .44 the scanner calls "Private-address device" of no known kind, and which the user
/// named "Study Box" and pictured as a NAS; its router has a hardware address, so the network has a key of its own.
struct RenamedNas {
    lib::DeviceView view;
    core::SharedConfig config;

    RenamedNas()
    {
        view = sample_view();
        view.entries[1].mac = "aa:bb:cc:00:00:01";
        core::DeviceEntry nas = entry_named("Private-address device", "device", "192.168.1.44");
        nas.mac = "02:11:22:33:44:55";
        view.entries.insert(view.entries.begin() + 4, nas);
        ++view.live_entry_count;
        core::DeviceRecord& record = config.config.networks["aa:bb:cc:00:00:01"].devices["02:11:22:33:44:55"];
        record.name = "Study Box";
        record.icon = "nas";
    }
};

// The sharing check, the share search and the printer search take the same devices of the current network, named
// and pictured as the user named and pictured them.
TEST(SharingCheckInputs, EverySearchTakesTheUsersNamesAndKinds)
{
    RenamedNas network;
    // Each device as "name, address", with ", computer" where the search takes it for one.
    using Seen = std::string;
    const auto seen_as = [](const std::string& name, const std::string& address, bool computer) {
        return name + ", " + address + (computer ? ", computer" : "");
    };
    const std::vector<Seen> with_kinds{"Router, 192.168.1.1",
        "Lounge, 192.168.1.23, computer",
        "Study Box, 192.168.1.44, computer",
        "Phone, 192.168.1.31",
        "Rack, 192.168.1.40, computer"};
    const std::vector<Seen> without_kinds{"Router, 192.168.1.1",
        "Lounge, 192.168.1.23",
        "Study Box, 192.168.1.44",
        "Phone, 192.168.1.31",
        "Rack, 192.168.1.40"};
    struct Case {
        const char* name;
        std::function<std::vector<Seen>()> take;
        /// The printer search asks every device, and knows no kinds.
        const std::vector<Seen>& expected;
    };
    const Case cases[] = {
        {"the sharing check",
            [&network, &seen_as] {
                std::vector<Seen> seen;
                for (const auto& computer : lib::sharing_check_computers(network.view, network.config))
                    seen.push_back(seen_as(computer.name, computer.address, computer.marked));
                return seen;
            },
            with_kinds},
        {"the share search",
            [&network, &seen_as] {
                const core::NetworkConfig stored = network.config.config.networks["aa:bb:cc:00:00:01"];
                std::vector<Seen> seen;
                for (const auto& candidate :
                    lib::share_search_inputs(network.view.entries, network.view.live_entry_count, stored).candidates)
                    seen.push_back(seen_as(candidate.name,
                        candidate.address,
                        candidate.kind == "nas" || candidate.kind == "pc" || candidate.kind == "server"));
                return seen;
            },
            with_kinds},
        {"the printer search",
            [&network, &seen_as] {
                std::vector<Seen> seen;
                for (const auto& device : lib::printer_search_devices(network.view, network.config))
                    seen.push_back(seen_as(device.name, device.address, false));
                return seen;
            },
            without_kinds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.take(), c.expected);
    }
}

TEST(SharingCheckInputs, SampleRowsGiveOneThingToLookAt)
{
    const auto rows = lib::sample_sharing_check_rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(core::count_words(rows), "1 thing to look at.");
    EXPECT_EQ(rows[3].title, "Old Media Box shares 2 folders");
    EXPECT_FALSE(rows[4].ok);
    EXPECT_FALSE(rows[4].problem);
}

TEST(SharesSearchInputs, CandidatesAndThisComputersKind)
{
    const lib::DeviceView view = sample_view();
    const auto inputs = lib::share_search_inputs(view.entries, view.live_entry_count, {});
    std::vector<std::string> seen;
    for (const auto& candidate : inputs.candidates)
        seen.push_back(candidate.name + "/" + candidate.kind);
    EXPECT_EQ(seen, (std::vector<std::string>{"Router/router", "Lounge/pc", "Phone/phone", "Rack/server"}));
    core::NetworkConfig stored;
    stored.devices["ip:192.168.1.20"].icon = "laptop";
    EXPECT_EQ(lib::share_search_inputs(view.entries, view.live_entry_count, stored).this_kind, "laptop")
        << "this computer's stored picture";
}

TEST(SharesSearchInputs, StoringAResultKeepsNewerSignInsAndTheFlags)
{
    lib::SharesCells cells;
    cells.searching = true;
    cells.browser.remembered_sign_ins = {{"10.0.0.2", {"typed-later", "new"}}};
    cells.browser.computer_list = {core::ComputerEntry{"old", "Old", "10.0.0.9", {}, false, "pc", ""}};
    core::SharesSearchResult result;
    result.sign_ins = {{"10.0.0.2", {"typed-before", "old"}}, {"10.0.0.3", {"bob", "pw"}}};
    result.note = core::no_shares_found_note;
    lib::store_shares_search_result(cells, result);
    EXPECT_EQ(cells.browser.remembered_sign_ins,
        (std::map<std::string, core::SignIn>{{"10.0.0.2", {"typed-later", "new"}}, {"10.0.0.3", {"bob", "pw"}}}));
    EXPECT_TRUE(cells.browser.computer_list.empty());
    EXPECT_EQ(cells.computer_list_note, core::no_shares_found_note);
    EXPECT_FALSE(cells.searching);
    EXPECT_TRUE(cells.refresh_keeps_place);
}

} // namespace
