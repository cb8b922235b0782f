#include "core/store/atomic_file.h"
#include "support/store_test_util.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using store_test::read_bytes;
using store_test::TempFolder;
using store_test::write_bytes;

TEST(WriteFileAtomically, TempNameIsTargetPidTmp)
{
    EXPECT_EQ(core::atomic_temp_path("settings.json").string(), "settings.json." + std::to_string(::getpid()) + ".tmp");
    EXPECT_EQ(core::atomic_temp_path("/a b/x.json").string(), "/a b/x.json." + std::to_string(::getpid()) + ".tmp");
}

TEST(WriteFileAtomically, CreatesTheFolderChainAndLeavesNoTemp)
{
    TempFolder temp;
    const auto target = temp.path() / "a" / "b" / "c.json";
    ASSERT_FALSE(core::write_file_atomically(target, "one"));
    ASSERT_FALSE(core::write_file_atomically(target, "two"));
    EXPECT_EQ(read_bytes(target), "two");
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

TEST(WriteFileAtomically, FailuresKeepTheOldFile)
{
    TempFolder temp;
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make_target;
    };
    const Case cases[] = {
        // The rename is the last step: a target that cannot be replaced fails after the temp was written.
        {"rename fails over a folder",
            [](const fs::path& root) {
                fs::create_directories(root / "t.json" / "inside");
                return root / "t.json";
            }},
        {"data folder is a file",
            [](const fs::path& root) {
                write_bytes(root / "folder", "old");
                return root / "folder" / "t.json";
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto root = temp.path() / c.name;
        fs::create_directories(root);
        const auto target = c.make_target(root);
        EXPECT_TRUE(core::write_file_atomically(target, "new"));
    }
    EXPECT_TRUE(fs::is_directory(temp.path() / "rename fails over a folder" / "t.json" / "inside"));
    EXPECT_EQ(read_bytes(temp.path() / "data folder is a file" / "folder"), "old");
}

TEST(WriteFileAtomically, KilledMidSaveLeavesTheOldFile)
{
    TempFolder temp;
    const auto target = temp.path() / "network.json";
    write_bytes(target, "old content");
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        char byte = 0;
        if (::read(go[0], &byte, 1) != 1)
            ::_exit(2);
        ::_exit(core::write_file_atomically(target, std::string(8 << 20, 'x')) ? 1 : 0);
    }
    // The child's temporary file is a pipe we hold: its save stops mid-write, where we kill it.
    const fs::path child_temp = target.string() + "." + std::to_string(child) + ".tmp";
    ASSERT_EQ(::mkfifo(child_temp.c_str(), 0600), 0);
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    const int reader = ::open(child_temp.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    char buffer[4096];
    ASSERT_GT(::read(reader, buffer, sizeof buffer), 0);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(reader);
    ::close(go[0]);
    ::close(go[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(read_bytes(target), "old content");
}

// The temporary file a killed save leaves is removed at the next start; one a running save still writes stays.
TEST(WriteFileAtomically, StaleTemporaryFilesOfKilledSavesGo)
{
    TempFolder temp;
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const auto own = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool stays;
    };
    const Case cases[] = {
        {"network.json." + std::to_string(gone) + ".tmp", false},
        {"identity.json." + std::to_string(gone) + ".tmp", false},
        {"network.json." + std::to_string(running) + ".tmp", true},
        {"network.json." + own + ".tmp", true},
        {"network.json", true},
        {"notes.tmp", true},
        {"network.json.12x.tmp", true},
        {".123.tmp", true},
    };
    for (const Case& c : cases)
        write_bytes(temp.path() / c.name, "partial");
    fs::create_directory(temp.path() / ("folder." + std::to_string(gone) + ".tmp"));

    EXPECT_EQ(core::remove_stale_save_temporaries(temp.path()), 2U);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(temp.path() / c.name), c.stays);
    }
    EXPECT_TRUE(fs::is_directory(temp.path() / ("folder." + std::to_string(gone) + ".tmp"))) << "only files go";
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

TEST(WriteFileAtomically, OwnerOnlyFilesAreCreatedAfreshWithMode0600)
{
    TempFolder temp;
    const auto target = temp.path() / "admin.json";
    const auto old_mask = ::umask(0);
    // A planted temp name pointing elsewhere must not be followed or reused.
    const auto elsewhere = temp.path() / "elsewhere";
    write_bytes(elsewhere, "keep");
    fs::create_symlink(elsewhere, core::atomic_temp_path(target));
    const auto error = core::write_file_atomically(target, "secret", core::FileAccess::OwnerOnly);
    ::umask(old_mask);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(read_bytes(target), "secret");
    EXPECT_EQ(read_bytes(elsewhere), "keep");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(WriteFileAtomically, FolderWithoutWriteRightGivesErrorAndNoTemp)
{
    TempFolder temp;
    const auto folder = temp.path() / "locked";
    fs::create_directories(folder);
    write_bytes(folder / "s.json", "old");
    ::chmod(folder.c_str(), 0555);
    const int code = store_test::run_as_unprivileged([&] {
        const auto error = core::write_file_atomically(folder / "s.json", "new");
        return error == std::errc::permission_denied ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read_bytes(folder / "s.json"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

} // namespace
