// Two real Link computers in two network namespaces joined by a veth pair, each its own process with its own data
// folder, plus a third namespace on a public address that must be turned away unread.

#include "bench/link_driver/driver_process.h"
#include "support/bench_skip.h"
#include "support/program_run.h"
#include "support/wait_limits.h"

#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

const std::string address_a = "10.78.0.1";
const std::string address_b = "10.78.0.2";
const std::string public_side_a = "203.0.113.1";
const std::string public_c = "203.0.113.7";

std::string ip_tool_path()
{
    static const std::string path = QStandardPaths::findExecutable(QStringLiteral("ip")).toStdString();
    return path;
}

test::ProgramResult run_ip(const std::vector<std::string>& arguments)
{
    return test::run_program(ip_tool_path(), arguments, QProcessEnvironment::systemEnvironment(), test::hang_limit_ms);
}

std::string random_suffix()
{
    std::random_device device;
    std::ostringstream out;
    out << std::hex << (device() & 0xffffffu);
    return out.str();
}

/// Three namespaces (a, b, c) with a veth pair a-b on 10.78.0.0/24 and a-c on 203.0.113.0/24; removed at the end.
struct Namespaces {
    std::string id = random_suffix();
    bool up = false;

    std::string name(const std::string& member) const
    {
        return "zlink-" + id + "-" + member;
    }

    std::optional<std::string> start()
    {
        const std::string a = name("a"), b = name("b"), c = name("c");
        const std::string ab = "zla" + id, ba = "zlb" + id, ac = "zlc" + id, ca = "zld" + id;
        const std::vector<std::vector<std::string>> steps{
            {"netns", "add", a},
            {"netns", "add", b},
            {"netns", "add", c},
            {"link", "add", ab, "netns", a, "type", "veth", "peer", "name", ba, "netns", b},
            {"link", "add", ac, "netns", a, "type", "veth", "peer", "name", ca, "netns", c},
            {"-n", a, "addr", "add", address_a + "/24", "dev", ab},
            {"-n", b, "addr", "add", address_b + "/24", "dev", ba},
            {"-n", a, "addr", "add", public_side_a + "/24", "dev", ac},
            {"-n", c, "addr", "add", public_c + "/24", "dev", ca},
            {"-n", a, "link", "set", "lo", "up"},
            {"-n", b, "link", "set", "lo", "up"},
            {"-n", c, "link", "set", "lo", "up"},
            {"-n", a, "link", "set", ab, "up"},
            {"-n", a, "link", "set", ac, "up"},
            {"-n", b, "link", "set", ba, "up"},
            {"-n", c, "link", "set", ca, "up"},
            // The public computer reaches A's home address through A's public side; A forwards nothing.
            {"-n", c, "route", "add", "10.78.0.0/24", "via", public_side_a},
        };
        up = true;
        for (const auto& step : steps) {
            const auto result = run_ip(step);
            if (!result.finished || result.exit_code != 0) {
                std::string text = "ip";
                for (const auto& word : step)
                    text += " " + word;
                return text + ": " + result.err;
            }
        }
        return std::nullopt;
    }

    ~Namespaces()
    {
        if (!up)
            return;
        for (const char* member : {"a", "b", "c"})
            (void)run_ip({"netns", "del", name(member)});
    }
};

using InstanceDriver = linkbench::DriverProcess;

nlohmann::json read_json(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

bool lists_key(const nlohmann::json& peers, const std::string& key)
{
    if (!peers.is_object() || !peers.contains("peers") || !peers["peers"].is_array())
        return false;
    for (const auto& peer : peers["peers"])
        if (peer.is_object() && peer.value("public", std::string()) == key)
            return true;
    return false;
}

bool contains_line(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// Asks `driver` for its notices until they hold `line`. A server's notice is recorded on its own thread as the
/// exchange that caused it ends, which may be a moment after the other side has its answer.
bool notices_come_to_hold(InstanceDriver& driver, const std::string& line)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!contains_line(driver.ask("notices"), line)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

struct InstanceFolder {
    std::filesystem::path path;
    InstanceFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "zorvik-linkbench-XXXXXX").string();
        path = ::mkdtemp(name.data()) ? std::filesystem::path(name) : std::filesystem::path();
    }
    ~InstanceFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

TEST(LinkTwoInstances, JoinApproveRecordsRemovalAndPublicRefusal)
{
    if (!test::can_make_network_namespace() || ip_tool_path().empty())
        SKIP_OR_FAIL_BENCH() << "Link bench skipped: needs root, run_ip and network namespaces";
    Namespaces spaces;
    if (const auto failed = spaces.start())
        SKIP_OR_FAIL_BENCH() << "Link bench skipped: cannot make the namespaces: " << *failed;
    InstanceFolder temp;
    ASSERT_FALSE(temp.path.empty());

    InstanceDriver a(spaces.name("a"), (temp.path / "a").string(), "Alpha", address_a);
    InstanceDriver b(spaces.name("b"), (temp.path / "b").string(), "Beta", address_b);
    ASSERT_EQ(a.answer(), std::vector<std::string>{"ready"});
    ASSERT_EQ(b.answer(), std::vector<std::string>{"ready"});
    const std::string key_a = a.one("key");
    const std::string key_b = b.one("key");
    ASSERT_EQ(key_a.size(), 64u) << key_a;
    ASSERT_EQ(key_b.size(), 64u) << key_b;

    ASSERT_EQ(a.one("create Home open-sesame"), "ok");
    ASSERT_EQ(a.one("put-device aa:bb:cc:00:00:01 aa:bb:cc:00:00:02 Printer"), "ok");

    // B searches the address it was given and finds A's Link.
    EXPECT_EQ(b.ask("search " + address_a), std::vector<std::string>{"found " + address_a + " Alpha Home joinable"});

    // A wrong password is refused, and A counts it.
    const std::string wrong = b.one("join " + address_a + " guess");
    EXPECT_EQ(wrong.rfind("error ", 0), 0u) << wrong;
    EXPECT_EQ(b.one("status"), "none");
    EXPECT_TRUE(notices_come_to_hold(a, "notice A computer at " + address_b + " tried a wrong Link password."))
        << "A did not count the wrong password";

    // The right one is recorded as a request; A approves; B's status check joins.
    ASSERT_EQ(b.one("join " + address_a + " open-sesame"), "ok Alpha Home");
    EXPECT_EQ(b.one("status"), "waiting ");
    ASSERT_EQ(a.one("approve " + key_b), "ok Beta");
    ASSERT_EQ(b.one("status"), "approved Alpha");

    const std::string group_a = a.one("group");
    ASSERT_EQ(group_a.rfind("id ", 0), 0u) << group_a;
    EXPECT_EQ(b.one("group"), group_a);
    const auto group_json_a = read_json(temp.path / "a" / "group.json");
    const auto group_json_b = read_json(temp.path / "b" / "group.json");
    ASSERT_TRUE(group_json_a.is_object());
    ASSERT_TRUE(group_json_b.is_object());
    EXPECT_EQ(group_json_b["group"]["id"], group_json_a["group"]["id"]);
    EXPECT_EQ("id " + group_json_a["group"]["id"].get<std::string>(), group_a);
    EXPECT_TRUE(lists_key(read_json(temp.path / "a" / "peers.json"), key_b));
    EXPECT_TRUE(lists_key(read_json(temp.path / "b" / "peers.json"), key_a));
    EXPECT_EQ(b.one("device aa:bb:cc:00:00:01 aa:bb:cc:00:00:02"), "name Printer");

    // A device record edited on A reaches B by the records exchange.
    ASSERT_EQ(a.one("put-device aa:bb:cc:00:00:01 aa:bb:cc:00:00:03 Camera"), "ok");
    EXPECT_EQ(b.ask("link"), std::vector<std::string>{"linked Alpha"});
    EXPECT_EQ(b.one("device aa:bb:cc:00:00:01 aa:bb:cc:00:00:03"), "name Camera");

    // A third computer on a public address is turned away before anything is read.
    const auto poked = test::run_program(ip_tool_path(),
        {"netns", "exec", spaces.name("c"), ZORVIK_LINK_DRIVER, "poke", address_a + ":47321"},
        QProcessEnvironment::systemEnvironment(),
        15000);
    EXPECT_EQ(poked.out, "closed\n") << poked.err;
    // The same poke from B, a home address, is served (the server waits for the handshake).
    const auto poked_home = test::run_program(ip_tool_path(),
        {"netns", "exec", spaces.name("b"), ZORVIK_LINK_DRIVER, "poke", address_a + ":47321"},
        QProcessEnvironment::systemEnvironment(),
        15000);
    EXPECT_EQ(poked_home.out, "timeout\n") << poked_home.err;

    // A removes B; B learns it on its next link and leaves.
    ASSERT_EQ(a.one("remove " + key_b), "ok");
    EXPECT_TRUE(b.ask("link").empty());
    EXPECT_EQ(b.one("group"), "none");
    EXPECT_TRUE(notices_come_to_hold(b, "notice This computer was removed from Link: Home."));
    EXPECT_FALSE(lists_key(read_json(temp.path / "b" / "peers.json"), key_a));
}

namespace
{

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string file_text(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(LinkTwoInstances, TwoCopiesOfTheProgramJoinThroughTheirLinkPages)
{
    if (!test::can_make_network_namespace() || ip_tool_path().empty())
        SKIP_OR_FAIL_BENCH() << "Link bench skipped: needs root, run_ip and network namespaces";
    Namespaces spaces;
    if (const auto failed = spaces.start())
        SKIP_OR_FAIL_BENCH() << "Link bench skipped: cannot make the namespaces: " << *failed;
    InstanceFolder temp;
    ASSERT_FALSE(temp.path.empty());
    // Each copy's own data folder, home and runtime folder, private as the runtime folder must be.
    for (const char* side : {"a", "b"}) {
        std::filesystem::create_directories(temp.path / side);
        std::filesystem::permissions(temp.path / side, std::filesystem::perms::owner_all);
    }

    InstanceDriver a(spaces.name("a"), (temp.path / "a").string(), "Alpha");
    InstanceDriver b(spaces.name("b"), (temp.path / "b").string(), "Beta");
    ASSERT_EQ(a.answer(), std::vector<std::string>{"ready"});
    ASSERT_EQ(b.answer(), std::vector<std::string>{"ready"});
    // Each sees the other on its home network (the scan of a bare veth finds nothing more to show).
    ASSERT_EQ(a.one("see aa:bb:cc:00:00:01 " + address_b + " aa:bb:cc:00:00:02"), "ok");
    ASSERT_EQ(b.one("see aa:bb:cc:00:00:01 " + address_a + " aa:bb:cc:00:00:03"), "ok");

    // A makes the Link from its page; without a Link password the page opens the dialog for one.
    EXPECT_EQ(a.ask("make Home"),
        (std::vector<std::string>{
            "message The Link \"Home\" is made. Next, set a link password. Nobody can join until you do.",
            "dialog link-set"}));
    ASSERT_EQ(a.one("password open-sesame"), "set");

    // B lists A's Link and joins it with the password; the typed password is emptied once A has the request.
    const auto rows = b.ask("joinable");
    ASSERT_EQ(rows.size(), 1u) << (rows.empty() ? std::string() : rows[0]);
    // A computer's Link name carries its machine's tag after the name; only the name is compared.
    EXPECT_EQ(rows[0].rfind("row Alpha", 0), 0u) << rows[0];
    EXPECT_TRUE(ends_with(rows[0], " " + address_a + " Home")) << rows[0];
    const auto joined = b.ask("join 0 open-sesame");
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0].rfind("message Asked to join Link: Home. An admin on Alpha", 0), 0u) << joined[0];
    EXPECT_TRUE(ends_with(joined[0],
        " has to approve this computer. You can close this window: it joins by itself once they do."))
        << joined[0];
    EXPECT_EQ(joined[1], "password-left 0");

    // A sees the request row and approves it; B is a member after its next join-status poll.
    const auto requests = a.ask("requests");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("request Beta ", 0), 0u) << requests[0];
    const std::string approved = a.one("approve 0");
    EXPECT_EQ(approved.rfind("message Beta", 0), 0u) << approved;
    EXPECT_TRUE(ends_with(approved,
        " was approved. It joins the Link the next time it checks (within a minute), and the "
        "other computers learn about it as they update."))
        << approved;
    const std::string member = b.one("wait-member 45");
    ASSERT_EQ(member.rfind("member ", 0), 0u) << member;
    std::cout << "[ bench    ] approve to membership: " << member.substr(7) << " ms" << std::endl;
    EXPECT_EQ(b.one("group"), "group Home");

    // A device's friendly name edited on A reaches B's network.json once B updates.
    ASSERT_EQ(a.one("rename " + address_b + " Den-Camera"), "ok");
    const auto updated = b.ask("update");
    EXPECT_NE(file_text(temp.path / "b" / "Zorvik Network Manager" / "network.json").find("Den-Camera"),
        std::string::npos)
        << (updated.empty() ? std::string() : updated[0]);

    // A removes B; B learns it when it next links with A.
    const std::string listed = a.one("members");
    EXPECT_EQ(listed.rfind("member Beta", 0), 0u) << listed;
    EXPECT_TRUE(ends_with(listed, " in")) << listed;
    const std::string removed = a.one("remove 0");
    EXPECT_TRUE(ends_with(removed,
        " was removed from the Link. The other computers drop it the next time they update. It has to ask to join "
        "again."))
        << removed;
    (void)b.ask("update");
    EXPECT_EQ(b.one("group"), "group ");
}

namespace
{

/// A peers.json that already holds as many computers as a peer book may, none of which will ever answer.
std::string full_peer_book_json()
{
    nlohmann::json peers = nlohmann::json::array();
    for (int i = 0; i < 64; ++i) {
        const std::string digits = std::to_string(i);
        peers.push_back({{"name", "Gone-" + digits},
            {"public", std::string(64 - digits.size(), 'c') + digits},
            {"address", ""},
            {"added", 1},
            {"last_link", 0},
            {"kind", ""}});
    }
    return nlohmann::json{{"version", 1}, {"peers", peers}}.dump(2);
}

} // namespace

TEST(LinkTwoInstances, AnApprovalTheHostCannotTakeInWaitsUntilItMakesRoom)
{
    if (!test::can_make_network_namespace() || ip_tool_path().empty())
        SKIP_OR_FAIL_BENCH() << "Link bench skipped: needs root, run_ip and network namespaces";
    Namespaces spaces;
    if (const auto failed = spaces.start())
        SKIP_OR_FAIL_BENCH() << "Link bench skipped: cannot make the namespaces: " << *failed;
    InstanceFolder temp;
    ASSERT_FALSE(temp.path.empty());
    for (const char* side : {"a", "b"}) {
        std::filesystem::create_directories(temp.path / side);
        std::filesystem::permissions(temp.path / side, std::filesystem::perms::owner_all);
    }
    // A has been linked with 64 computers before, which its peer book still holds.
    const auto data_a = temp.path / "a" / "Zorvik Network Manager";
    std::filesystem::create_directories(data_a);
    std::ofstream(data_a / "peers.json") << full_peer_book_json();

    InstanceDriver a(spaces.name("a"), (temp.path / "a").string(), "Alpha");
    InstanceDriver b(spaces.name("b"), (temp.path / "b").string(), "Beta");
    ASSERT_EQ(a.answer(), std::vector<std::string>{"ready"});
    ASSERT_EQ(b.answer(), std::vector<std::string>{"ready"});
    ASSERT_EQ(a.one("see aa:bb:cc:00:00:01 " + address_b + " aa:bb:cc:00:00:02"), "ok");
    ASSERT_EQ(b.one("see aa:bb:cc:00:00:01 " + address_a + " aa:bb:cc:00:00:03"), "ok");
    ASSERT_EQ(a.ask("members").size(), 64u);

    (void)a.ask("make Home");
    ASSERT_EQ(a.one("password open-sesame"), "set");
    ASSERT_EQ(b.ask("joinable").size(), 1u);
    const auto joined = b.ask("join 0 open-sesame");
    ASSERT_EQ(joined.size(), 2u);
    const std::string asked = joined[0];
    EXPECT_TRUE(ends_with(asked, " joins by itself once they do.")) << asked;
    const std::string waiting = b.one("waiting");
    EXPECT_TRUE(ends_with(waiting, "keep this program running and it will join by itself.")) << waiting;

    // A approves, but cannot take B in: it says how to make room, and the request stays to approve again.
    const auto asking = a.ask("requests");
    ASSERT_EQ(asking.size(), 1u);
    // "request NAME KEY", the name being B's computer name and its machine's tag.
    const std::string name_b = asking[0].substr(8, asking[0].rfind(' ') - 8);
    EXPECT_EQ(name_b.rfind("Beta", 0), 0u) << name_b;
    const std::string cannot_add = "This computer already knows 64 computers, so " + name_b
        + " cannot be added yet. Remove computers that are gone on the Link page, then approve " + name_b
        + " again: its request waits here.";
    EXPECT_EQ(a.one("approve 0"), "message " + cannot_add);
    // The page's status box is below the 64 computers: the sentence shows in the window's notice too.
    EXPECT_EQ(a.one("notice"), "notice " + cannot_add);
    EXPECT_EQ(a.ask("requests"), asking);
    EXPECT_EQ(a.ask("members").size(), 64u);

    // B asks A how its request stands, as it does every 20 seconds: what it said stays true.
    EXPECT_EQ(b.ask("check"), (std::vector<std::string>{"checked", asked}));
    EXPECT_EQ(b.one("waiting"), waiting);
    EXPECT_EQ(b.one("group"), "group ");

    // A removes a computer that is gone and approves again; B joins at its next check.
    const std::string removed = a.one("remove 0");
    EXPECT_EQ(removed, "message Gone-0 was removed. It will have to be approved again to link.");
    EXPECT_EQ(a.one("approve 0"),
        "message " + name_b
            + " was approved. It joins the Link the next time it checks (within a minute), and the other computers "
              "learn about it as they update.");
    EXPECT_TRUE(a.ask("requests").empty());
    const auto checked = b.ask("check");
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[1].rfind("message Approved. This computer joined the Link through Alpha", 0), 0u) << checked[1];
    EXPECT_EQ(b.one("group"), "group Home");
    EXPECT_EQ(b.one("waiting"), "waiting ");
}
