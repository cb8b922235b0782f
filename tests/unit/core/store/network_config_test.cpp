#include "core/store/atomic_file.h"
#include "core/store/network_config.h"
#include "support/store_test_util.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using core::Config;
using core::DeviceRecord;
using store_test::read_bytes;
using store_test::TempFolder;
using store_test::write_bytes;

Config example_config()
{
    Config config;
    auto& network = config.networks["aa:bb:cc:dd:ee:ff"];
    network.reports["DESKTOP-1"] = {1700000000,
        {"[Internet] Your Internet is working but slow."},
        "Windows 11",
        {"11:22:33:44:55:66", "11:22:33:44:55:67"}};
    network.devices["11:22:33:44:55:66"] = DeviceRecord{std::string("Living room TV"),
        true,
        1700000000,
        "DESKTOP-1",
        std::string("HTPC"),
        std::string("tv"),
        std::string("wifi"),
        false,
        std::string("curfew"),
        std::string("21:00-07:00"),
        1700003600,
        true};
    network.devices["internet"] = DeviceRecord{};
    network.computers["DESKTOP-1"] = 1700000000;
    network.computers["LAPTOP \"B\""] = 1700000100;
    network.groups["Desktops"] = {1700000001, true};
    config.networks["no-network"] = {};
    return config;
}

std::string error_of(const core::ConfigLoad& load)
{
    const auto* error = std::get_if<std::string>(&load);
    return error ? *error : std::string("<no error>");
}

TEST(NetworkConfigFile, WriterMatchesTheGoldenFileAndRoundTrips)
{
    const auto golden = store_test::fixture("network.json");
    EXPECT_EQ(core::config_to_json(example_config()), golden);
    const auto back = core::config_from_json(golden);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, example_config());
    EXPECT_EQ(core::config_to_json(*back), golden);
    EXPECT_EQ(core::config_to_json(Config{}), "{\n  \"version\": 1,\n  \"networks\": {}\n}");
}

TEST(NetworkConfigFile, ReadsWhatTheFormatAllows)
{
    const auto only_version = core::config_from_json("{\"version\": 1}");
    ASSERT_TRUE(only_version);
    EXPECT_TRUE(only_version->networks.empty());

    const auto sparse = core::config_from_json(
        R"({"version": 1, "networks": {"n": {"devices": {"d1": {"trusted": true}, "d2": {"name": null}}}}})");
    ASSERT_TRUE(sparse);
    DeviceRecord trusted;
    trusted.trusted = true;
    EXPECT_EQ(sparse->networks.at("n").devices.at("d1"), trusted);
    EXPECT_EQ(sparse->networks.at("n").devices.at("d2"), DeviceRecord{});
}

TEST(NetworkConfigFile, NetworksReadOneByOneKeepTheReaderRules)
{
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::size_t> networks; // none: unreadable
    };
    const Case cases[] = {
        {"network key given twice keeps the later",
            R"({"version": 1, "networks": {"a": {"groups": {"g": {}}}, "a": {}}})",
            1},
        {"networks given twice", R"({"version": 1, "networks": {"a": {}}, "networks": {"b": {}}})", std::nullopt},
        {"a network that is not an object", R"({"version": 1, "networks": {"a": {}, "b": 5}})", std::nullopt},
        {"a network that is a list", R"({"version": 1, "networks": {"a": []}})", std::nullopt},
        {"a bad record inside a network",
            R"({"version": 1, "networks": {"a": {"devices": {"d": {"trusted": null}}}}})",
            std::nullopt},
        {"networks after a bad version", R"({"version": 2, "networks": {"a": {}}})", std::nullopt},
        {"trailing text after good networks", R"({"version": 1, "networks": {"a": {}}} x)", std::nullopt},
        {"same key name under another member is not read as networks",
            R"({"version": 1, "other": {"a": {"b": {}}}, "networks": {}})",
            0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto config = core::config_from_json(c.text);
        ASSERT_EQ(config.has_value(), c.networks.has_value());
        if (config) {
            EXPECT_EQ(config->networks.size(), *c.networks);
        }
    }
    const auto later = core::config_from_json(R"({"version": 1, "networks": {"a": {"groups": {"g": {}}}, "a": {}}})");
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->networks.at("a").groups.empty());
}

TEST(NetworkConfigFile, LoadGivesThePartOutcomeForBadFiles)
{
    TempFolder temp;
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;
        std::string expected_error;
    };
    const auto in = [&](const char* file, std::string bytes) {
        return [file, bytes](const fs::path& root) {
            write_bytes(root / file, bytes);
            return root / file;
        };
    };
    const std::string valid = store_test::fixture("network.json");
    const Case cases[] = {
        {"truncated", in("truncated.json", valid.substr(0, valid.size() / 2)), "not a valid configuration file"},
        {"binary garbage",
            in("garbage.json", std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00", 8)),
            "not a valid configuration file"},
        {"0-byte file", in("empty.json", ""), "not a valid configuration file"},
        {"version 2", in("v2.json", "{\"version\": 2}"), "not a valid configuration file"},
        {"no version key", in("nov.json", "{\"networks\": {}}"), "not a valid configuration file"},
        {"byte-order mark", in("bom.json", "\xEF\xBB\xBF{\"version\": 1}"), "not a valid configuration file"},
        {"invalid UTF-8 gives the reader's words",
            in("latin1.json", "{\"version\": 1, \"x\": \"\xE9\"}"),
            "stream did not contain valid UTF-8"},
        {"a folder gives the system's words",
            [](const fs::path& root) {
                fs::create_directories(root / "folder.json");
                return root / "folder.json";
            },
            "Is a directory"},
        {"past the limit is not read",
            [](const fs::path& root) {
                const auto path = root / "huge.json";
                write_bytes(path, "");
                fs::resize_file(path, core::config_file_size_limit() + 1); // sparse: nothing is really written
                return path;
            },
            "file is too large"},
        {"100 MB of zeros",
            [](const fs::path& root) {
                const auto path = root / "zeros.json";
                write_bytes(path, "");
                fs::resize_file(path, 100u << 20);
                return path;
            },
            "not a valid configuration file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = c.make(temp.path());
        EXPECT_EQ(error_of(core::load_config_file(path)), c.expected_error);
    }
    EXPECT_TRUE(std::holds_alternative<core::NothingStored>(core::load_config_file(temp.path() / "missing.json")));
    EXPECT_TRUE(std::holds_alternative<Config>(core::load_config_file([&] {
        write_bytes(temp.path() / "ok.json", valid);
        return temp.path() / "ok.json";
    }())));
}

TEST(NetworkConfigFile, UnreadableFileGivesTheSystemsWords)
{
    TempFolder temp;
    const auto path = temp.path() / "network.json";
    write_bytes(path, "{\"version\": 1}");
    ::chmod(path.c_str(), 0600);
    const int code = store_test::run_as_unprivileged([&] {
        return error_of(core::load_config_file(path)) == "Permission denied" ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

TEST(NetworkConfigFile, LimitFitsAFileWrittenAtEveryCap)
{
    // The most a capped configuration can be written as is far past the old 1 MiB limit and must stay readable.
    EXPECT_GT(core::config_file_size_limit(), 64ull * 2000 * 1000);
    Config config;
    for (int n = 0; n < 2; ++n) {
        auto& network = config.networks["net" + std::to_string(n)];
        for (int i = 0; i < 3; ++i) {
            DeviceRecord record;
            record.name = std::string(64, 'n');
            record.curfew = "21:00-07:00";
            network.devices[std::string(63, 'k') + std::to_string(i)] = record;
        }
    }
    EXPECT_LT(core::config_to_json(config).size(), core::config_file_size_limit());
}

TEST(NetworkConfigFile, BadFileMovesAsideWithoutReplacingAnOlderOne)
{
    TempFolder temp;
    const auto path = temp.path() / "network.json";
    write_bytes(path, "first bad");
    const auto first = core::move_config_aside(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), "network.json.bad");
    write_bytes(path, "second bad");
    const auto second = core::move_config_aside(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->filename(), "network.json.bad.2");
    EXPECT_EQ(read_bytes(*first), "first bad");
    EXPECT_EQ(read_bytes(*second), "second bad");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(core::move_config_aside(temp.path() / "missing.json"));
}

TEST(NetworkConfigFile, SaveThenLoadGivesTheSameConfig)
{
    TempFolder temp;
    const auto path = temp.path() / "new folder" / "network.json";
    ASSERT_FALSE(core::save_config_file(example_config(), path));
    EXPECT_EQ(read_bytes(path), store_test::fixture("network.json")); // the streamed save writes the same bytes
    const auto load = core::load_config_file(path);
    ASSERT_TRUE(std::holds_alternative<Config>(load)) << error_of(load);
    EXPECT_EQ(std::get<Config>(load), example_config());
}

} // namespace
