#include "core/store/config_save.h"
#include "core/store/damaged_file.h"
#include "core/store/settings_file.h"
#include "support/bench_skip.h"
#include "support/store_test_util.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using store_test::read_bytes;
using store_test::TempFolder;
using store_test::write_bytes;

constexpr std::uint64_t now_stamp = 1700000000;

// Takes every name a damaged file could be moved to.
void take_every_aside_name(const fs::path& path)
{
    write_bytes(path.string() + ".bad", "older");
    for (int n = 2; n <= 1000; ++n)
        write_bytes(path.string() + ".bad." + std::to_string(n), "older");
}

// Set in the copy of this program that runs in a mount namespace of its own.
constexpr const char* inner_marker = "ZORVIK_TEST_NO_HARD_LINKS_INNER";

} // namespace

TEST(MoveDamagedAside, TakesTheFirstFreeNameAndNeverReplacesAnOlderCopy)
{
    struct Case {
        const char* name;
        int older_copies;
        const char* expected_suffix;
    };
    const Case cases[] = {
        {"no older copy", 0, ".bad"},
        {"one older copy", 1, ".bad.2"},
        {"two older copies", 2, ".bad.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder.path() / "group.json";
        for (int n = 1; n <= c.older_copies; ++n)
            write_bytes(path.string() + (n == 1 ? ".bad" : ".bad." + std::to_string(n)), "older " + std::to_string(n));
        write_bytes(path, "damaged");
        const auto moved = core::move_damaged_aside(path);
        ASSERT_TRUE(moved);
        EXPECT_EQ(*moved, fs::path(path.string() + c.expected_suffix));
        EXPECT_EQ(read_bytes(*moved), "damaged");
        EXPECT_FALSE(fs::exists(path));
        for (int n = 1; n <= c.older_copies; ++n)
            EXPECT_EQ(read_bytes(path.string() + (n == 1 ? ".bad" : ".bad." + std::to_string(n))),
                "older " + std::to_string(n));
    }
    TempFolder folder;
    EXPECT_FALSE(core::move_damaged_aside(folder.path() / "missing.json"));
}

TEST(MoveDamagedAside, DamagedFilesThatCannotBeMovedAreNeverWrittenOver)
{
    struct Case {
        const char* name;
        const char* file;
        std::function<bool(const fs::path&)> save; // whether the save said it wrote
    };
    const Case cases[] = {
        {"network.json",
            "network.json",
            [](const fs::path& path) {
                core::SharedConfig shared;
                const auto report = core::save_config_merged(shared, path, "net", "Office", now_stamp);
                EXPECT_FALSE(report.error.empty());
                EXPECT_FALSE(report.moved_aside);
                return report.written;
            }},
        {"settings.json",
            "settings.json",
            [](const fs::path& path) {
                core::settings_save(core::default_look_settings(), path);
                return false;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder.path() / c.file;
        take_every_aside_name(path);
        write_bytes(path, "{\"damaged\": ");
        EXPECT_FALSE(c.save(path));
        EXPECT_EQ(read_bytes(path), "{\"damaged\": ");
    }
}

TEST(MoveDamagedAside, DamagedSettingsAreKeptAsBadBeforeTheSave)
{
    TempFolder folder;
    const auto path = folder.path() / "settings.json";
    write_bytes(path.string() + ".bad", "older");
    write_bytes(path, "{\"theme\": 7}");
    core::settings_save(core::default_look_settings(), path);
    EXPECT_EQ(read_bytes(path.string() + ".bad"), "older");
    EXPECT_EQ(read_bytes(path.string() + ".bad.2"), "{\"theme\": 7}");
    EXPECT_EQ(core::settings_load(path), core::default_look_settings());

    // A good file is replaced in place, with nothing moved aside.
    core::settings_save(core::default_look_settings(), path);
    EXPECT_FALSE(fs::exists(path.string() + ".bad.3"));
}

TEST(MoveDamagedAside, FileOfAnotherUserIsRenamedAsideWhereNoHardLinkIsAllowed)
{
    // The kernel refuses a hard link to another user's file it cannot write; the rename still keeps it.
    TempFolder folder;
    const auto path = folder.path() / "network.json";
    write_bytes(path, "not json");
    ::chmod(path.c_str(), 0600);
    ::chown(folder.path().c_str(), 65534, 65534);
    const int code = store_test::run_as_unprivileged([&] {
        core::SharedConfig shared;
        const auto report = core::save_config_merged(shared, path, "net", "Office", now_stamp);
        if (!report.moved_aside || *report.moved_aside != fs::path(path.string() + ".bad"))
            return 1;
        return report.written ? 0 : 2;
    });
    if (code == 99)
        SKIP_OR_FAIL_BENCH() << "cannot give up root here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read_bytes(path.string() + ".bad"), "not json");
    auto loaded = core::load_config_file(path);
    EXPECT_TRUE(std::holds_alternative<core::Config>(loaded));
}

// The inner half of the next test: runs in a mount namespace of its own with a FAT file system mounted.
TEST(MoveDamagedAsideInside, SaveOnAFileSystemWithoutHardLinks)
{
    const char* mount_point = std::getenv(inner_marker);
    if (!mount_point)
        GTEST_SKIP() << "runs only inside the namespace the next test makes";
    const fs::path path = fs::path(mount_point) / "network.json";
    write_bytes(path.string() + ".bad", "older damage");
    write_bytes(path, "{\"version\": 1, \"networks\": ");
    core::SharedConfig shared;
    const auto first = core::save_config_merged(shared, path, "net", "Office", now_stamp);
    ASSERT_TRUE(first.moved_aside);
    EXPECT_EQ(*first.moved_aside, fs::path(path.string() + ".bad.2"));
    EXPECT_TRUE(first.written);
    EXPECT_EQ(read_bytes(path.string() + ".bad"), "older damage");
    EXPECT_EQ(read_bytes(path.string() + ".bad.2"), "{\"version\": 1, \"networks\": ");
    auto loaded = core::load_config_file(path);
    ASSERT_TRUE(std::holds_alternative<core::Config>(loaded));
    EXPECT_EQ(std::get<core::Config>(loaded).networks.at("net").computers.at("Office"), now_stamp);
}

TEST(MoveDamagedAside, NetworkFileOnAFileSystemWithoutHardLinks)
{
    if (std::getenv(inner_marker))
        GTEST_SKIP() << "the outer half";
    TempFolder folder;
    const auto image = folder.path() / "stick.img";
    const auto mount_point = folder.path() / "stick";
    fs::create_directories(mount_point);
    // A FAT image, mounted by the kernel where it can, else through FUSE; all inside a mount namespace that ends
    // with the command. Fixed commands over the test's own paths.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command = "truncate -s 8M '" + image.string() + "' && mkfs.vfat '" + image.string()
        + "' >/dev/null 2>&1 && " + inner_marker + "='" + mount_point.string() + "' unshare -m sh -c '"
        + "(mount -o loop \"$0\" \"$1\" 2>/dev/null || fusefat -o rw+ \"$0\" \"$1\" >/dev/null 2>&1) || exit 77; "
          "\"$2\" "
          "--gtest_filter=MoveDamagedAsideInside.*; code=$?; umount \"$1\"; exit "
          "$code' '"
        + image.string() + "' '" + mount_point.string() + "' '" + self + "' 2>&1";
    std::FILE* run = ::popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string output;
    char buffer[4096];
    while (const auto got = std::fread(buffer, 1, sizeof buffer, run))
        output.append(buffer, got);
    const int status = ::pclose(run);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 77 || code == 127 || output.find("mkfs.vfat") != std::string::npos)
        SKIP_OR_FAIL_BENCH() << "no FAT file system can be made or mounted here (needs root, dosfstools, fusefat)";
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
