#include "support/lan_bench.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace
{

// Talks to every responder named on its command line (kind:address:port) and prints one line per answer.
constexpr const char* probe_script = R"(
import socket, sys
for target in sys.argv[1:]:
    kind, address, port = target.split(":")
    try:
        if kind == "http":
            with socket.create_connection((address, int(port)), timeout=3) as s:
                s.sendall(b"GET / HTTP/1.0\r\nHost: bench\r\n\r\n")
                data = b""
                while chunk := s.recv(4096):
                    data += chunk
            print(target, data.decode().rsplit("\n", 2)[-2])
        else:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
                s.settimeout(3)
                s.sendto(b"ping", (address, int(port)))
                print(target, s.recvfrom(2048)[0].decode())
    except OSError as error:
        print(target, "failed:", error)
)";

QJsonArray json_array(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).array();
}

std::string python()
{
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFileInfo(debian).isExecutable() ? debian.toStdString()
                                            : QStandardPaths::findExecutable(QStringLiteral("python3")).toStdString();
}

class LanBenchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (auto reason = test::LanBench::unavailable_reason())
            GTEST_SKIP() << "LAN bench skipped: " << *reason;
    }
};

TEST_F(LanBenchTest, DevicesAnswerAndTheHostSeesTheirFixedMacs)
{
    const auto members = test::LanBench::default_members();
    ASSERT_GE(members.size(), 4u);
    test::LanBench bench;
    std::string error;
    ASSERT_TRUE(bench.start({}, &error)) << error;

    std::vector<std::string> probe{python(), "-c", probe_script};
    std::map<std::string, std::string> mac_of; // address -> MAC of the members that answer
    bool locally_administered = false;
    for (const auto& member : members) {
        if (member.name == "host" || member.services.empty())
            continue;
        mac_of[member.address] = member.mac;
        locally_administered |= (std::stoi(member.mac.substr(0, 2), nullptr, 16) & 0x02) != 0;
        for (const auto& service : member.services) {
            const auto colon = service.find(':');
            probe.push_back(service.substr(0, colon) + ":" + member.address + service.substr(colon));
        }
    }
    ASSERT_TRUE(locally_administered) << "the bench should carry a locally administered MAC";

    const auto answered = bench.run(probe);
    ASSERT_EQ(answered.exit_code, 0) << answered.err;
    for (std::size_t i = 3; i < probe.size(); ++i) {
        SCOPED_TRACE(probe[i]);
        EXPECT_NE(answered.out.find(probe[i] + " zorvik-lan "), std::string::npos) << answered.out;
    }

    // Having talked to them, the host knows each device by its fixed MAC.
    const auto neigh = bench.run({"ip", "-j", "-4", "neigh"});
    ASSERT_EQ(neigh.exit_code, 0) << neigh.err;
    std::map<std::string, std::string> seen;
    for (const auto& entry : json_array(neigh.out)) {
        const QJsonObject object = entry.toObject();
        seen[object.value(QStringLiteral("dst")).toString().toStdString()] =
            object.value(QStringLiteral("lladdr")).toString().toStdString();
    }
    for (const auto& [address, mac] : mac_of) {
        SCOPED_TRACE(address);
        ASSERT_EQ(seen.count(address), 1u) << neigh.out;
        EXPECT_EQ(seen.at(address), mac);
    }

    const auto route = bench.run({"ip", "-j", "-4", "route"});
    ASSERT_EQ(route.exit_code, 0) << route.err;
    bool default_via_router = false;
    for (const auto& entry : json_array(route.out)) {
        const QJsonObject object = entry.toObject();
        if (object.value(QStringLiteral("dst")).toString() == QLatin1String("default"))
            default_via_router = object.value(QStringLiteral("gateway")).toString() == QLatin1String("10.77.0.1");
    }
    EXPECT_TRUE(default_via_router) << route.out;

    // The host's own address and MAC are fixed too.
    const auto link = bench.run({"ip", "-j", "-4", "addr", "show", "dev", "eth0"});
    EXPECT_NE(link.out.find("\"local\":\"10.77.0.10\""), std::string::npos) << link.out;
}

TEST_F(LanBenchTest, RouterHasNoWayOut)
{
    test::LanBench bench;
    std::string error;
    ASSERT_TRUE(bench.start({{"d1", "10.77.0.21", "00:1b:63:00:00:21", {}}}, &error)) << error;
    const auto links = bench.run_in("router", {"ip", "-j", "link"});
    ASSERT_EQ(links.exit_code, 0) << links.err;
    for (const auto& entry : json_array(links.out)) {
        const QString name = entry.toObject().value(QStringLiteral("ifname")).toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name == QLatin1String("lo") || name == QLatin1String("br0") || name.startsWith(QLatin1Char('p')));
    }
    const auto forwarding = bench.run_in("router", {"cat", "/proc/sys/net/ipv4/ip_forward"});
    EXPECT_EQ(forwarding.out, "0\n");
}

bool bench_namespaces_left(const std::string& id)
{
    const auto listed =
        test::run_program(QStandardPaths::findExecutable(QStringLiteral("ip")).toStdString(), {"netns", "list"});
    return listed.out.find("zlan-" + id + "-") != std::string::npos;
}

TEST_F(LanBenchTest, NothingStaysBehind)
{
    std::string id;
    {
        test::LanBench bench;
        std::string error;
        ASSERT_TRUE(bench.start({{"d1", "10.77.0.21", "00:1b:63:00:00:21", {"http:80"}}}, &error)) << error;
        id = bench.id();
        ASSERT_TRUE(bench_namespaces_left(id));
        // A command that fails does not keep the bench from going down.
        EXPECT_NE(bench.run({"false"}).exit_code, 0);
    }
    EXPECT_FALSE(bench_namespaces_left(id));

    // A start that fails halfway (a member twice) removes what it had made.
    test::LanBench broken;
    std::string error;
    const test::LanMember twice{"d1", "10.77.0.21", "00:1b:63:00:00:21", {}};
    EXPECT_FALSE(broken.start({twice, twice}, &error));
    std::smatch match;
    ASSERT_TRUE(std::regex_search(error, match, std::regex("making bench ([0-9a-f]{8})"))) << error;
    EXPECT_FALSE(bench_namespaces_left(match[1].str())) << error;

    // Hostile member fields are refused before anything is made.
    const std::vector<test::LanMember> refused = {
        {"../x", "10.77.0.30", "00:1b:63:00:00:30", {}},
        {"d4", "192.168.1.1", "00:1b:63:00:00:30", {}},
        {"d4", "10.77.0.30", "00:1b:63:00:00", {}},
        {"d4", "10.77.0.30", "00:1b:63:00:00:30", {"tcp:22;reboot"}},
    };
    for (const auto& member : refused) {
        SCOPED_TRACE(member.name + " " + member.address);
        std::string refusal;
        EXPECT_FALSE(broken.start({member}, &refusal));
        EXPECT_EQ(refusal.find("making bench"), std::string::npos) << refusal;
    }
}

} // namespace
