#include "core/devices/device_history.h"
#include "support/link_peers_util.h"

#include <fstream>

#include <gtest/gtest.h>

using namespace core;

namespace
{

HistoryScanEntry on(const std::string& key, const std::string& name = "Dev")
{
    return {key, name, "192.168.1.2", true};
}

HistoryScanEntry off(const std::string& key, const std::string& name = "Dev")
{
    return {key, name, "192.168.1.2", false};
}

std::vector<HistoryEvent::Kind> kinds(const History& h)
{
    std::vector<HistoryEvent::Kind> out;
    for (const auto& e : h.events)
        out.push_back(e.kind);
    return out;
}

} // namespace

TEST(DeviceHistory, FirstLookRecordsWithoutEventsThenTracksComings)
{
    History h;
    EXPECT_TRUE(history_event_apply(h, 1000, {on("a"), off("b")}));
    EXPECT_EQ(h.devices.size(), 2u);
    EXPECT_TRUE(h.events.empty());
    EXPECT_TRUE(history_event_apply(h, 1600, {on("a"), off("b"), off("c")}));
    EXPECT_EQ(h.devices.at("a").online_secs, 600u);
    EXPECT_EQ(kinds(h), std::vector{HistoryEvent::Kind::New});
    EXPECT_FALSE(h.devices.at("c").online);
    // Missing from the list: left, last_seen kept; back again: joined.
    EXPECT_TRUE(history_event_apply(h, 5200, {off("b")}));
    EXPECT_EQ(h.devices.at("a").last_seen, 1600u);
    EXPECT_TRUE(history_event_apply(h, 9000, {on("a")}));
    EXPECT_EQ(h.devices.at("a").joins, 1u);
    EXPECT_EQ(kinds(h), (std::vector{HistoryEvent::Kind::New, HistoryEvent::Kind::Left, HistoryEvent::Kind::Joined}));
    // The gap is capped at 900 s and a clock set back adds nothing.
    EXPECT_TRUE(history_event_apply(h, 12600, {on("a")}));
    EXPECT_EQ(h.devices.at("a").online_secs, 1500u);
    EXPECT_TRUE(history_event_apply(h, 100, {on("a")}));
    EXPECT_EQ(h.devices.at("a").online_secs, 1500u);
}

TEST(DeviceHistory, SameSecondWithoutChangeReportsNothing)
{
    History h;
    (void)history_event_apply(h, 50, {off("a")});
    EXPECT_FALSE(history_event_apply(h, 50, {off("a")}));
}

TEST(DeviceHistory, CapsDevicesEventsAndNetworks)
{
    History h;
    std::vector<HistoryScanEntry> many;
    for (int i = 0; i < 501; ++i)
        many.push_back(off("k" + std::to_string(1000 + i)));
    (void)history_event_apply(h, 1, many);
    EXPECT_EQ(h.devices.size(), 500u);
    EXPECT_TRUE(h.events.empty());
    for (int i = 0; i < 151; ++i) {
        (void)history_event_apply(h, 10 + 2 * i, {on("k1000")});
        (void)history_event_apply(h, 11 + 2 * i, {off("k1000")});
    }
    EXPECT_EQ(h.events.size(), 300u);
    EXPECT_EQ(h.events.back().t, 311u);

    HistoryStore store;
    for (int i = 0; i < 20; ++i)
        network_history_entry(store, "net" + std::to_string(i)).last_look = i < 2 ? 5 : 100;
    (void)network_history_entry(store, " newnet\n");
    EXPECT_EQ(store.networks.size(), 20u);
    EXPECT_FALSE(store.networks.contains("net0"));
    EXPECT_TRUE(store.networks.contains("net1"));
    EXPECT_TRUE(store.networks.contains("newnet"));
}

TEST(DeviceHistory, FileIsCompactSortedAndReadsBack)
{
    linktest::TempFolder temp;
    HistoryStore store;
    History& h = network_history_entry(store, "aa:bb");
    (void)history_event_apply(h, 10, {on("z", "Zed \"q\"")});
    (void)history_event_apply(h, 20, {on("z", "Zed \"q\""), on("m")});
    const auto path = temp.path / "history.json";
    ASSERT_FALSE(save_history(store, path));
    EXPECT_EQ(load_history(path), store);
    const std::string text = history_to_json(store);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_LT(text.find("\"m\""), text.find("\"z\""));
    EXPECT_EQ(text,
        R"({"networks":{"aa:bb":{"devices":{"m":{"name":"Dev","ip":"192.168.1.2","first_seen":20,"last_seen":20,)"
        R"("online":true,"joins":0,"online_secs":0},"z":{"name":"Zed \"q\"","ip":"192.168.1.2","first_seen":10,)"
        R"("last_seen":20,"online":true,"joins":0,"online_secs":10}},"events":[{"t":20,"key":"m","name":"Dev",)"
        R"("kind":"new"}],"last_look":20}}})");
}

TEST(DeviceHistory, DamagedOrOversizedFilesStartEmpty)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string good = R"({"networks":{"n":{"devices":{"d":{"first_seen":1,"last_seen":2}},"events":[]}}})";
    const Case cases[] = {
        {"log without first_seen", R"({"networks":{"n":{"devices":{"d":{"last_seen":2}}}}})"},
        {"unknown event kind", R"({"networks":{"n":{"events":[{"t":1,"key":"d","name":"x","kind":"gone"}]}}})"},
        {"field twice in a record", R"({"networks":{"n":{"last_look":1,"last_look":2}}})"},
        {"valid text past 2,000,000 bytes", good + std::string(2000001 - good.size(), ' ')},
    };
    linktest::TempFolder temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = temp.path / "history.json";
        std::ofstream(path, std::ios::binary) << c.text;
        EXPECT_TRUE(load_history(path).networks.empty());
    }
    EXPECT_FALSE(history_from_json(good).networks.empty());
    // Array forms, a kind given as {"left":null}, and duplicate map keys (the later wins) read.
    const auto store = history_from_json(
        R"({"networks":{"n":[{"d":["A",  "ip",1,2],"d":["B","ip",3,4]},[[5,"d","x",{"left":null}]],9]}})");
    ASSERT_EQ(store.networks.size(), 1u);
    EXPECT_EQ(store.networks.at("n").devices.at("d").name, "B");
    EXPECT_EQ(store.networks.at("n").events.at(0).kind, HistoryEvent::Kind::Left);
}

std::string file_text(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A history file of one network with `count` events in the short array form, the last one named "Newest".
std::string events_file(std::size_t count, const std::string& name)
{
    std::string text = R"({"networks":{"n":[{},[)";
    for (std::size_t i = 0; i + 1 < count; ++i)
        text += R"([7,"k",")" + name + R"(","new"],)";
    return text + R"([8,"last","Newest","left"]],9]}})";
}

TEST(DeviceHistory, HugeOrDamagedFilesAreBoundedOrMovedAside)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t events; // read back
        bool moved_aside;
    };
    const Case cases[] = {
        {"100,000 events within the size limit keep the newest 300", events_file(100000, ""), 300, false},
        {"100,000 events past the size limit", events_file(100000, "Kettle"), 0, true},
        {"cut short", R"({"networks":{"n":{"devices":{},"events":[)", 0, true},
        {"plain text", "not a history file", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        linktest::TempFolder temp;
        const auto path = temp.path / "history.json";
        std::ofstream(path, std::ios::binary) << c.text;
        const HistoryStore store = load_history(path);
        std::size_t events = 0;
        for (const auto& [key, history] : store.networks)
            events += history.events.size();
        EXPECT_EQ(events, c.events);
        if (c.events > 0) {
            EXPECT_EQ(store.networks.at("n").events.back().name, "Newest") << "the newest event is kept";
        }
        EXPECT_EQ(std::filesystem::exists(path), !c.moved_aside);
        EXPECT_EQ(std::filesystem::exists(temp.path / "history.json.bad"), c.moved_aside);
        if (c.moved_aside) {
            EXPECT_EQ(file_text(temp.path / "history.json.bad"), c.text) << "kept as it was";
        }
    }
    linktest::TempFolder temp;
    EXPECT_TRUE(load_history(temp.path / "history.json").networks.empty());
    EXPECT_TRUE(std::filesystem::is_empty(temp.path)) << "a missing file is not made";
}

TEST(DeviceHistory, ReadingCleansKeysAndNames)
{
    const auto store = history_from_json(R"({"networks":{"n":{"devices":{" d ":{"name":")" + std::string(70, 'x')
        + R"(","first_seen":1,"last_seen":1},"d":{"name":"first","first_seen":1,"last_seen":1}}}}})");
    const auto& devices = store.networks.at("n").devices;
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices.at("d").name, "first"); // " d " sorts first, so "d" replaces it
}

TEST(DeviceHistory, ForgetAndOrder)
{
    History h;
    (void)history_event_apply(h, 1, {on("a", "B"), off("b", "A")});
    (void)history_event_apply(h, 2, {on("a", "B"), off("b", "A"), on("c", "C")});
    const auto order = history_devices_in_order(h);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].first, "a"); // online, same last_seen: by name
    EXPECT_EQ(order[1].first, "c");
    EXPECT_EQ(order[2].first, "b");
    EXPECT_TRUE(forget_device_history(h, "c"));
    EXPECT_TRUE(h.events.empty());
    EXPECT_FALSE(forget_device_history(h, "c"));
    (void)history_event_apply(h, 3, {on("a", "B"), off("b", "A"), on("c", "C")});
    EXPECT_EQ(h.devices.at("c").first_seen, 3u);
    EXPECT_EQ(h.events.size(), 1u);
}

TEST(HistoryDeviceFilters, LeftKeysAreOnlineLogsMissingFromTheScanInKeyOrder)
{
    std::map<std::string, core::DeviceLog> logs;
    logs["aa:aa"] = core::DeviceLog{"A", "10.0.0.2", 1, 5, true, 1, 0};
    logs["bb:bb"] = core::DeviceLog{"B", "10.0.0.3", 1, 5, false, 1, 0};
    logs["cc:cc"] = core::DeviceLog{"C", "10.0.0.4", 1, 5, true, 1, 0};
    logs["ip:10.0.0.9"] = core::DeviceLog{"D", "10.0.0.9", 1, 5, true, 1, 0};

    EXPECT_EQ(core::left_device_keys(logs, {"cc:cc"}), (std::vector<std::string>{"aa:aa", "ip:10.0.0.9"}));
    EXPECT_EQ(core::left_device_keys(logs, {"aa:aa", "cc:cc", "ip:10.0.0.9"}), std::vector<std::string>{});
    EXPECT_EQ(core::left_device_keys({}, {"aa:aa"}), std::vector<std::string>{});
}

TEST(HistoryDeviceFilters, OrderPutsOnlineFirstThenLatestThenName)
{
    const core::DeviceLog online_old{"Zed", "", 0, 10, true, 1, 0};
    const core::DeviceLog offline_new{"Amy", "", 0, 99, false, 1, 0};
    const core::DeviceLog offline_new_b{"Bob", "", 0, 99, false, 1, 0};
    const core::DeviceLog offline_old{"Aaron", "", 0, 50, false, 1, 0};
    struct Case {
        const char* name;
        const core::DeviceLog* a;
        const core::DeviceLog* b;
        bool a_first;
    };
    const Case cases[] = {
        {"online before a later offline one", &online_old, &offline_new, true},
        {"offline after an online one", &offline_new, &online_old, false},
        {"later last seen first", &offline_new, &offline_old, true},
        {"same time: name in byte order", &offline_new, &offline_new_b, true},
        {"equal logs keep their places", &offline_new, &offline_new, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::history_device_order({"a", c.a}, {"b", c.b}), c.a_first);
    }
}
