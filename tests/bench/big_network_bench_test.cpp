#include "core/devices/device_list.h"
#include "core/devices/scan.h"
#include "core/network/network_snapshot.h"
#include "core/store/config_save.h"
#include "support/bench_skip.h"
#include "support/lan_bench.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <netinet/in.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

// A large private network: the LAN bench widened to 10.77.0.0/22, with 500 answering devices at 10.77.1.1 and on,
// outside the /24 that the scan's sweep wakes around this computer. The sweep leaves some 250 neighbour entries that
// failed or are still incomplete, so the neighbour table holds far more than 512 entries.

namespace
{

// Set only for the copy of this program that runs inside the bench's host namespace.
constexpr const char* big_network_child_variable = "ZORVIK_BIG_NETWORK_CHILD";
constexpr int device_count = 500;
constexpr const char* big_router_mac = "00:1b:63:77:00:01";
constexpr const char* host_mac = "02:77:00:00:00:10";

std::string device_address(int k)
{
    const int n = 256 + 1 + k;
    return "10.77." + std::to_string(n / 256) + "." + std::to_string(n % 256);
}

std::string device_mac(int k)
{
    char text[18];
    std::snprintf(text, sizeof text, "00:1b:63:01:%02x:%02x", k / 256, k % 256);
    return text;
}

// One datagram to the discard port makes the kernel resolve the address: the device answers that look-up.
void touch(const std::string& address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    ASSERT_EQ(::inet_pton(AF_INET, address.c_str(), &to.sin_addr), 1);
    (void)::sendto(fd, "x", 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(fd);
}

// Runs inside the bench's host namespace: the devices answer first, then the scan's own sweep and snapshot run,
// and the device list they give is printed.
TEST(BigNetworkInBenchChild, PrintsTheDeviceListAfterTheSweep)
{
    if (!std::getenv(big_network_child_variable))
        GTEST_SKIP() << "runs only inside the LAN bench, started by BigNetworkInBench";
    // Every device answers its neighbour look-up before the scan; one whose look-up a busy machine lost is asked
    // again each second.
    std::vector<std::string> missing;
    for (int k = 0; k < device_count; ++k)
        missing.push_back(device_address(k));
    const auto end = std::chrono::steady_clock::now() + test::hang_limit;
    auto asked = std::chrono::steady_clock::time_point{};
    while (!missing.empty()) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << missing.size() << " devices never answered";
        if (std::chrono::steady_clock::now() - asked >= std::chrono::seconds(1)) {
            for (const auto& address : missing)
                touch(address);
            asked = std::chrono::steady_clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto resolved = test::resolved_neighbours();
        std::erase_if(missing, [&](const std::string& address) {
            return resolved.contains(address);
        });
    }

    core::ScanRangeSteps steps;
    steps.current = [] {
        return core::wait_for_network_snapshot();
    };
    steps.fresh = core::query_network_snapshot;
    steps.sweep = [](const std::vector<core::Ipv4Address>& targets) {
        // Only the bench's own subnet is ever a target.
        for (const auto& target : targets)
            ASSERT_EQ(core::ipv4_text(target).rfind("10.77.0.", 0), 0u);
        core::wake_sweep(targets);
    };
    steps.probe = [](const std::vector<core::Ipv4Address>&, std::optional<core::Ipv4Address>) {
        return core::ProbeMap{};
    };
    (void)core::local_scan_range_with(steps);

    const auto list = core::build_device_list();
    std::cout << "KEY " << core::network_key_of_entries(list.devices) << '\n';
    for (const auto& d : list.devices)
        std::cout << "DEV " << d.kind << '|' << d.address << '|' << d.mac << '\n';
    std::cout.flush();
}

/// Room in the kernel's neighbour table, which all namespaces share: with its default thresholds its collector
/// would start dropping the bench's entries past 512 on its own. Raised for the test, put back afterwards.
class NeighbourTableRoom
{
public:
    NeighbourTableRoom()
    {
        const std::vector<std::pair<std::string, std::string>> wanted = {{"gc_thresh3", "8192"},
            {"gc_thresh2", "4096"},
            {"gc_thresh1", "2048"}};
        for (const auto& [name, value] : wanted) {
            const std::string path = "/proc/sys/net/ipv4/neigh/default/" + name;
            std::string old;
            if (!(std::ifstream(path) >> old))
                return;
            if (std::stol(old) >= std::stol(value))
                continue;
            if (!(std::ofstream(path) << value))
                return;
            m_changed.emplace_back(path, old);
        }
        m_ready = true;
    }
    ~NeighbourTableRoom()
    {
        // Back in the opposite order, so that the thresholds stay ordered at every step.
        for (auto it = m_changed.rbegin(); it != m_changed.rend(); ++it)
            std::ofstream(it->first) << it->second;
    }
    NeighbourTableRoom(const NeighbourTableRoom&) = delete;
    NeighbourTableRoom& operator=(const NeighbourTableRoom&) = delete;

    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }

private:
    std::vector<std::pair<std::string, std::string>> m_changed;
    bool m_ready = false;
};

TEST(BigNetworkInBench, FiveHundredDevicesKeepTheirRecordsAndTheRouterIsFound)
{
    if (auto reason = test::LanBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << "LAN bench skipped: " << *reason;
    const NeighbourTableRoom room;
    ASSERT_TRUE(room.ready()) << "the neighbour table's thresholds could not be raised";
    test::LanBench bench;
    std::string error;
    ASSERT_TRUE(bench.start({{"router", "10.77.0.1", big_router_mac, {}},
                                {"host", "10.77.0.10", host_mac, {}},
                                {"crowd", "10.77.0.2", "02:77:00:00:00:02", {}}},
        &error))
        << error;

    // The /24 becomes a /22 for the router and this computer.
    const std::vector<std::pair<std::string, std::vector<std::string>>> widen = {
        {"router", {"ip", "addr", "add", "10.77.0.1/22", "dev", "br0"}},
        {"router", {"ip", "addr", "del", "10.77.0.1/24", "dev", "br0"}},
        {"host", {"ip", "addr", "add", "10.77.0.10/22", "dev", "eth0"}},
        {"host", {"ip", "addr", "del", "10.77.0.10/24", "dev", "eth0"}},
        {"host", {"ip", "route", "replace", "default", "via", "10.77.0.1"}},
        // The crowd's own port carries no address; each device answers only for its own (arp_ignore).
        {"crowd", {"ip", "addr", "flush", "dev", "eth0"}},
        {"crowd", {"sysctl", "-q", "-w", "net.ipv4.conf.all.arp_ignore=1"}},
        {"crowd", {"sysctl", "-q", "-w", "net.ipv4.conf.all.arp_announce=2"}},
    };
    for (const auto& [member, command] : widen) {
        const auto run = bench.run_in(member, command);
        ASSERT_EQ(run.exit_code, 0) << member << ": " << run.err;
    }

    // 500 devices, each a link of its own with a fixed MAC, in the crowd's namespace.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const std::string batch = work.filePath(QStringLiteral("devices.batch")).toStdString();
    {
        std::ofstream lines(batch);
        for (int k = 0; k < device_count; ++k) {
            const std::string link = "m" + std::to_string(k);
            lines << "link add " << link << " link eth0 address " << device_mac(k) << " type macvlan mode bridge\n"
                  << "addr add " << device_address(k) << "/22 dev " << link << '\n'
                  << "link set " << link << " up\n"
                  << "neigh replace 10.77.0.10 lladdr " << host_mac << " dev " << link << " nud permanent\n";
        }
        ASSERT_TRUE(lines.good());
    }
    const auto made = bench.run_in("crowd", {"ip", "-batch", batch}, 3 * test::hang_limit_ms);
    ASSERT_EQ(made.exit_code, 0) << made.err;

    qputenv(big_network_child_variable, "1");
    const auto child = bench.run({QCoreApplication::applicationFilePath().toStdString(),
                                     "--gtest_filter=BigNetworkInBenchChild.PrintsTheDeviceListAfterTheSweep"},
        5 * test::hang_limit_ms);
    qunsetenv(big_network_child_variable);
    ASSERT_EQ(child.exit_code, 0) << child.out << child.err;

    // What the kernel's table held, for the record: far more than 512 entries, many of them unusable.
    const auto table = bench.run({"ip", "-4", "neigh", "show"});
    std::size_t entries = 0;
    std::size_t unresolved = 0;
    std::istringstream rows(table.out);
    for (std::string row; std::getline(rows, row);) {
        ++entries;
        unresolved += row.find("lladdr") == std::string::npos ? 1 : 0;
    }
    std::cout << "neighbour table: " << entries << " entries, " << unresolved << " without a hardware address\n";

    std::string key;
    std::map<std::string, std::string> listed; // MAC -> address
    std::string router_seen;
    std::istringstream lines(child.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("KEY ", 0) == 0)
            key = line.substr(4);
        if (line.rfind("DEV ", 0) != 0)
            continue;
        std::vector<std::string> fields;
        std::istringstream row(line.substr(4));
        for (std::string field; std::getline(row, field, '|');)
            fields.push_back(field);
        fields.resize(3);
        if (fields[0] == "router")
            router_seen = fields[2];
        else if (fields[0] == "device")
            listed[fields[2]] = fields[1];
    }
    EXPECT_EQ(router_seen, big_router_mac) << "the router with its hardware address";
    EXPECT_EQ(key, big_router_mac) << "the records stay those of the network the router names";

    // Records are kept by the network's key and the device's hardware address: each one is found again.
    int found = 0;
    for (int k = 0; k < device_count; ++k) {
        const auto device = listed.find(device_mac(k));
        if (device != listed.end() && device->second == device_address(k))
            ++found;
    }
    EXPECT_EQ(found, device_count) << listed.size() << " devices listed";
    EXPECT_EQ(listed.size(), static_cast<std::size_t>(device_count)) << "nothing else";
}

} // namespace
