#include "core/checks/firewall_answers.h"
#include "core/store/settings_file.h"
#include "support/store_test_util.h"

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using core::Settings;
using store_test::read_bytes;
using store_test::TempFolder;
using store_test::write_bytes;

TEST(SettingsFile, WriterMatchesTheGoldenFile)
{
    EXPECT_EQ(core::settings_to_json(core::default_look_settings()), store_test::fixture("settings-defaults.json"));
}

TEST(SettingsFile, LoadGivesDefaultsMissingValuesAndMigration)
{
    TempFolder temp;
    const Settings defaults = core::default_look_settings();
    Settings custom = defaults;
    custom.probe = false;
    custom.theme = "blue";
    custom.map_bg = "stars";
    custom.admin_prompted = true;
    Settings migrated = defaults;
    migrated.show_offline = true;
    migrated.map_bg = "stars";
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // none: no file
        Settings expected;
    };
    const Case cases[] = {
        {"no file", std::nullopt, defaults},
        {"empty object is migrated to the defaults", "{}", defaults},
        {"version 1 takes the new colours, keeps the rest",
            R"({"look_version": 1, "theme": "blue", "show_offline": true, "map_bg": "stars"})",
            migrated},
        {"version 2 is left alone", core::settings_to_json(custom), custom},
        {"null for a flag gives the defaults", R"({"probe": null, "theme": "blue", "look_version": 2})", defaults},
        {"key given twice gives the defaults", R"({"theme": "blue", "theme": "red", "look_version": 2})", defaults},
        {"quoted number gives the defaults", R"({"look_version": "2"})", defaults},
        {"extra key is ignored",
            R"({"look_version": 2, "probe": false, "later": [1]})",
            [&] {
                Settings s = defaults;
                s.probe = false;
                return s;
            }()},
        {"truncated", "{\"probe\": fal", defaults},
        {"0-byte file", "", defaults},
        {"binary garbage", std::string("\xff\xfe\x00\x01", 4), defaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = temp.path() / "settings.json";
        fs::remove(path);
        if (c.bytes)
            write_bytes(path, *c.bytes);
        EXPECT_EQ(core::settings_load(path), c.expected);
        if (c.bytes) {
            EXPECT_EQ(read_bytes(path), *c.bytes); // loading never writes
        }
    }
    EXPECT_EQ(core::settings_load(temp.path()), defaults); // a folder where the file should be
}

TEST(SettingsFile, SaveIntoAFileFolderChangesNothing)
{
    TempFolder temp;
    write_bytes(temp.path() / "data", "a file");
    core::settings_save(core::default_look_settings(), temp.path() / "data" / "settings.json");
    EXPECT_EQ(read_bytes(temp.path() / "data"), "a file");
    const auto path = core::settings_path(temp.path());
    Settings s = core::default_look_settings();
    s.stars_anim = true;
    core::settings_save(s, path);
    EXPECT_EQ(core::settings_load(path), s);
}

TEST(FirewallAnswers, LoadAndSave)
{
    TempFolder temp;
    using Record = core::firewall_answers::Record;
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
        Record expected;
    };
    const Case cases[] = {
        {"no file", std::nullopt, Record{}},
        {"declined with kind null", R"({"answer": "declined", "kind": null})", Record{"declined", std::nullopt}},
        {"unknown answer gives the empty record", R"({"answer": "maybe", "kind": "ufw"})", Record{}},
        {"only a kind", R"({"kind": "ufw"})", Record{std::nullopt, "ufw"}},
        {"answer given twice", R"({"answer": "opened", "answer": "declined"})", Record{}},
        {"number for a kind", R"({"kind": 2})", Record{}},
        {"garbage", "\x01\x02", Record{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = temp.path() / "firewall.json";
        fs::remove(path);
        if (c.bytes)
            write_bytes(path, *c.bytes);
        EXPECT_EQ(core::firewall_answers_load(path), c.expected);
    }
    const auto path = core::firewall_answers_path(temp.path());
    core::firewall_answers_save({"opened", core::firewall_kind_name(2)}, path);
    EXPECT_EQ(read_bytes(path), store_test::fixture("firewall-opened.json"));
    // Declining after an opening replaces the whole record.
    core::firewall_answers_save({"declined", std::nullopt}, path);
    EXPECT_EQ(read_bytes(path), store_test::fixture("firewall-declined.json"));
    EXPECT_EQ(core::firewall_answers_load(path), (Record{"declined", std::nullopt}));
}

} // namespace

namespace
{

TEST(SettingsFile, UnreadableFileGivesTheDefaults)
{
    store_test::TempFolder temp;
    const auto path = temp.path() / "settings.json";
    store_test::write_bytes(path, R"({"look_version": 2, "theme": "blue", "probe": false})");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const int code = store_test::run_as_unprivileged([&] {
        return core::settings_load(path) == core::default_look_settings()
                && core::firewall_answers_load(temp.path() / "firewall.json") == core::firewall_answers::Record{}
            ? 0
            : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(core::settings_load(path).theme, "blue");
}

} // namespace
