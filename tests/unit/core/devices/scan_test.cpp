#include "core/devices/scan.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using core::Ipv4Address;

Ipv4Address scan_ip(const char* text)
{
    return *core::parse_ipv4(text);
}

TEST(SweepTargets, WhichHostsAreWoken)
{
    struct Case {
        const char* name;
        const char* own;
        std::optional<std::uint8_t> prefix;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"home /24", "192.168.1.20", 24, 253, "192.168.1.1", "192.168.1.254"},
        {"/8 sweeps only the /24 around", "10.1.2.3", 8, 253, "10.1.2.1", "10.1.2.254"},
        {"/16 the same", "172.16.5.9", 16, 253, "172.16.5.1", "172.16.5.254"},
        {"no prefix counts as /24", "192.168.7.7", std::nullopt, 253, "192.168.7.1", "192.168.7.254"},
        {"/30 leaves one host", "192.168.1.5", 30, 1, "192.168.1.6", "192.168.1.6"},
        {"/31 is treated as /30", "192.168.1.5", 31, 1, "192.168.1.6", "192.168.1.6"},
        {"/32 is treated as /30", "192.168.1.5", 32, 1, "192.168.1.6", "192.168.1.6"},
        {"/25 upper half", "192.168.1.200", 25, 125, "192.168.1.129", "192.168.1.254"},
        {"link-local", "169.254.3.4", 16, 253, "169.254.3.1", "169.254.3.254"},
        {"public address: nothing", "203.0.113.5", 24, 0, nullptr, nullptr},
        {"CGNAT address: nothing", "100.64.0.5", 24, 0, nullptr, nullptr},
        {"just outside 172.16/12", "172.32.0.1", 24, 0, nullptr, nullptr},
        {"loopback: nothing", "127.0.0.1", 8, 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto targets = core::sweep_targets(scan_ip(c.own), c.prefix);
        ASSERT_EQ(targets.size(), c.count);
        if (c.count == 0)
            continue;
        EXPECT_EQ(targets.front(), scan_ip(c.first));
        EXPECT_EQ(targets.back(), scan_ip(c.last));
        EXPECT_TRUE(std::is_sorted(targets.begin(), targets.end()));
        EXPECT_EQ(std::count(targets.begin(), targets.end(), scan_ip(c.own)), 0);
    }
}

TEST(WakeSweep, NothingToWakeReturnsAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    core::wake_sweep({});
    core::wake_sweep({scan_ip("8.8.8.8"), scan_ip("100.64.0.1"), scan_ip("127.0.0.1")});
    // A sweep that knocked would then wait 300 ms for the answers; only that wait tells the two apart.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST(ProbeDevices, SlicesAndFilter)
{
    struct Case {
        const char* name;
        std::size_t private_count;
        std::size_t public_count;
        std::size_t probed;
        std::size_t threads;
    };
    const Case cases[] = {
        {"seventy: first 64 in 16 slices of 4", 70, 0, 64, 16},
        {"public ones are never probed", 5, 5, 5, 5},
        {"nothing to probe", 0, 3, 0, 0},
        {"twenty in 10 slices of 2", 20, 0, 20, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Ipv4Address> addresses;
        for (std::size_t i = 0; i < c.public_count; ++i)
            addresses.push_back(Ipv4Address{0x08080800 + static_cast<std::uint32_t>(i)});
        for (std::size_t i = 0; i < c.private_count; ++i)
            addresses.push_back(Ipv4Address{0x0A000001 + static_cast<std::uint32_t>(i)});
        std::mutex lock;
        std::set<std::thread::id> threads;
        std::vector<Ipv4Address> seen;
        const auto map = core::probe_devices_with(addresses,
            scan_ip("10.0.0.1"),
            [&](Ipv4Address a, std::optional<Ipv4Address> router) {
                EXPECT_EQ(router, scan_ip("10.0.0.1"));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                const std::lock_guard hold(lock);
                threads.insert(std::this_thread::get_id());
                seen.push_back(a);
                return core::ProbeAnswer{"n" + core::ipv4_text(a), std::nullopt, 0, false};
            });
        EXPECT_EQ(map.size(), c.probed);
        EXPECT_EQ(threads.size(), c.threads);
        for (const auto& a : seen) {
            EXPECT_TRUE(core::is_private_or_link_local(a));
            EXPECT_LT(a.value, 0x0A000001u + 64);
            EXPECT_EQ(map.at(a.value).name, "n" + core::ipv4_text(a));
        }
    }
}

core::DeviceEntry scan_entry(const char* kind, const char* address, const char* host_name = "", const char* page = "")
{
    core::DeviceEntry e;
    e.kind = kind;
    e.address = address;
    e.host_name = host_name;
    e.web_page = page;
    return e;
}

TEST(ProbeAnswers, AppliedToEntries)
{
    core::ProbeMap map;
    map[scan_ip("192.168.1.40").value] = {"", "printer", 0, false};
    map[scan_ip("192.168.1.41").value] = {"Den", "printer", 631, false};
    map[scan_ip("192.168.1.42").value] = {"Switch", "switch", 8443, true};
    map[scan_ip("192.168.1.1").value] = {"gw", std::nullopt, 80, false};
    map[scan_ip("192.168.1.20").value] = {"me", std::nullopt, 80, false};
    std::vector<core::DeviceEntry> entries = {scan_entry("device", "192.168.1.40", "kept", "http://old/"),
        scan_entry("phone", "192.168.1.41"),
        scan_entry("device", "192.168.1.42"),
        scan_entry("router", "192.168.1.1"),
        scan_entry("this-pc", "192.168.1.20"),
        scan_entry("internet", ""),
        scan_entry("device", "192.168.1.99", "", "http://192.168.1.99/")};
    core::apply_probe_answers(entries, map);
    EXPECT_EQ(entries[0].host_name, "kept") << "an empty name keeps the earlier one";
    EXPECT_EQ(entries[0].web_page, "") << "port 0 clears the page";
    EXPECT_EQ(entries[0].kind, "printer");
    EXPECT_EQ(entries[1].kind, "phone") << "a specific kind stays";
    EXPECT_EQ(entries[1].web_page, "http://192.168.1.41:631/");
    EXPECT_EQ(entries[2].web_page, "https://192.168.1.42:8443/");
    EXPECT_EQ(entries[2].kind, "switch");
    EXPECT_EQ(entries[3].kind, "router");
    EXPECT_EQ(entries[3].web_page, "http://192.168.1.1/");
    EXPECT_EQ(entries[4].host_name, "") << "this computer is left alone";
    EXPECT_EQ(entries[6].web_page, "http://192.168.1.99/") << "no answer, no change";
}

TEST(PageAddress, UrlsAndHomeCheck)
{
    EXPECT_EQ(core::device_page_url(scan_ip("192.168.1.1"), 80, false), "http://192.168.1.1/");
    EXPECT_EQ(core::device_page_url(scan_ip("192.168.1.50"), 443, true), "https://192.168.1.50/");
    EXPECT_EQ(core::device_page_url(scan_ip("192.168.1.50"), 80, true), "https://192.168.1.50:80/");
    struct Case {
        const char* url;
        bool home;
    };
    const Case cases[] = {{"http://192.168.1.1/", true},
        {"https://10.0.0.2:8443/", true},
        {"http://169.254.1.1:65535/", true},
        {"http://192.168.1.1", false},
        {"http://router.local/", false},
        {"http://8.8.8.8/", false},
        {"http://100.64.0.1/", false},
        {"http://192.168.1.1:0/", false},
        {"http://192.168.1.1:65536/", false},
        {"http://192.168.1.1:/", false},
        {"http://192.168.1.1:+80/", false},
        {"http://192.168.1.1/path/", false},
        {"file:///etc/", false},
        {"http:///", false},
        {"javascript://192.168.1.1/", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(core::is_home_network_url(c.url), c.home);
    }
    EXPECT_EQ(core::open_device_page("http://203.0.113.5/"),
        "That address is not on your home network, so it was not opened.");
}

TEST(PeerTexts, NamesAndKinds)
{
    std::vector<core::DeviceEntry> entries = {scan_entry("device", "192.168.1.23"),
        scan_entry("device", "192.168.1.24", "own"),
        scan_entry("router", "192.168.1.1"),
        scan_entry("this-pc", "192.168.1.20")};
    core::apply_peer_names(entries,
        {{"192.168.1.23:47321", ""},
            {"192.168.1.23:47321", "Study"},
            {"192.168.1.24:47321", "Other"},
            {"192.168.1.1:47321", "Router name"}});
    EXPECT_EQ(entries[0].host_name, "Study") << "the first non-empty name";
    EXPECT_EQ(entries[1].host_name, "own");
    EXPECT_EQ(entries[2].host_name, "");

    entries[0].computer_kind = "stale";
    core::apply_computer_kinds(entries, {{"192.168.1.23:47321", "laptop"}, {"192.168.1.24", "bogus"}}, "server");
    EXPECT_EQ(entries[0].computer_kind, "laptop");
    EXPECT_EQ(entries[1].computer_kind, "");
    EXPECT_EQ(entries[3].computer_kind, "server");
}

TEST(ProbeAddresses, SkipsFixedNodes)
{
    const auto addresses = core::probe_addresses({scan_entry("internet", ""),
        scan_entry("router", "192.168.1.1"),
        scan_entry("this-pc", "192.168.1.20"),
        scan_entry("device", "not an address"),
        scan_entry("printer", "192.168.1.40")});
    EXPECT_EQ(addresses, (std::vector<Ipv4Address>{scan_ip("192.168.1.1"), scan_ip("192.168.1.40")}));
}

// This computer at `own`/24 behind 192.168.1.1, with the given neighbours (all reachable).
core::NetworkSnapshot network_at(const char* own, const std::vector<const char*>& neighbours)
{
    core::NetworkSnapshot snapshot;
    core::SnapshotAdapter adapter;
    adapter.name = "Ethernet";
    adapter.interface_index = 4;
    adapter.mac = "02:00:00:00:00:14";
    adapter.up = true;
    adapter.is_wired = true;
    snapshot.adapters.push_back(adapter);
    snapshot.ips.push_back({4, scan_ip(own), 24});
    snapshot.routes.push_back({4, scan_ip("192.168.1.1"), 10});
    int n = 0;
    for (const char* address : neighbours)
        snapshot.neighbors.push_back({4, scan_ip(address), "02:00:00:00:01:0" + std::to_string(n++), "reachable"});
    return snapshot;
}

TEST(LocalScanRange, ProbesWhatTheSweepWoke)
{
    struct Case {
        const char* name;
        std::optional<core::NetworkSnapshot> before;
        std::optional<core::NetworkSnapshot> after;
        bool swept;
        std::vector<Ipv4Address> probed;
    };
    const auto cold = network_at("192.168.1.20", {"192.168.1.1"});
    const auto woken = network_at("192.168.1.20", {"192.168.1.1", "192.168.1.30", "192.168.1.31"});
    const auto public_cold = network_at("100.64.1.20", {"192.168.1.1"});
    const Case cases[] = {
        {"the devices woken by the sweep are probed",
            cold,
            woken,
            true,
            {scan_ip("192.168.1.1"), scan_ip("192.168.1.30"), scan_ip("192.168.1.31")}},
        {"a failed snapshot after the sweep keeps the one before", cold, std::nullopt, true, {scan_ip("192.168.1.1")}},
        {"no sweep from a public address: no fresh snapshot needed",
            public_cold,
            woken,
            false,
            {scan_ip("192.168.1.1")}},
        {"no snapshot at all: nothing swept or probed", std::nullopt, woken, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> steps;
        std::vector<Ipv4Address> probed;
        std::optional<Ipv4Address> router;
        core::ScanRangeSteps run;
        run.current = [&] {
            steps.push_back("current");
            return c.before;
        };
        run.fresh = [&] {
            steps.push_back("fresh");
            return c.after;
        };
        run.sweep = [&](const std::vector<Ipv4Address>& targets) {
            steps.push_back("sweep " + std::to_string(targets.size()));
        };
        run.probe = [&](const std::vector<Ipv4Address>& addresses, std::optional<Ipv4Address> via) {
            steps.push_back("probe");
            probed = addresses;
            router = via;
            return core::ProbeMap{};
        };
        (void)core::local_scan_range_with(run);
        EXPECT_EQ(probed, c.probed);
        if (!c.before) {
            EXPECT_EQ(steps, std::vector<std::string>{"current"});
            continue;
        }
        EXPECT_EQ(router, scan_ip("192.168.1.1"));
        const std::vector<std::string> expected = c.swept
            ? std::vector<std::string>{"current", "sweep 253", "fresh", "probe"}
            : std::vector<std::string>{"current", "probe"};
        EXPECT_EQ(steps, expected);
    }
}

} // namespace
