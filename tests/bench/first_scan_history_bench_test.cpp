#include "core/devices/device_history.h"
#include "core/network/vendor.h"
#include "support/bench_skip.h"
#include "support/lan_bench.h"
#include "support/wait_limits.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The program itself, started at login (--background) in the LAN bench's host namespace with a cold neighbour
// table: its first scan, a second after the start, must show every device its sweep woke.

namespace
{

TEST(FirstScanInBench, EveryWokenDeviceInTheHistoryWithItsMaker)
{
    if (auto reason = test::LanBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << "LAN bench skipped: " << *reason;
    const std::string router_mac = "00:1b:63:77:00:01";
    // Makers from the registry by their fixed prefixes; one device serves a web page that names no kind.
    const std::vector<test::LanMember> devices = {
        {"pi", "10.77.0.21", "b8:27:eb:00:00:21", {"http:80"}},
        {"tplink", "10.77.0.22", "d0:37:45:00:00:22", {}},
        {"apple", "10.77.0.23", "00:1b:63:00:00:23", {}},
        {"brother", "10.77.0.24", "00:1b:a9:00:00:24", {}},
    };
    std::vector<test::LanMember> members = {{"router", "10.77.0.1", router_mac, {"http:80"}},
        {"host", "10.77.0.10", "02:77:00:00:00:10", {}}};
    members.insert(members.end(), devices.begin(), devices.end());
    test::LanBench bench;
    std::string error;
    ASSERT_TRUE(bench.start(members, &error)) << error;
    const auto neighbours = bench.run({"ip", "-4", "neigh", "show"});
    ASSERT_EQ(neighbours.exit_code, 0) << neighbours.err;
    ASSERT_EQ(neighbours.out.find("lladdr"), std::string::npos)
        << "the neighbour table starts cold: " << neighbours.out;

    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    std::string keys = router_mac;
    for (const auto& device : devices)
        keys += "," + device.mac;
    const auto run = bench.run({"sh",
                                   ZORVIK_BENCH_DIR "/start/history_watch.sh",
                                   test::program_path(),
                                   work.path().toStdString(),
                                   "60",
                                   keys,
                                   "--background"},
        2 * test::hang_limit_ms);
    ASSERT_TRUE(run.finished) << run.out << run.err;
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    std::cout << run.out;
    const auto values = test::key_values(run.out);
    EXPECT_EQ(values.count("found") ? values.at("found") : "", "1") << run.out;

    const auto store = core::load_history(
        std::filesystem::path(work.path().toStdString()) / "config" / "Zorvik Network Manager" / "history.json");
    const auto network = store.networks.find(router_mac);
    ASSERT_NE(network, store.networks.end()) << "the network is keyed by the router's hardware address";
    const auto& logs = network->second.devices;
    ASSERT_EQ(logs.count(router_mac), 1u) << "the router by its hardware address";
    EXPECT_EQ(logs.at(router_mac).ip, "10.77.0.1");
    for (const auto& device : devices) {
        SCOPED_TRACE(device.name);
        const auto maker = core::mac_vendor_name(device.mac);
        ASSERT_TRUE(maker && !maker->empty()) << "the registry knows the bench's prefix";
        const auto log = logs.find(device.mac);
        ASSERT_NE(log, logs.end());
        EXPECT_EQ(log->second.name, *maker);
        EXPECT_EQ(log->second.ip, device.address);
        EXPECT_TRUE(log->second.online);
    }
}

// The same start on a busy network whose resolver never answers: the router, 20 answering and 5 silent devices. The
// public-address check waits for the resolver (its look-up wait, 4 s) while the sweep and the probes run, so the
// device list is not held back by that wait. A first start whose check ends at once (its look-up refused) gives the
// time this machine takes for the list just now: beside the scan, which takes longer, the silent resolver adds
// nothing to it; before or after the scan, its whole wait, which no machine makes shorter. The allowance lets a busy
// machine's ups and downs between the two starts pass. The speed itself is measured by tests/bench/scan_benchmark.sh,
// not here.
TEST(FirstScanInBench, EveryDeviceOfABusyNetworkWithoutWaitingForTheResolver)
{
    if (auto reason = test::LanBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << "LAN bench skipped: " << *reason;
    constexpr long long allowance_ms = 2500;
    const auto members = test::LanBench::busy_network_members();
    test::LanBench bench;
    std::string error;
    ASSERT_TRUE(bench.start(members, &error)) << error;
    ASSERT_TRUE(bench.silence_busy_devices());
    const std::string resolv_conf = "/etc/netns/zlan-" + bench.id() + "-host/resolv.conf";
    std::string keys;
    for (const auto& member : members)
        if (member.name != "host")
            keys += (keys.empty() ? "" : ",") + member.mac;

    // One first start with a cold neighbour table in a fresh data folder: when every device was in the history.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const auto first_start = [&](const std::string& name) -> std::optional<long long> {
        const auto flushed = bench.run({"ip", "neigh", "flush", "all"});
        EXPECT_EQ(flushed.exit_code, 0) << flushed.err;
        const auto run = bench.run({"sh",
                                       ZORVIK_BENCH_DIR "/start/history_watch.sh",
                                       test::program_path(),
                                       (std::filesystem::path(work.path().toStdString()) / name).string(),
                                       "60",
                                       keys,
                                       "--background"},
            2 * test::hang_limit_ms);
        EXPECT_TRUE(run.finished) << run.out << run.err;
        EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
        std::cout << name << ": " << run.out;
        const auto values = test::key_values(run.out);
        EXPECT_EQ(values.count("found") ? values.at("found") : "", "1") << run.out;
        if (!values.count("found") || values.at("found") != "1" || !values.count("elapsed_ms"))
            return std::nullopt;
        return std::stoll(values.at("elapsed_ms"));
    };

    // The check's look-up refused by a resolver on loopback where nothing listens.
    {
        std::ofstream resolv(resolv_conf, std::ios::trunc);
        resolv << "nameserver 127.0.0.1\n";
        ASSERT_TRUE(resolv.good());
    }
    const auto quick = first_start("quick");
    ASSERT_TRUE(quick);

    // The resolver named in the host's resolv.conf is a silent device: a look-up gets no answer and no refusal.
    {
        const auto silent = test::LanBench::busy_network_silent_addresses().front();
        std::ofstream resolv(resolv_conf, std::ios::trunc);
        resolv << "nameserver " << silent << "\n";
        ASSERT_TRUE(resolv.good());
    }
    const auto elapsed = first_start("silent");
    ASSERT_TRUE(elapsed);
    std::cout << "every device in the history after " << *elapsed << " ms, " << *quick
              << " ms with a check that ends at once\n";
    EXPECT_LE(*elapsed, *quick + allowance_ms) << "the list waited for the resolver";

    const std::filesystem::path silent_work = std::filesystem::path(work.path().toStdString()) / "silent";
    const auto store = core::load_history(silent_work / "config" / "Zorvik Network Manager" / "history.json");
    const auto network = store.networks.find(members.front().mac);
    ASSERT_NE(network, store.networks.end());
    for (const auto& member : members) {
        if (member.name == "host")
            continue;
        SCOPED_TRACE(member.name);
        const auto log = network->second.devices.find(member.mac);
        ASSERT_NE(log, network->second.devices.end());
        EXPECT_EQ(log->second.ip, member.address);
        EXPECT_TRUE(log->second.online);
    }
}

} // namespace
