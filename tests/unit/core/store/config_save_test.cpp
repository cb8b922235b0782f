#include "core/common/unix_time.h"
#include "core/devices/device_records.h"
#include "core/store/config_save.h"
#include "support/store_test_util.h"

#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using core::Config;
using core::SharedConfig;
using store_test::read_bytes;
using store_test::TempFolder;
using store_test::write_bytes;

constexpr std::uint64_t now = 1700000000;

Config read_config(const std::filesystem::path& path)
{
    auto loaded = core::load_config_file(path);
    EXPECT_TRUE(std::holds_alternative<Config>(loaded)) << "the file written is not readable";
    if (auto* config = std::get_if<Config>(&loaded))
        return *config;
    return {};
}

// Edits one device the way a handler does: under the lock, then a save.
void edit_and_save(SharedConfig& shared,
    const std::filesystem::path& path,
    const std::string& computer,
    const std::string& device,
    std::uint64_t time)
{
    {
        std::lock_guard guard(shared.lock);
        core::set_device_name(shared.config.networks["net"].devices, device, "named by " + computer, computer, time);
    }
    (void)core::save_config_merged(shared, path, "net", computer, time);
}

struct Entry {
    std::string kind;
    std::string mac;
};

TEST(NetworkKey, FirstRouterEntryDecides)
{
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        const char* key;
    };
    const Case cases[] = {
        {"router address as the entry holds it",
            {{"this-pc", "11"}, {"router", "aa:bb:cc:dd:ee:ff"}},
            "aa:bb:cc:dd:ee:ff"},
        {"router without an address", {{"router", ""}}, "unknown-network"},
        {"no router", {{"this-pc", "11"}, {"internet", ""}}, "no-network"},
        {"only the first router counts", {{"router", ""}, {"router", "aa"}}, "unknown-network"},
        {"kind compared exactly", {{"Router", "aa"}}, "no-network"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::network_key_of_entries(c.entries), c.key);
    }
}

TEST(SaveNetworkConfig, MissingFileIsWrittenWithThisComputerStamped)
{
    TempFolder folder;
    const auto path = folder.path() / "network.json";
    SharedConfig shared;
    const auto report = core::save_config_merged(shared, path, "no-network", " Office\t", now);
    EXPECT_TRUE(report.written);
    const auto written = read_config(path);
    EXPECT_EQ(written.networks.at("no-network").computers.at("Office"), now);
    const auto first = read_bytes(path);
    (void)core::save_config_merged(shared, path, "no-network", "Office", now);
    EXPECT_EQ(read_bytes(path), first) << "two saves in the same second differ";
}

TEST(SaveNetworkConfig, WithoutAPathOnlyMemoryChanges)
{
    TempFolder folder;
    SharedConfig shared;
    const auto report = core::save_config_merged(shared, std::nullopt, "aa:bb", "Office", now);
    EXPECT_FALSE(report.written);
    EXPECT_EQ(shared.config.networks.at("aa:bb").computers.at("Office"), now);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(SaveNetworkConfig, NewerRecordOnDiskComesIntoMemoryAndStays)
{
    TempFolder folder;
    const auto path = folder.path() / "network.json";
    Config on_disk;
    core::set_device_name(on_disk.networks["net"].devices, "d", "from disk", "Den", now + 5);
    ASSERT_FALSE(core::save_config_file(on_disk, path));
    SharedConfig shared;
    core::set_device_name(shared.config.networks["net"].devices, "d", "in memory", "Office", now);
    (void)core::save_config_merged(shared, path, "net", "Office", now);
    EXPECT_EQ(shared.config.networks.at("net").devices.at("d").name, "from disk");
    EXPECT_EQ(read_config(path).networks.at("net").devices.at("d").name, "from disk");
}

TEST(SaveNetworkConfig, UnusableFileIsMovedAsideWithoutReplacingAnOlderOne)
{
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"version 2", R"({"version":2,"networks":{}})"},
        {"a field of the wrong kind", R"({"version":1,"networks":{"n":{"computers":{"pc":"x"}}}})"},
        {"invalid UTF-8", "{\"version\":1,\"networks\":{\"\xFF\":{}}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder.path() / "network.json";
        const auto bad = folder.path() / "network.json.bad";
        write_bytes(bad, "older damage");
        write_bytes(path, c.content);
        SharedConfig shared;
        const auto report = core::save_config_merged(shared, path, "net", "Office", now);
        ASSERT_TRUE(report.moved_aside);
        EXPECT_NE(*report.moved_aside, bad);
        EXPECT_EQ(read_bytes(bad), "older damage");
        EXPECT_EQ(read_bytes(*report.moved_aside), c.content);
        EXPECT_EQ(read_config(path).networks.at("net").computers.at("Office"), now);
    }
}

TEST(SaveNetworkConfig, FileChangedBetweenReReadAndWriteIsMergedAgain)
{
    TempFolder folder;
    const auto path = folder.path() / "network.json";
    SharedConfig mine;
    core::set_device_name(mine.config.networks["net"].devices, "mine", "my edit", "Office", now);
    bool changed = false;
    const auto report = core::save_config_merged(mine, path, "net", "Office", now, [&] {
        if (changed)
            return;
        changed = true;
        // Someone else writes the file while this save holds its merged text.
        Config theirs;
        core::set_device_name(theirs.networks["net"].devices, "theirs", "their edit", "Den", now);
        ASSERT_FALSE(core::save_config_file(theirs, path));
    });
    EXPECT_EQ(report.rounds, 2);
    const auto written = read_config(path);
    EXPECT_EQ(written.networks.at("net").devices.at("mine").name, "my edit");
    EXPECT_EQ(written.networks.at("net").devices.at("theirs").name, "their edit");
}

TEST(SaveNetworkConfig, AFileThatNeverStopsChangingIsStillWritten)
{
    TempFolder folder;
    const auto path = folder.path() / "network.json";
    SharedConfig mine;
    int calls = 0;
    const auto report = core::save_config_merged(mine, path, "net", "Office", now, [&] {
        write_bytes(path, R"({"version":1,"networks":{}})" + std::string(static_cast<std::size_t>(++calls), ' '));
    });
    EXPECT_TRUE(report.written);
    EXPECT_GT(report.rounds, 1);
    EXPECT_EQ(read_config(path).networks.at("net").computers.at("Office"), now);
}

TEST(SaveNetworkConfig, EditOfARecordStampedFarInTheFutureIsKept)
{
    for (const std::uint64_t future :
        std::initializer_list<std::uint64_t>{now + 100ull * 365 * 86400, UINT64_MAX - 1}) {
        SCOPED_TRACE(future);
        TempFolder folder;
        const auto path = folder.path() / "network.json";
        Config on_disk;
        core::set_device_name(on_disk.networks["net"].devices, "d", "from the future", "zzz", future);
        ASSERT_FALSE(core::save_config_file(on_disk, path));
        SharedConfig shared;
        (void)core::save_config_merged(shared, path, "net", "Office", now);
        edit_and_save(shared, path, "Office", "d", now);
        EXPECT_EQ(read_config(path).networks.at("net").devices.at("d").name, "named by Office");
        EXPECT_EQ(shared.config.networks.at("net").devices.at("d").name, "named by Office");
    }
}

TEST(SaveNetworkConfig, TwoWritersInThreadsKeepEachOthersEdits)
{
    TempFolder folder;
    const auto path = folder.path() / "network.json";
    constexpr int edits = 25;
    auto writer = [&](const std::string& computer) {
        SharedConfig own;
        for (int i = 0; i < edits; ++i)
            edit_and_save(own, path, computer, computer + std::to_string(i), now);
    };
    std::thread first(writer, "Office");
    std::thread second(writer, "Den");
    first.join();
    second.join();
    const auto devices = read_config(path).networks.at("net").devices;
    for (const std::string computer : {"Office", "Den"}) {
        for (int i = 0; i < edits; ++i) {
            SCOPED_TRACE(computer + std::to_string(i));
            ASSERT_EQ(devices.count(computer + std::to_string(i)), 1u);
            EXPECT_EQ(devices.at(computer + std::to_string(i)).name, "named by " + computer);
        }
    }
}

TEST(SaveNetworkConfig, TwoWritersInProcessesKeepEachOthersEdits)
{
    TempFolder folder;
    const auto path = folder.path() / "network.json";
    constexpr int edits = 25;
    std::vector<pid_t> children;
    for (const std::string computer : {"Office", "Den", "Attic"}) {
        const pid_t child = ::fork();
        if (child == 0) {
            SharedConfig own;
            for (int i = 0; i < edits; ++i)
                edit_and_save(own, path, computer, computer + std::to_string(i), now);
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto network = read_config(path).networks.at("net");
    EXPECT_EQ(network.devices.size(), 3u * edits);
    EXPECT_EQ(network.computers.size(), 3u);
}

} // namespace
