#include "core/network/vendor.h"
#include "core/store/network_config.h"
#include "lib/app/app_state.h"
#include "lib/app/application.h"
#include "lib/main_window/main_window.h"
#include "support/bench_skip.h"
#include "support/lan_bench.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <netinet/in.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <variant>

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
            with socket.create_connection((address, int(port)), timeout=30) as s:
                s.sendall(b"GET / HTTP/1.0\r\nHost: bench\r\n\r\n")
                data = b""
                while chunk := s.recv(4096):
                    data += chunk
            print(target, data.decode().rsplit("\n", 2)[-2])
        else:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
                s.settimeout(30)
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
            SKIP_OR_FAIL_BENCH() << "LAN bench skipped: " << *reason;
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

// Set only for the copy of this program that runs inside the bench's host namespace, with the namespace of the
// device that joins later and the data folder of the program's run.
constexpr const char* add_child_variable = "ZORVIK_ADD_DEVICE_CHILD";
constexpr const char* newcomer_variable = "ZORVIK_ADD_DEVICE_NEWCOMER";
constexpr const char* folder_variable = "ZORVIK_ADD_DEVICE_FOLDER";
constexpr const char* bench_router_mac = "00:1b:63:77:00:01";
constexpr const char* newcomer_mac = "00:1b:a9:00:00:31";

QQuickItem* item_in(QQuickItem* from, const QString& name)
{
    if (from->objectName() == name)
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = item_in(child, name))
            return found;
    return nullptr;
}

QQuickItem* window_item(lib::MainWindow& window, const QString& name)
{
    return item_in(window.window()->contentItem(), name);
}

QString text_in(QQuickItem* from, const char* name)
{
    QQuickItem* found = item_in(from, QString::fromLatin1(name));
    return found ? found->property("text").toString() : QStringLiteral("<missing>");
}

void click_in(lib::MainWindow& window, QQuickItem* target)
{
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(window.window(),
        Qt::LeftButton,
        Qt::NoModifier,
        target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    QCoreApplication::processEvents();
}

// Runs inside the bench's host namespace: the program in the real mode, the Add a Device page driven as a user
// does, a device whose link comes up after the kind was chosen, and what the find-it step then lists.
TEST(AddDeviceInBenchChild, NewDeviceListedAndTrusted)
{
    if (!std::getenv(add_child_variable))
        GTEST_SKIP() << "runs only inside the LAN bench, started by AddDeviceInBench";
    const std::string newcomer = std::getenv(newcomer_variable) ? std::getenv(newcomer_variable) : "";
    // Only the bench's own namespace is ever changed.
    ASSERT_TRUE(std::regex_match(newcomer, std::regex("zlan-[0-9a-f]{8}-newdev"))) << newcomer;
    const std::filesystem::path folder = std::getenv(folder_variable) ? std::getenv(folder_variable) : "";
    ASSERT_FALSE(folder.empty());

    // The device already there is in the neighbour table when the program starts.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    ASSERT_EQ(::inet_pton(AF_INET, "10.77.0.21", &to.sin_addr), 1);
    (void)::sendto(fd, "x", 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(fd);
    ASSERT_TRUE(test::wait_for_neighbour_state("10.77.0.21", {"REACHABLE", "STALE", "DELAY", "PROBE"}))
        << "the device already there was never resolved";

    QString error;
    auto window = lib::MainWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    window->window()->resize(1000, 800);
    lib::StartOptions options;
    options.real_network = true;
    options.link_enabled = false;
    options.data_folder = folder;
    options.config_path = folder / "network.json";
    auto started = lib::start_application(*window, options);
    ASSERT_TRUE(started.value) << started.error;
    const std::shared_ptr<lib::AppState> app = *started.value;
    window->invoke_dialog_closed(); // no admin password: the first start's offer is declined
    // The start's own scan (its one-shot timer starts it) ends before the kind is chosen, so the search below is a
    // new one.
    QTimer* first_scan = nullptr;
    for (const auto& timer : app->timers)
        if (timer->objectName() == QLatin1String("first_scan_timer"))
            first_scan = timer.get();
    ASSERT_NE(first_scan, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !first_scan->isActive() && !window->scanning();
        },
        test::hang_limit_ms));

    QMetaObject::invokeMethod(window->window(), "navigate_to", Q_ARG(QVariant, QVariant(0)));
    QCoreApplication::processEvents();
    QQuickItem* tasks = window_item(*window, QStringLiteral("tasks_page"));
    ASSERT_NE(tasks, nullptr);
    QMetaObject::invokeMethod(tasks, "open_task_page_with_start", Q_ARG(QString, QStringLiteral("Add a Device")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return tasks->property("frame_reveal").toDouble() == 1;
        },
        test::hang_limit_ms));
    click_in(*window, window_item(*window, QStringLiteral("kind_tile_1")));
    ASSERT_EQ(window->add_step(), 1);

    const auto up = test::run_program(QStandardPaths::findExecutable(QStringLiteral("ip")).toStdString(),
        {"netns", "exec", newcomer, "ip", "link", "set", "eth0", "up"});
    ASSERT_EQ(up.exit_code, 0) << up.err;
    click_in(*window, window_item(*window, QStringLiteral("next_button")));
    ASSERT_EQ(window->add_step(), 2);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window->scanning();
        },
        test::hang_limit_ms));
    QCoreApplication::processEvents();

    for (int i = 0;; ++i) {
        QQuickItem* row = window_item(*window, QStringLiteral("new_device_row_%1").arg(i));
        if (!row)
            break;
        std::cout << "ROW " << text_in(row, "new_device_name").toStdString() << '|'
                  << text_in(row, "new_device_detail").toStdString() << '\n';
    }
    QQuickItem* first = window_item(*window, QStringLiteral("new_device_row_0"));
    ASSERT_NE(first, nullptr);
    QQuickItem* trust = item_in(first, QStringLiteral("new_device_trust"));
    ASSERT_NE(trust, nullptr);
    std::cout.flush();
    click_in(*window, trust);
    // Marking the device trusted lists the rows again, so the row and its button are new ones.
    QQuickItem* listed = window_item(*window, QStringLiteral("new_device_row_0"));
    ASSERT_NE(listed, nullptr);
    QQuickItem* marked = item_in(listed, QStringLiteral("new_device_trust"));
    ASSERT_NE(marked, nullptr);
    std::cout << "TRUST " << marked->property("text").toString().toStdString() << '\n';
    std::cout.flush();
}

TEST_F(LanBenchTest, AddDeviceFindsTheNewDeviceByItsMakerAndTrustsIt)
{
    test::LanBench bench;
    std::string error;
    ASSERT_TRUE(bench.start(
        {{"d1", "10.77.0.21", "00:1b:63:00:00:21", {"http:80"}}, {"newdev", "10.77.0.31", newcomer_mac, {}}},
        &error))
        << error;
    // The new device is off the network until the kind has been chosen.
    const auto down = bench.run_in("newdev", {"ip", "link", "set", "eth0", "down"});
    ASSERT_EQ(down.exit_code, 0) << down.err;
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());

    qputenv(add_child_variable, "1");
    qputenv(newcomer_variable, QByteArray::fromStdString("zlan-" + bench.id() + "-newdev"));
    qputenv(folder_variable, work.path().toUtf8());
    const auto child =
        bench.run({QCoreApplication::applicationFilePath().toStdString(), "--gtest_filter=AddDeviceInBenchChild.*"},
            5 * test::hang_limit_ms);
    qunsetenv(add_child_variable);
    qunsetenv(newcomer_variable);
    qunsetenv(folder_variable);
    ASSERT_EQ(child.exit_code, 0) << child.out << child.err;

    std::vector<std::string> rows;
    std::string trust;
    std::istringstream lines(child.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("ROW ", 0) == 0)
            rows.push_back(line.substr(4));
        else if (line.rfind("TRUST ", 0) == 0)
            trust = line.substr(6);
    }
    const auto maker = core::mac_vendor_name(newcomer_mac);
    ASSERT_TRUE(maker && !maker->empty()) << "the registry knows the bench's prefix";
    ASSERT_EQ(rows.size(), 1U) << child.out;
    EXPECT_EQ(rows.front(), *maker + "|10.77.0.31   ·   " + *maker) << child.out;
    EXPECT_EQ(trust, "Trusted") << child.out;

    const auto loaded = core::load_config_file(std::filesystem::path(work.path().toStdString()) / "network.json");
    const auto* config = std::get_if<core::Config>(&loaded);
    ASSERT_NE(config, nullptr);
    const auto network = config->networks.find(bench_router_mac);
    ASSERT_NE(network, config->networks.end());
    const auto record = network->second.devices.find(newcomer_mac);
    ASSERT_NE(record, network->second.devices.end());
    EXPECT_TRUE(record->second.trusted);
}

} // namespace
