#include "core/devices/device_list.h"
#include "core/network/network_snapshot.h"
#include "core/store/config_save.h"
#include "support/fixture_text.h"
#include "support/wait_limits.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>

namespace
{

using core::Ipv4Address;
using core::NetworkSnapshot;
using core::normalize_mac_text;
using core::parse_ipv4;
using core::parse_network_snapshot;
using test::fixture_text;

Ipv4Address snapshot_ip(const char* text)
{
    return parse_ipv4(text).value();
}

NetworkSnapshot read_fixture(const std::string& name)
{
    const std::string text = fixture_text("snapshot/" + name);
    EXPECT_FALSE(text.empty()) << name;
    auto snapshot = parse_network_snapshot(text);
    EXPECT_TRUE(snapshot.has_value()) << name;
    return snapshot.value_or(NetworkSnapshot{});
}

TEST(NormalizeMacText, GivesSixLowerCasePairsOrNothing)
{
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"dashes upper case", "00-1A-2B-3C-4D-5E", "00:1a:2b:3c:4d:5e"},
        {"windows form", "AA-BB-CC-DD-EE-FF", "aa:bb:cc:dd:ee:ff"},
        {"colons kept", "aa:bb:cc:dd:ee:ff", "aa:bb:cc:dd:ee:ff"},
        {"broadcast passes", "ff:ff:ff:ff:ff:ff", "ff:ff:ff:ff:ff:ff"},
        {"white space around", " \t00-1a-2b-3c-4d-5e\n", "00:1a:2b:3c:4d:5e"},
        {"mixed separators", "00-1a:2b-3c:4d-5e", "00:1a:2b:3c:4d:5e"},
        {"all zero", "00-00-00-00-00-00", ""},
        {"all zero colons", "00:00:00:00:00:00", ""},
        {"dotted cisco form", "aabb.ccdd.eeff", ""},
        {"no separators", "001a2b3c4d5e", ""},
        {"single digit part", "0:1a:2b:3c:4d:5e", ""},
        {"seven parts", "00:1a:2b:3c:4d:5e:6f", ""},
        {"five parts", "00:1a:2b:3c:4d", ""},
        {"non hex digit", "00:1a:2b:3c:4d:5g", ""},
        {"empty", "", ""},
        {"double separator", "00::1a:2b:3c:4d:5e", ""},
        {"trailing separator", "00:1a:2b:3c:4d:5e:", ""},
        {"inner blank", "00:1a:2b :3c:4d:5e", ""},
        {"eight byte address", "00:1a:2b:3c:4d:5e:6f:70", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(normalize_mac_text(c.input), c.expected);
    }
}

TEST(ParseNetworkSnapshot, ReadsAllFiveListsInOrder)
{
    const auto snapshot = read_fixture("typical.json");
    ASSERT_EQ(snapshot.adapters.size(), 3u);
    EXPECT_EQ(snapshot.adapters[0].name, "Ethernet");
    EXPECT_EQ(snapshot.adapters[0].mac, "3c:97:0e:12:34:56");
    EXPECT_EQ(snapshot.adapters[0].speed_mbps, 1000u);
    EXPECT_EQ(snapshot.adapters[0].full_duplex, true);
    EXPECT_EQ(snapshot.adapters[1].interface_index, 7u);
    EXPECT_TRUE(snapshot.adapters[1].is_wifi);
    EXPECT_FALSE(snapshot.adapters[1].up);
    EXPECT_EQ(snapshot.adapters[2].speed_mbps, 10000u);
    ASSERT_EQ(snapshot.ips.size(), 3u);
    EXPECT_EQ(snapshot.ips[1].address, snapshot_ip("172.28.0.1"));
    EXPECT_EQ(snapshot.ips[1].prefix_length, 20);
    ASSERT_EQ(snapshot.routes.size(), 1u);
    EXPECT_EQ(snapshot.routes[0].gateway, snapshot_ip("192.168.1.1"));
    EXPECT_EQ(snapshot.routes[0].metric, 35u);
    ASSERT_EQ(snapshot.neighbors.size(), 4u);
    EXPECT_EQ(snapshot.neighbors[0].link_address, "10:fe:ed:00:11:22");
    EXPECT_EQ(snapshot.neighbors[0].state, "reachable");
    EXPECT_EQ(snapshot.neighbors[2].link_address, "");
    EXPECT_EQ(snapshot.neighbors[2].state, "unreachable");
    ASSERT_EQ(snapshot.dns.size(), 2u);
    EXPECT_EQ(snapshot.dns[1].address, "fe80::1");
}

TEST(ParseNetworkSnapshot, ByteOrderMarksAndSingleObjects)
{
    const auto plain = read_fixture("typical.json");
    for (const char* name : {"with_bom.json", "with_two_boms.json"}) {
        SCOPED_TRACE(name);
        const auto marked = read_fixture(name);
        EXPECT_EQ(marked.adapters.size(), plain.adapters.size());
        EXPECT_EQ(marked.neighbors.size(), plain.neighbors.size());
        EXPECT_EQ(marked.dns.size(), plain.dns.size());
    }

    const auto single = read_fixture("single_objects.json");
    ASSERT_EQ(single.adapters.size(), 1u);
    EXPECT_EQ(single.adapters[0].name, "Ethernet");
    EXPECT_TRUE(single.adapters[0].up);
    EXPECT_EQ(single.adapters[0].full_duplex, false);
    EXPECT_EQ(single.ips.size(), 1u);
    EXPECT_EQ(single.routes.size(), 1u);
    ASSERT_EQ(single.neighbors.size(), 1u);
    EXPECT_EQ(single.neighbors[0].state, "reachable");
    EXPECT_EQ(single.dns.size(), 1u);

    const auto nulls = read_fixture("null_lists.json");
    EXPECT_TRUE(nulls.adapters.empty());
    EXPECT_TRUE(nulls.ips.empty());
    EXPECT_TRUE(nulls.routes.empty());
    EXPECT_TRUE(nulls.neighbors.empty());
    EXPECT_TRUE(nulls.dns.empty()) << "keys match case exactly";
}

TEST(ParseNetworkSnapshot, AdapterFields)
{
    struct Expected {
        const char* name;
        std::uint32_t index;
        std::optional<std::uint32_t> speed;
        bool up, wifi, wired, is_virtual, hardware;
        std::optional<bool> duplex;
        const char* mac;
    };
    // Dropped before these: an index of -1, the string "5", none, one beyond 32 bits, and an item that is no object.
    const Expected expected[] = {
        {"index 7.9", 7, {}, false, false, true, false, true, {}, ""},
        {"speed 100 Mbit", 1, 100, true, false, true, false, true, {}, ""},
        {"speed zero", 2, {}, false, true, false, false, true, {}, ""},
        {"speed 999999", 3, {}, false, false, false, false, true, {}, ""},
        {"speed above 400 Gbit", 4, {}, true, false, true, false, true, {}, ""},
        {"speed negative", 5, {}, true, false, true, false, true, {}, ""},
        {"speed as string", 6, {}, false, false, true, false, true, {}, ""},
        {"speed 400 Gbit", 8, 400000, false, false, true, true, false, {}, ""},
        {"hardware null", 9, {}, false, false, true, false, true, {}, ""},
        {"mac lower dashes", 10, {}, false, false, true, false, true, true, "aa:bb:cc:dd:ee:ff"},
        {"mac all zero", 11, {}, false, false, true, false, true, {}, ""},
        {"mac dotted", 12, {}, false, false, true, false, true, {}, ""},
        {"huge speed", 13, {}, false, false, true, false, true, {}, ""},
        {"speed fraction", 14, 1, false, false, true, false, true, {}, ""},
    };
    const auto snapshot = read_fixture("adapter_fields.json");
    ASSERT_EQ(snapshot.adapters.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& e = expected[i];
        const auto& a = snapshot.adapters[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a.name, e.name);
        EXPECT_EQ(a.interface_index, e.index);
        EXPECT_EQ(a.speed_mbps, e.speed);
        EXPECT_EQ(a.up, e.up);
        EXPECT_EQ(a.is_wifi, e.wifi);
        EXPECT_EQ(a.is_wired, e.wired);
        EXPECT_EQ(a.is_virtual, e.is_virtual);
        EXPECT_EQ(a.is_hardware, e.hardware);
        EXPECT_EQ(a.full_duplex, e.duplex);
        EXPECT_EQ(a.mac, e.mac);
    }
}

TEST(ParseNetworkSnapshot, AddressRouteNeighbourAndDnsRules)
{
    const auto s = read_fixture("lists_edges.json");
    ASSERT_EQ(s.ips.size(), 2u) << "prefix 33, no prefix, negative prefix, bad address, IPv6 and text index drop";
    EXPECT_EQ(s.ips[0].address, snapshot_ip("192.168.1.20"));
    EXPECT_EQ(s.ips[0].prefix_length, 32);
    EXPECT_EQ(s.ips[1].interface_index, 2u);
    EXPECT_EQ(s.ips[1].address, snapshot_ip("10.1.2.3"));
    EXPECT_EQ(s.ips[1].prefix_length, 24);

    ASSERT_EQ(s.routes.size(), 3u) << "0.0.0.0 and a non-address gateway drop";
    EXPECT_EQ(s.routes[0].gateway, snapshot_ip("192.168.1.1"));
    EXPECT_EQ(s.routes[0].metric, 0u) << "missing metric";
    EXPECT_EQ(s.routes[1].metric, 0u) << "metric given as text";
    EXPECT_EQ(s.routes[2].metric, std::numeric_limits<std::uint64_t>::max()) << "beyond 64 bits saturates";

    ASSERT_EQ(s.neighbors.size(), 2u);
    EXPECT_EQ(s.neighbors[0].link_address, "");
    EXPECT_EQ(s.neighbors[0].state, "");
    EXPECT_EQ(s.neighbors[1].state, "stale");

    ASSERT_EQ(s.dns.size(), 4u) << "host names and zone suffixes drop";
    EXPECT_EQ(s.dns[0].address, "fe80::1");
    EXPECT_EQ(s.dns[1].address, "2001:db8::1");
    EXPECT_EQ(s.dns[2].address, "192.168.1.1");
    EXPECT_EQ(s.dns[3].address, "::");
}

std::string neighbour_list(std::size_t count)
{
    std::string text = R"({"neighbors":[)";
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            text += ',';
        text += R"({"i":1,"a":"10.)" + std::to_string((i >> 16) & 0xff) + "." + std::to_string((i >> 8) & 0xff) + "."
            + std::to_string(i & 0xff) + R"(","l":"02-00-00-00-00-01","s":"Reachable"})";
    }
    return text + "]}";
}

TEST(ParseNetworkSnapshot, ReadsAtMost512ItemsPerList)
{
    struct Case {
        const char* name;
        std::size_t count;
        std::size_t expected;
    };
    const Case cases[] = {{"511", 511, 511}, {"512", 512, 512}, {"600", 600, 512}, {"10000", 10000, 512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto snapshot = parse_network_snapshot(neighbour_list(c.count));
        ASSERT_TRUE(snapshot);
        ASSERT_EQ(snapshot->neighbors.size(), c.expected);
        EXPECT_EQ(snapshot->neighbors.back().address.value & 0xffff, (c.expected - 1) & 0xffff);
    }
    // The cap counts elements, so dropped ones inside the first 512 are not made up for later.
    std::string mixed = R"({"ips":[)";
    for (int i = 0; i < 600; ++i)
        mixed += std::string(i ? "," : "") + (i % 2 ? R"({"i":1,"a":"10.0.0.1","p":8})" : "null");
    mixed += "]}";
    EXPECT_EQ(parse_network_snapshot(mixed)->ips.size(), 256u);
}

// A /22 after the scan's sweep of this computer's /24: 500 devices, the router as the 691st entry, and 252 swept
// addresses nobody answered, in the table's own order.
TEST(ParseNetworkSnapshot, NeighboursThatNameNoDeviceTakeNoPlaceUnderTheCap)
{
    const NetworkSnapshot s = read_fixture("large_network_after_sweep.json");
    std::set<std::string> device_macs;
    std::size_t unresolved = 0;
    for (const auto& n : s.neighbors) {
        if (core::neighbor_names_device(n))
            device_macs.insert(n.link_address);
        else
            ++unresolved;
    }
    EXPECT_EQ(device_macs.size(), 501u) << "every device and the router";
    EXPECT_TRUE(device_macs.contains("00:1b:63:77:00:01")) << "the router";
    EXPECT_EQ(unresolved, 252u) << "the failed ones stay, under a cap of their own";

    const auto list = core::build_device_list_from(s, "bench");
    EXPECT_EQ(core::network_key_of_entries(list.devices), "00:1b:63:77:00:01") << "the network keeps its identity";
    EXPECT_EQ(std::count_if(list.devices.begin(),
                  list.devices.end(),
                  [](const core::DeviceEntry& d) {
                      return d.kind == "device";
                  }),
        500);

    // Each kind is capped on its own, whatever the order.
    struct Case {
        const char* name;
        std::size_t devices;
        std::size_t failed;
        std::size_t expected_devices;
        std::size_t expected_failed;
    };
    const Case cases[] = {
        {"a few of each", 3, 4, 3, 4},
        {"failed ones first", 600, 600, 512, 512},
        {"devices past 512 elements", 400, 400, 400, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = R"({"neighbors":[)";
        for (std::size_t i = 0; i < c.failed + c.devices; ++i) {
            const bool failed = i < c.failed;
            const std::size_t n = failed ? i : i - c.failed + 4096;
            text += std::string(i ? "," : "") + R"({"i":1,"a":"10.77.)" + std::to_string(n >> 8) + "."
                + std::to_string(n & 0xff) + R"(","l":")" + (failed ? "" : "02-00-00-00-00-01") + R"(","s":")"
                + (failed ? (i % 2 ? "Unreachable" : "Incomplete") : "Stale") + R"("})";
        }
        const auto snapshot = parse_network_snapshot(text + "]}");
        ASSERT_TRUE(snapshot);
        const auto named = static_cast<std::size_t>(
            std::count_if(snapshot->neighbors.begin(), snapshot->neighbors.end(), core::neighbor_names_device));
        EXPECT_EQ(named, c.expected_devices);
        EXPECT_EQ(snapshot->neighbors.size() - named, c.expected_failed);
    }
}

TEST(ParseNetworkSnapshot, BadInputGivesNoneOrEmptyListsNeverACrash)
{
    struct Case {
        const char* name;
        std::string text;
        bool snapshot;
    };
    const Case cases[] = {
        {"empty text", "", false},
        {"byte-order mark only", "\xEF\xBB\xBF", false},
        {"plain words", "Get-NetAdapter : not recognised", false},
        {"cut short", R"({"adapters":[{"n":"Ethernet","i":)", false},
        {"two values", "{} {}", false},
        {"trailing comma", R"({"adapters":[],})", false},
        {"invalid UTF-8 in a string", "{\"adapters\":[{\"n\":\"\xff\xfe\",\"i\":1}]}", false},
        {"JSON null", "null", true},
        {"JSON number", "42", true},
        {"JSON string", "\"adapters\"", true},
        {"JSON array", "[1,2,3]", true},
        {"empty object", "{}", true},
        {"surrounding white space", "  \r\n{}\r\n", true},
        {"lists of wrong items", R"({"adapters":[1,"a",null,[],true],"ips":[{}],"routes":[[]]})", true},
        {"deep nesting", std::string(200000, '[') + std::string(200000, ']'), true},
        {"deep nesting inside a list",
            R"({"adapters":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
            true},
        {"unclosed deep nesting", std::string(200000, '{'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto snapshot = parse_network_snapshot(c.text);
        EXPECT_EQ(snapshot.has_value(), c.snapshot);
        if (snapshot && std::string(c.name) != "deep nesting inside a list") {
            EXPECT_TRUE(snapshot->adapters.empty());
            EXPECT_TRUE(snapshot->routes.empty());
        }
    }
}

TEST(ParseNetworkSnapshot, SurvivesMutatedOutput)
{
    const std::string base = fixture_text("snapshot/typical.json");
    std::mt19937 random(20261214);
    const std::string alphabet = "{}[]\",:-.0123456789eE truefalsnul\\\xEF\xBB\xBF\x80";
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                text.erase(at, 1 + random() % 4);
                break;
            default:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            }
            if (text.empty())
                text = "{";
        }
        const auto snapshot = parse_network_snapshot(text);
        if (snapshot) {
            EXPECT_LE(snapshot->adapters.size(), 3u);
            for (const auto& a : snapshot->adapters)
                EXPECT_TRUE(a.mac.empty() || a.mac.size() == 17);
        }
    }
}

TEST(NetworkSnapshotScript, IsTheFixedSevenLineScript)
{
    const std::string expected = fixture_text("snapshot/windows_script.ps1");
    EXPECT_EQ(core::network_snapshot_script(), expected);
    EXPECT_EQ(core::network_snapshot_script().size(), 1256u);
}

// A clock and a gatherer the test controls.
struct FakeSystem {
    std::atomic<std::int64_t> now_ms{0};
    std::atomic<int> gathers{0};
    std::mutex lock;
    std::condition_variable changed;
    bool hold = false;
    int entered = 0;

    core::SnapshotCache make_cache()
    {
        return core::SnapshotCache(
            [this]() -> std::optional<NetworkSnapshot> {
                std::unique_lock guard(lock);
                ++entered;
                changed.notify_all();
                changed.wait(guard, [this] {
                    return !hold;
                });
                NetworkSnapshot snapshot;
                snapshot.adapters.resize(static_cast<std::size_t>(++gathers));
                return snapshot;
            },
            [this] {
                return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now_ms.load()));
            });
    }

    void release()
    {
        std::lock_guard guard(lock);
        hold = false;
        changed.notify_all();
    }
};

void wait_for_refresh(core::SnapshotCache& cache)
{
    const auto end = std::chrono::steady_clock::now() + test::hang_limit;
    while (cache.refresh_running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(cache.refresh_running());
}

TEST(SnapshotCache, RefreshesInTheBackgroundFromFourWholeSeconds)
{
    FakeSystem system;
    auto cache = system.make_cache();
    ASSERT_EQ(cache.get()->adapters.size(), 1u) << "first call queries on its own thread";
    EXPECT_EQ(system.gathers, 1);

    system.now_ms = 3900;
    EXPECT_EQ(cache.get()->adapters.size(), 1u);
    EXPECT_EQ(cache.get()->adapters.size(), 1u);
    EXPECT_FALSE(cache.refresh_running());
    EXPECT_EQ(system.gathers, 1) << "3.9 seconds is 3 whole seconds";

    system.now_ms = 4000;
    EXPECT_EQ(cache.get()->adapters.size(), 1u) << "the old snapshot is returned once more";
    wait_for_refresh(cache);
    EXPECT_EQ(system.gathers, 2);
    EXPECT_EQ(cache.get()->adapters.size(), 2u) << "a later call gets the fresh one";
}

TEST(SnapshotCache, ManyCallersOnAnOldEntryStartOneRefresh)
{
    FakeSystem system;
    auto cache = system.make_cache();
    (void)cache.get();
    system.now_ms = 10000;
    {
        std::lock_guard guard(system.lock);
        system.hold = true;
    }
    std::vector<std::thread> callers;
    std::atomic<int> old_answers{0};
    for (int i = 0; i < 10; ++i)
        callers.emplace_back([&] {
            if (cache.get()->adapters.size() == 1)
                ++old_answers;
        });
    for (auto& caller : callers)
        caller.join();
    EXPECT_EQ(old_answers, 10);
    EXPECT_TRUE(cache.refresh_running());
    system.release();
    wait_for_refresh(cache);
    EXPECT_EQ(system.gathers, 2);
}

TEST(SnapshotCache, ConcurrentFirstCallersShareOneQuery)
{
    FakeSystem system;
    system.hold = true;
    auto cache = system.make_cache();
    std::optional<NetworkSnapshot> first;
    std::optional<NetworkSnapshot> second;
    std::thread a([&] {
        first = cache.get();
    });
    {
        std::unique_lock guard(system.lock);
        system.changed.wait(guard, [&] {
            return system.entered == 1;
        });
    }
    std::thread b([&] {
        second = cache.get();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    system.release();
    a.join();
    b.join();
    EXPECT_EQ(system.gathers, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->adapters.size(), 1u);
}

TEST(SnapshotCache, NoSnapshotIsCachedLikeASnapshot)
{
    std::atomic<int> gathers{0};
    std::atomic<std::int64_t> now_s{0};
    core::SnapshotCache cache(
        [&]() -> std::optional<NetworkSnapshot> {
            ++gathers;
            return std::nullopt;
        },
        [&] {
            return std::chrono::steady_clock::time_point(std::chrono::seconds(now_s.load()));
        });
    EXPECT_FALSE(cache.get());
    now_s = 3;
    EXPECT_FALSE(cache.get());
    EXPECT_EQ(gathers, 1) << "the failure is remembered for 4 seconds";
    now_s = 4;
    EXPECT_FALSE(cache.get());
    wait_for_refresh(cache);
    EXPECT_EQ(gathers, 2);
}

TEST(SnapshotCache, WorkerWaitsBoundedForTheFirstSnapshot)
{
    struct Case {
        const char* name;
        int failures; // gathers that give no snapshot before one that does; -1: never one
        int gathers_before; // plain reads before the worker asks
        bool snapshot;
        int gathers;
    };
    const Case cases[] = {
        {"first query fails, the next one is waited for", 1, 0, true, 2},
        {"a remembered failure is not taken as the answer", 2, 1, true, 3},
        {"a snapshot at hand: no wait, no query", 0, 1, true, 1},
        {"never a snapshot: gives up after the bound", -1, 0, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> gathers{0};
        std::atomic<std::int64_t> now_ms{0};
        core::SnapshotCache cache(
            [&]() -> std::optional<NetworkSnapshot> {
                // Each gather takes a second of the cache's clock.
                now_ms += 1000;
                const int n = ++gathers;
                if (c.failures < 0 || n <= c.failures)
                    return std::nullopt;
                return NetworkSnapshot{};
            },
            [&] {
                return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now_ms.load()));
            });
        for (int i = 0; i < c.gathers_before; ++i)
            (void)cache.get();
        EXPECT_EQ(cache.get_waiting(std::chrono::milliseconds(3000)).has_value(), c.snapshot);
        wait_for_refresh(cache);
        EXPECT_EQ(gathers, c.gathers);
    }
}

} // namespace
