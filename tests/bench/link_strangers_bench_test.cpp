// A Link host, three honest computers and a stranger with three addresses, each in a network namespace of its own on
// one bridge. The stranger holds nine connections that finish the secure handshake, ask to join, read the answer and
// stay silent, and connects again whenever one is cut. Meanwhile each honest computer, a copy of the program, looks
// for Links to join, asks to join the host's, and becomes a member once the host's admin approves.

#include "bench/link_driver/driver_process.h"
#include "support/bench_skip.h"
#include "support/program_run.h"
#include "support/wait_limits.h"

#include <QElapsedTimer>
#include <QStandardPaths>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using Driver = linkbench::DriverProcess;

const std::string host_address = "10.79.0.1";
const std::vector<std::string> honest_addresses{"10.79.0.2", "10.79.0.3", "10.79.0.4"};
const std::vector<std::string> stranger_addresses{"10.79.0.11", "10.79.0.12", "10.79.0.13"};

std::string ip_path()
{
    static const std::string path = QStandardPaths::findExecutable(QStringLiteral("ip")).toStdString();
    return path;
}

test::ProgramResult ip(const std::vector<std::string>& arguments)
{
    return test::run_program(ip_path(), arguments, QProcessEnvironment::systemEnvironment(), test::hang_limit_ms);
}

std::string random_id()
{
    std::random_device device;
    std::ostringstream out;
    out << std::hex << (device() & 0xffffffu);
    return out.str();
}

/// The host's namespace holds a bridge on 10.79.0.0/24; every other namespace has a veth pair into it. Removed at
/// the end.
struct BridgedNamespaces {
    std::string id = random_id();
    std::vector<std::string> members{"host", "b", "c", "d", "s"};
    bool up = false;

    std::string name(const std::string& member) const
    {
        return "zls-" + id + "-" + member;
    }

    std::optional<std::string> start()
    {
        const std::string hub = name("host");
        std::vector<std::vector<std::string>> steps;
        for (const std::string& member : members)
            steps.push_back({"netns", "add", name(member)});
        steps.push_back({"-n", hub, "link", "add", "br0", "type", "bridge"});
        steps.push_back({"-n", hub, "addr", "add", host_address + "/24", "dev", "br0"});
        steps.push_back({"-n", hub, "link", "set", "br0", "up"});
        for (std::size_t i = 1; i < members.size(); ++i) {
            const std::string ns = name(members[i]);
            const std::string outside = "zh" + members[i] + id;
            steps.push_back(
                {"link", "add", outside, "netns", hub, "type", "veth", "peer", "name", "eth0", "netns", ns});
            steps.push_back({"-n", hub, "link", "set", outside, "master", "br0"});
            steps.push_back({"-n", hub, "link", "set", outside, "up"});
            steps.push_back({"-n", ns, "link", "set", "lo", "up"});
            steps.push_back({"-n", ns, "link", "set", "eth0", "up"});
        }
        for (std::size_t i = 0; i < honest_addresses.size(); ++i)
            steps.push_back({"-n", name(members[i + 1]), "addr", "add", honest_addresses[i] + "/24", "dev", "eth0"});
        for (const std::string& address : stranger_addresses)
            steps.push_back({"-n", name("s"), "addr", "add", address + "/24", "dev", "eth0"});
        steps.push_back({"-n", hub, "link", "set", "lo", "up"});
        up = true;
        for (const auto& step : steps) {
            const auto result = ip(step);
            if (!result.finished || result.exit_code != 0) {
                std::string text = "ip";
                for (const auto& word : step)
                    text += " " + word;
                return text + ": " + result.err;
            }
        }
        return std::nullopt;
    }

    ~BridgedNamespaces()
    {
        if (!up)
            return;
        for (const std::string& member : members)
            (void)ip({"netns", "del", name(member)});
    }
};

struct StrangersFolder {
    std::filesystem::path path;
    StrangersFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "zorvik-strangers-XXXXXX").string();
        path = ::mkdtemp(name.data()) ? std::filesystem::path(name) : std::filesystem::path();
    }
    ~StrangersFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

/// What one honest computer saw.
struct HonestOutcome {
    std::vector<std::chrono::milliseconds> searches;
    int searches_answered = 0;
    bool asked = false;
    bool member = false;
};

// Asks the copy's Link page to look again; the time it took when the host's Link is listed.
std::optional<std::chrono::milliseconds> search(Driver& computer, std::chrono::milliseconds& took)
{
    const auto start = std::chrono::steady_clock::now();
    const auto rows = computer.ask("joinable");
    took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (rows.size() == 1 && rows[0].rfind("row ", 0) == 0
        && rows[0].find(" " + host_address + " Home") != std::string::npos)
        return took;
    return std::nullopt;
}

} // namespace

TEST(LinkStrangersBench, SilentStrangersFromThreeAddressesLeaveRoomForThreeHonestJoins)
{
    if (!test::can_make_network_namespace() || ip_path().empty())
        SKIP_OR_FAIL_BENCH() << "Link bench skipped: needs root, ip and network namespaces";
    constexpr int runs = 3;
    constexpr int searches_each = 3;
    for (int run = 1; run <= runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        BridgedNamespaces spaces;
        if (const auto failed = spaces.start())
            SKIP_OR_FAIL_BENCH() << "Link bench skipped: cannot make the namespaces: " << *failed;
        StrangersFolder temp;
        ASSERT_FALSE(temp.path.empty());
        for (const char* side : {"host", "b", "c", "d"}) {
            std::filesystem::create_directories(temp.path / side);
            std::filesystem::permissions(temp.path / side, std::filesystem::perms::owner_all);
        }

        Driver host(spaces.name("host"), (temp.path / "host").string(), "Alpha");
        ASSERT_EQ(host.answer(), std::vector<std::string>{"ready"});
        ASSERT_EQ(host.one("see aa:bb:cc:00:00:01 " + honest_addresses[0] + " aa:bb:cc:00:00:02"), "ok");
        (void)host.ask("make Home");
        ASSERT_EQ(host.one("password open-sesame"), "set");

        std::vector<std::unique_ptr<Driver>> honest;
        const char* names[] = {"Beta", "Gamma", "Delta"};
        const char* sides[] = {"b", "c", "d"};
        for (int i = 0; i < 3; ++i) {
            honest.push_back(
                std::make_unique<Driver>(spaces.name(sides[i]), (temp.path / sides[i]).string(), names[i]));
            ASSERT_EQ(honest.back()->answer(), std::vector<std::string>{"ready"});
            ASSERT_EQ(honest.back()->one("see aa:bb:cc:00:00:01 " + host_address + " aa:bb:cc:00:00:09"), "ok");
        }

        std::vector<std::string> stranger_arguments{"stranger", host_address + ":47321"};
        stranger_arguments.insert(stranger_arguments.end(), stranger_addresses.begin(), stranger_addresses.end());
        Driver strangers(spaces.name("s"), stranger_arguments);
        ASSERT_EQ(strangers.answer(), std::vector<std::string>{"ready"});
        // The strangers take every slot, and the first of them are cut and come back.
        const auto stranger_counts = [&strangers] {
            std::map<std::string, int> counts;
            std::istringstream words(strangers.one("stats"));
            std::string word;
            int value = 0;
            while (words >> word >> value)
                counts[word] = value;
            return counts;
        };
        const auto settled_by = std::chrono::steady_clock::now() + test::hang_limit;
        for (auto counts = stranger_counts(); counts["greeted"] < 9 || counts["cut"] < 1; counts = stranger_counts()) {
            ASSERT_LT(std::chrono::steady_clock::now(), settled_by) << "the strangers never took their slots";
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }

        std::vector<HonestOutcome> outcomes(3);
        for (int round = 0; round < searches_each; ++round) {
            for (int i = 0; i < 3; ++i) {
                std::chrono::milliseconds took{0};
                const bool listed = search(*honest[i], took).has_value();
                outcomes[i].searches.push_back(took);
                outcomes[i].searches_answered += listed ? 1 : 0;
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        for (int i = 0; i < 3; ++i) {
            const auto joined = honest[i]->ask("join 0 open-sesame");
            outcomes[i].asked = !joined.empty() && joined[0].rfind("message Asked to join Link: Home.", 0) == 0;
            EXPECT_TRUE(outcomes[i].asked) << names[i] << ": " << (joined.empty() ? std::string() : joined[0]);
        }
        // The host's admin approves each request from the Link page.
        const auto requests = host.ask("requests");
        for (std::size_t i = 0; i < requests.size(); ++i)
            (void)host.ask("approve 0");
        for (int i = 0; i < 3; ++i) {
            if (!outcomes[i].asked)
                continue;
            const std::string member = honest[i]->one("wait-member 90");
            outcomes[i].member = member.rfind("member ", 0) == 0;
        }
        const std::string stats = strangers.one("stats");

        std::ostringstream figures;
        int answered = 0, failed = 0, joins = 0;
        std::chrono::milliseconds slowest{0};
        for (int i = 0; i < 3; ++i) {
            answered += outcomes[i].searches_answered;
            failed += searches_each - outcomes[i].searches_answered;
            joins += outcomes[i].member ? 1 : 0;
            figures << ' ' << names[i] << " [";
            for (const auto took : outcomes[i].searches) {
                figures << ' ' << took.count();
                slowest = std::max(slowest, took);
            }
            figures << " ms]";
        }
        std::cout << "[ bench    ] run " << run << ": searches answered " << answered << ", failed " << failed
                  << ", slowest " << slowest.count() << " ms, joins " << joins << " of 3; strangers " << stats << ";"
                  << figures.str() << std::endl;
        RecordProperty("run_" + std::to_string(run) + "_answered", answered);
        RecordProperty("run_" + std::to_string(run) + "_slowest_ms", static_cast<int>(slowest.count()));

        EXPECT_EQ(failed, 0);
        // Well under the strangers' password limit of 5 s, at which a held slot would come free.
        EXPECT_LT(slowest, std::chrono::seconds(4)) << figures.str();
        EXPECT_EQ(joins, 3);
        EXPECT_EQ(requests.size(), 3u);
        // The strangers really did finish handshakes and greet, and were cut and came back.
        int greeted = 0, cut = 0;
        std::istringstream counts(stats);
        std::string word;
        int value = 0;
        while (counts >> word >> value) {
            if (word == "greeted")
                greeted = value;
            if (word == "cut")
                cut = value;
        }
        EXPECT_GE(greeted, 9) << stats;
        EXPECT_GE(cut, 1) << stats;
    }
}
