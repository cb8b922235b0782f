#include "core/devices/device_list.h"
#include "core/network/network_snapshot.h"
#include "support/bench_skip.h"
#include "support/lan_bench.h"
#include "support/wait_limits.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <cstdlib>
#include <map>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// Set only for the copy of this program that runs inside the bench's host namespace.
constexpr const char* discovery_child_variable = "ZORVIK_DISCOVERY_CHILD";
constexpr const char* targets_variable = "ZORVIK_DISCOVERY_TARGETS";
// An address of the bench's subnet that nobody answers.
constexpr const char* silent_address = "10.77.0.99";

// One datagram to the discard port makes the kernel resolve the address, which fills the neighbour table.
void touch_address(const std::string& address)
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

// Runs inside the bench's host namespace: fills the neighbour table, then prints the device list line by line.
TEST(DiscoveryInBenchChild, PrintsTheDeviceList)
{
    if (!std::getenv(discovery_child_variable))
        GTEST_SKIP() << "runs only inside the LAN bench, started by DiscoveryInBench";
    std::istringstream targets(std::getenv(targets_variable) ? std::getenv(targets_variable) : "");
    std::string target;
    std::vector<std::string> answering;
    while (std::getline(targets, target, ',')) {
        // Only the bench's own subnet is ever a target.
        ASSERT_EQ(target.rfind("10.77.0.", 0), 0u) << target;
        touch_address(target);
        if (target != silent_address)
            answering.push_back(target);
    }
    for (const auto& address : answering)
        ASSERT_TRUE(test::wait_for_neighbour_state(address, {"REACHABLE", "STALE", "DELAY", "PROBE"}))
            << address << " never answered";
    // The kernel asks for the silent address for about three seconds before it gives up; asked again now, its entry
    // is still incomplete when the snapshot is taken.
    touch_address(silent_address);
    ASSERT_TRUE(test::wait_for_neighbour_state(silent_address, {"INCOMPLETE"}));

    const auto snapshot = core::query_network_snapshot();
    ASSERT_TRUE(snapshot);
    for (const auto& n : snapshot->neighbors)
        std::cout << "NEIGH " << core::ipv4_text(n.address) << ' ' << (n.state.empty() ? "-" : n.state) << '\n';
    const auto list = core::build_device_list();
    std::cout << "LABEL " << list.network_label << '\n';
    for (const auto& d : list.devices)
        std::cout << "DEV " << d.kind << '|' << d.name << '|' << d.address << '|' << d.mac << '|' << d.maker << '\n';
    std::cout.flush();
}

struct Device {
    std::string kind, name, address, mac, maker;
};

TEST(DiscoveryInBench, EveryDeviceWithAddressMacAndMaker)
{
    if (auto reason = test::LanBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << "LAN bench skipped: " << *reason;
    test::LanBench bench;
    std::string error;
    ASSERT_TRUE(bench.start({}, &error)) << error;
    const auto members = test::LanBench::default_members();

    // A neighbour the kernel gave up on, and one address nobody answers (left incomplete).
    const auto failed = bench.run({"ip", "neigh", "replace", "10.77.0.98", "dev", "eth0", "nud", "failed"});
    ASSERT_EQ(failed.exit_code, 0) << failed.err;
    std::string targets = silent_address;
    for (const auto& member : members)
        if (member.name != "host")
            targets += "," + member.address;

    qputenv(discovery_child_variable, "1");
    qputenv(targets_variable, QByteArray::fromStdString(targets));
    const auto child = bench.run({QCoreApplication::applicationFilePath().toStdString(),
                                     "--gtest_filter=DiscoveryInBenchChild.PrintsTheDeviceList"},
        3 * test::hang_limit_ms);
    qunsetenv(discovery_child_variable);
    qunsetenv(targets_variable);
    ASSERT_EQ(child.exit_code, 0) << child.out << child.err;

    std::vector<Device> devices;
    std::map<std::string, std::string> states;
    std::string label;
    std::istringstream lines(child.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("LABEL ", 0) == 0)
            label = line.substr(6);
        if (line.rfind("NEIGH ", 0) == 0) {
            std::istringstream fields(line.substr(6));
            std::string address, state;
            fields >> address >> state;
            states[address] = state;
        }
        if (line.rfind("DEV ", 0) != 0)
            continue;
        std::vector<std::string> fields;
        std::istringstream row(line.substr(4));
        std::string field;
        while (std::getline(row, field, '|'))
            fields.push_back(field);
        fields.resize(5);
        devices.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    EXPECT_EQ(label, "Primary Network") << child.out;
    ASSERT_GE(devices.size(), 3u) << child.out;

    EXPECT_EQ(devices[0].kind, "internet");
    EXPECT_EQ(devices[1].kind, "router");
    EXPECT_EQ(devices[1].address, "10.77.0.1") << "the router comes from the default route";
    EXPECT_EQ(devices[1].mac, "00:1b:63:77:00:01");
    EXPECT_EQ(devices[1].maker, "Apple");
    EXPECT_EQ(devices[2].kind, "this-pc");
    EXPECT_EQ(devices[2].address, "10.77.0.10");
    EXPECT_EQ(devices[2].mac, "02:77:00:00:00:10");

    const std::map<std::string, std::pair<std::string, std::string>> expected_makers = {
        {"00:1b:63:00:00:21", {"Apple", "Apple"}},
        {"b8:27:eb:00:00:22", {"Raspberry Pi", "Raspberry Pi"}},
        {"0a:77:00:00:00:23", {"Private address", "Private-address device"}},
    };
    int own_entries = 0;
    for (const auto& d : devices)
        own_entries += (d.address == "10.77.0.10" || d.mac == "02:77:00:00:00:10") ? 1 : 0;
    EXPECT_EQ(own_entries, 1) << "this computer is listed once";

    for (const auto& member : members) {
        if (member.name == "host" || member.name == "router")
            continue;
        SCOPED_TRACE(member.name);
        int found = 0;
        for (std::size_t i = 3; i < devices.size(); ++i) {
            const auto& d = devices[i];
            if (d.address != member.address)
                continue;
            ++found;
            EXPECT_EQ(d.kind, "device");
            EXPECT_EQ(d.mac, member.mac);
            const auto known = expected_makers.find(member.mac);
            if (known != expected_makers.end()) {
                EXPECT_EQ(d.maker, known->second.first);
                EXPECT_EQ(d.name, known->second.second);
            }
        }
        EXPECT_EQ(found, 1) << child.out;
    }
    EXPECT_EQ(devices.size(), 3u + members.size() - 2) << "only the members, nothing else";

    // The two unusable neighbours were in the table but are not devices.
    EXPECT_EQ(states["10.77.0.98"], "unreachable") << child.out;
    EXPECT_EQ(states[silent_address], "incomplete") << child.out;
    for (const auto& d : devices) {
        EXPECT_NE(d.address, "10.77.0.98");
        EXPECT_NE(d.address, "10.77.0.99");
    }
}

} // namespace
