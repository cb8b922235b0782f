#include "core/devices/device_list.h"
#include "core/devices/scan.h"
#include "core/network/network_snapshot.h"
#include "core/network/probe.h"
#include "support/bench_skip.h"
#include "support/lan_bench.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

namespace
{

using Clock = std::chrono::steady_clock;

// Set only for the copy of this program that runs inside the bench's host namespace.
constexpr const char* probe_child_variable = "ZORVIK_PROBE_CHILD";
constexpr const char* targets_variable = "ZORVIK_PROBE_TARGETS";
const core::Ipv4Address router{0x0A4D0001}; // 10.77.0.1
const core::Ipv4Address host{0x0A4D000A}; // 10.77.0.10

long long ms_since(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

void print_answer(core::Ipv4Address address, const core::ProbeAnswer& a, long long ms)
{
    std::cout << "PROBE " << core::ipv4_text(address) << '|' << a.name << '|' << a.kind.value_or("-") << '|'
              << a.web_port << '|' << a.https << '|' << ms << '\n';
}

// Runs inside the bench's host namespace: sweeps the bench's /24, lists the neighbours, probes the targets.
TEST(ProbeInBenchChild, SweepAndProbe)
{
    if (!std::getenv(probe_child_variable))
        GTEST_SKIP() << "runs only inside the LAN bench, started by ProbeInBench";
    const auto own = core::parse_ipv4("10.77.0.10");
    ASSERT_TRUE(own);
    const auto targets = core::sweep_targets(*own, 24);
    for (const auto& t : targets)
        ASSERT_EQ(t.value >> 8, 0x0A4D00u) << "only the bench's subnet is ever a target";
    auto start = Clock::now();
    core::wake_sweep(targets);
    std::cout << "SWEEP " << ms_since(start) << '\n';
    const auto snapshot = core::query_network_snapshot();
    ASSERT_TRUE(snapshot);
    for (const auto& n : snapshot->neighbors)
        std::cout << "NEIGH " << core::ipv4_text(n.address) << '\n';

    std::istringstream list(std::getenv(targets_variable) ? std::getenv(targets_variable) : "");
    std::string text;
    while (std::getline(list, text, ',')) {
        const auto address = core::parse_ipv4(text);
        ASSERT_TRUE(address && (address->value >> 8) == 0x0A4D00u) << text;
        start = Clock::now();
        const auto answer = core::probe_device(*address, router);
        print_answer(*address, answer, ms_since(start));
    }
    std::cout.flush();
}

// Runs inside the bench's host namespace with a cold neighbour table: one full scan (snapshot, sweep, a fresh
// snapshot, probes), then what it probed in its order and the device list it probed from.
TEST(ProbeInBenchChild, FullScan)
{
    if (!std::getenv(probe_child_variable))
        GTEST_SKIP() << "runs only inside the LAN bench, started by ProbeInBench";
    // The steps of local_scan_range, each timed.
    std::vector<std::pair<const char*, long long>> phases;
    const auto timed = [&phases](const char* name, auto step) {
        const auto at = Clock::now();
        auto result = step();
        phases.emplace_back(name, ms_since(at));
        return result;
    };
    core::ScanRangeSteps steps;
    steps.current = [&] {
        return timed("snapshot", [] {
            return core::wait_for_network_snapshot();
        });
    };
    steps.fresh = [&] {
        return timed("fresh-snapshot", core::query_network_snapshot);
    };
    steps.sweep = [&](const std::vector<core::Ipv4Address>& targets) {
        (void)timed("sweep", [&] {
            core::wake_sweep(targets);
            return 0;
        });
    };
    steps.probe = [&](const std::vector<core::Ipv4Address>& addresses, std::optional<core::Ipv4Address> via) {
        return timed("probes", [&] {
            return core::probe_devices(addresses, via);
        });
    };
    steps.computer_name = core::this_computer_name_text();
    // The program takes its first snapshot at start-up, a second before its first scan; so does this copy. The
    // neighbour table is still cold.
    (void)core::get_network_snapshot();
    const auto start = Clock::now();
    const auto map = core::local_scan_range_with(steps);
    std::cout << "SCAN " << ms_since(start) << ' ' << map.size() << '\n';
    for (const auto& [name, ms] : phases)
        std::cout << "PHASE " << name << ' ' << ms << '\n';
    for (const auto& [address, answer] : map)
        print_answer(core::Ipv4Address{address}, answer, 0);
    // The cache still holds the snapshot the scan took after its sweep.
    const auto list = core::build_device_list();
    std::cout << "ORDER";
    for (const auto& address : core::probe_addresses(list.devices))
        std::cout << ' ' << core::ipv4_text(address);
    std::cout << '\n';
    for (const auto& d : list.devices)
        std::cout << "DEV " << d.kind << '|' << d.address << '|' << d.mac << '\n';
    std::cout.flush();
}

struct Probe {
    std::string name, kind;
    int web_port = 0;
    bool https = false;
    long long ms = 0;
};

std::map<std::string, Probe> read_probes(const std::string& out)
{
    std::map<std::string, Probe> probes;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("PROBE ", 0) != 0)
            continue;
        std::vector<std::string> f;
        std::istringstream row(line.substr(6));
        std::string field;
        while (std::getline(row, field, '|'))
            f.push_back(field);
        f.resize(6);
        probes[f[0]] = {f[1], f[2], std::atoi(f[3].c_str()), f[4] == "1", std::atoll(f[5].c_str())};
    }
    return probes;
}

// The exact requests one responder logged, as raw bytes.
std::vector<std::string> logged_requests(const test::LanBench& bench, const std::string& file)
{
    std::vector<std::string> requests;
    std::ifstream in("/run/zorvik-lan/" + bench.id() + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word, kind, port, hex;
        fields >> word >> kind >> port >> hex;
        if (word != "REQUEST")
            continue;
        requests.push_back(QByteArray::fromHex(QByteArray::fromStdString(hex)).toStdString());
    }
    return requests;
}

std::string child_output(test::LanBench& bench, const std::string& filter, const std::string& targets)
{
    qputenv(probe_child_variable, "1");
    qputenv(targets_variable, QByteArray::fromStdString(targets));
    const auto child = bench.run({QCoreApplication::applicationFilePath().toStdString(), "--gtest_filter=" + filter},
        5 * test::hang_limit_ms);
    qunsetenv(probe_child_variable);
    qunsetenv(targets_variable);
    EXPECT_EQ(child.exit_code, 0) << child.out << child.err;
    return child.out;
}

TEST(ProbeInBench, SweepNamesKindsAndRequestBytes)
{
    if (auto reason = test::LanBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << "LAN bench skipped: " << *reason;
    test::LanBench bench;
    std::string error;
    ASSERT_TRUE(bench.start({{"router", "10.77.0.1", "00:1b:63:77:00:01", {"http:80", "dns:53"}},
                                {"host", "10.77.0.10", "02:77:00:00:00:10", {}},
                                {"sw1", "10.77.0.21", "02:77:00:00:00:21", {"web:80", "mdns:5353"}},
                                {"sw2", "10.77.0.22", "02:77:00:00:00:22", {"web:8080"}},
                                {"pr1", "10.77.0.23", "02:77:00:00:00:23", {"tcp:631", "tcp:9100", "nbns:137"}},
                                {"quiet", "10.77.0.24", "02:77:00:00:00:24", {}},
                                {"silent", "10.77.0.25", "02:77:00:00:00:25", {}}},
        &error))
        << error;
    // The silent device still answers ARP but sends nothing back: its replies to the host are dropped.
    const auto hole = bench.run_in("silent", {"ip", "route", "add", "blackhole", "10.77.0.10/32"});
    ASSERT_EQ(hole.exit_code, 0) << hole.err;

    const std::string out = child_output(bench,
        "ProbeInBenchChild.SweepAndProbe",
        "10.77.0.21,10.77.0.22,10.77.0.23,10.77.0.24,10.77.0.25");

    // The sweep tried every host address but its own: each left a neighbour entry, the network, broadcast and own
    // addresses none.
    std::set<std::string> neighbours;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("NEIGH ", 0) == 0)
            neighbours.insert(line.substr(6));
    for (int i = 1; i <= 254; ++i) {
        const std::string address = "10.77.0." + std::to_string(i);
        EXPECT_EQ(neighbours.count(address), i == 10 ? 0u : 1u) << address;
    }
    EXPECT_EQ(neighbours.count("10.77.0.0"), 0u);
    EXPECT_EQ(neighbours.count("10.77.0.255"), 0u);

    auto probes = read_probes(out);
    ASSERT_EQ(probes.size(), 5u) << out;
    const auto& sw1 = probes["10.77.0.21"];
    EXPECT_EQ(sw1.name, "sw1-mdns") << "the device's own multicast-DNS name comes first";
    EXPECT_EQ(sw1.kind, "switch");
    EXPECT_EQ(sw1.web_port, 80);
    const auto& sw2 = probes["10.77.0.22"];
    EXPECT_EQ(sw2.name, "host-22") << "without its own name, the router's reverse lookup";
    EXPECT_EQ(sw2.kind, "switch");
    EXPECT_EQ(sw2.web_port, 8080);
    const auto& pr1 = probes["10.77.0.23"];
    EXPECT_EQ(pr1.name, "PR1") << "the NetBIOS unique name after the group name";
    EXPECT_EQ(pr1.kind, "printer");
    EXPECT_EQ(pr1.web_port, 631);
    const auto& quiet = probes["10.77.0.24"];
    EXPECT_EQ(quiet.kind, "-");
    EXPECT_EQ(quiet.web_port, 0);
    // A name query that ran into its time-out could not end before 700 ms, nor seven port tries before 1750 ms.
    EXPECT_LT(quiet.ms, 700) << "refused ports and refused name queries end at once, without their time-outs";
    const auto& silent = probes["10.77.0.25"];
    EXPECT_EQ(silent.name, "host-25");
    EXPECT_EQ(silent.web_port, 0);
    // Seven port time-outs of 250 ms and the timed-out name queries take about 2.5 s; a busy machine a little more.
    EXPECT_LT(silent.ms, 6000) << "seven port time-outs and two timed-out queries";

    // The exact bytes each responder received.
    const auto web = logged_requests(bench, "responder-sw1-web-80.log");
    ASSERT_EQ(web.size(), 1u);
    EXPECT_EQ(web[0], core::http_request_text(core::Ipv4Address{0x0A4D0015}));
    const auto mdns = logged_requests(bench, "responder-sw1-mdns-5353.log");
    ASSERT_EQ(mdns.size(), 1u);
    EXPECT_EQ(mdns[0], core::ptr_query(0, core::Ipv4Address{0x0A4D0015}));
    const auto nbns = logged_requests(bench, "responder-pr1-nbns-137.log");
    ASSERT_EQ(nbns.size(), 1u);
    EXPECT_EQ(nbns[0], core::node_status_query(0x4E42));
    const auto dns = logged_requests(bench, "responder-router-dns-53.log");
    // sw2, quiet and silent ask the router; whether the router's own entry is probed too depends on what the
    // neighbour table held when the scan read it, and the order on the threads.
    EXPECT_GE(dns.size(), 3u);
    EXPECT_NE(std::find(dns.begin(), dns.end(), core::ptr_query(0x4742, core::Ipv4Address{0x0A4D0016})), dns.end());
    const auto web2 = logged_requests(bench, "responder-sw2-web-8080.log");
    ASSERT_EQ(web2.size(), 1u);
    EXPECT_EQ(web2[0], core::http_request_text(core::Ipv4Address{0x0A4D0016}));
}

std::vector<test::LanMember> full_scan_members()
{
    return test::LanBench::busy_network_members();
}

void start_full_scan_bench(test::LanBench& bench)
{
    std::string error;
    ASSERT_TRUE(bench.start(full_scan_members(), &error)) << error;
    ASSERT_TRUE(bench.silence_busy_devices());
}

TEST(ProbeInBench, FullScanFromAColdNeighbourTable)
{
    if (auto reason = test::LanBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << "LAN bench skipped: " << *reason;
    test::LanBench bench;
    start_full_scan_bench(bench);
    // A neighbour at an address that is neither private nor link-local: listed, but never probed.
    const auto outside = bench.run(
        {"ip", "neigh", "replace", "100.64.0.5", "lladdr", "02:64:00:00:00:05", "dev", "eth0", "nud", "permanent"});
    ASSERT_EQ(outside.exit_code, 0) << outside.err;
    const std::string out = child_output(bench, "ProbeInBenchChild.FullScan", "");

    std::map<std::string, std::string> listed;
    std::vector<std::string> order;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("DEV ", 0) == 0) {
            std::istringstream row(line.substr(4));
            std::string kind, address, mac;
            std::getline(row, kind, '|');
            std::getline(row, address, '|');
            std::getline(row, mac, '|');
            listed[address] = mac;
        }
        if (line.rfind("ORDER", 0) == 0) {
            std::istringstream row(line.substr(5));
            std::string address;
            while (row >> address)
                order.push_back(address);
        }
    }
    const auto probes = read_probes(out);
    // Every device the sweep woke is in the list read after it and was probed, the router included.
    EXPECT_EQ(probes.size(), 26u) << out;
    EXPECT_EQ(order.size(), 27u) << out;
    EXPECT_EQ(listed["100.64.0.5"], "02:64:00:00:00:05") << out;
    EXPECT_EQ(probes.count("100.64.0.5"), 0u) << "only private and link-local addresses are probed";
    for (const auto& member : full_scan_members()) {
        if (member.name == "host")
            continue;
        SCOPED_TRACE(member.name);
        EXPECT_EQ(listed[member.address], member.mac) << out;
        EXPECT_EQ(probes.count(member.address), 1u);
    }
    EXPECT_EQ(listed["10.77.0.10"], "02:77:00:00:00:10") << "this computer";

    struct Expected {
        const char* what;
        int device;
        std::string name;
        std::string kind;
        int web_port;
    };
    const Expected expected[] = {
        {"own multicast-DNS name and a switch page", 0, "d0-mdns", "switch", 80},
        {"the router's reverse lookup when the device says nothing", 1, "host-101", "switch", 8080},
        {"NetBIOS name of a printer", 2, "D2", "printer", 631},
        {"a plain page that names no kind", 3, "host-103", "-", 80},
        {"ports closed: only the router's name", 4, "host-104", "-", 0},
        {"answers only the neighbour lookup", 22, "host-122", "-", 0},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.what);
        const auto& probe = probes.at("10.77.0." + std::to_string(100 + e.device));
        EXPECT_EQ(probe.name, e.name);
        EXPECT_EQ(probe.kind, e.kind);
        EXPECT_EQ(probe.web_port, e.web_port);
    }
}

// A measurement, not a check: run by tests/bench/scan_benchmark.sh. The same cold scan as above; then, each from a
// cold neighbour table again, the program itself started until every device is in its history (with a resolver that
// never answers, so its public-address check waits its full time), nmap's host discovery, nmap's scan of the probed
// ports alone and with its NetBIOS and page-title scripts, and arp-scan, each when installed. Every peer targets the
// bench's own /24 only.
TEST(ProbeInBench, DISABLED_FullScanTiming)
{
    if (auto reason = test::LanBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << "LAN bench skipped: " << *reason;
    test::LanBench bench;
    start_full_scan_bench(bench);
    const std::string out = child_output(bench, "ProbeInBenchChild.FullScan", "");
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("SCAN ", 0) == 0 || line.rfind("PHASE ", 0) == 0 || line.rfind("PROBE ", 0) == 0
            || line.rfind("ORDER", 0) == 0)
            std::cout << line << '\n';
    const auto cool = [&bench] {
        const auto flushed = bench.run({"ip", "-4", "neigh", "flush", "all"});
        EXPECT_EQ(flushed.exit_code, 0) << flushed.err;
    };

    {
        cool();
        const auto silent = test::LanBench::busy_network_silent_addresses().front();
        std::ofstream resolv("/etc/netns/zlan-" + bench.id() + "-host/resolv.conf", std::ios::trunc);
        resolv << "nameserver " << silent << '\n';
        resolv.close();
        QTemporaryDir work;
        std::string keys;
        for (const auto& member : full_scan_members())
            if (member.name != "host")
                keys += (keys.empty() ? "" : ",") + member.mac;
        const auto run = bench.run({"sh",
                                       ZORVIK_BENCH_DIR "/start/history_watch.sh",
                                       test::program_path(),
                                       work.path().toStdString(),
                                       "30",
                                       keys,
                                       "--background"},
            60000);
        const auto values = test::key_values(run.out);
        if (run.exit_code == 0 && values.count("found") && values.at("found") == "1")
            std::cout << "PROGRAM " << values.at("elapsed_ms") << '\n';
        else
            std::cout << "PROGRAM unavailable\n" << run.out << run.err;
    }

    const std::string ports = "80,8080,631,443,8443,9100,515";
    const std::vector<std::pair<std::string, std::vector<std::string>>> peers = {
        {"NMAP_SN", {"nmap", "-n", "-sn", "10.77.0.0/24"}},
        {"NMAP_T4", {"nmap", "-n", "-T4", "-p", ports, "10.77.0.0/24"}},
        {"NMAP_PORTS", {"nmap", "-n", "-p", ports, "--script", "nbstat,http-title", "10.77.0.0/24"}},
        {"ARP_SCAN", {"arp-scan", "-q", "-I", "eth0", "10.77.0.0/24"}},
    };
    for (const auto& [label, command] : peers) {
        cool();
        const auto start = Clock::now();
        const auto peer = bench.run(command, 600000);
        if (peer.finished && peer.exit_code == 0)
            std::cout << label << ' ' << ms_since(start) << '\n' << peer.out;
        else
            std::cout << label << " unavailable\n";
    }
}

} // namespace
