#include "core/system/work_folder.h"
#include "support/scoped_env.h"
#include "support/store_test_util.h"

#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

} // namespace

TEST(WorkFolder, EachRunGetsAFreshUserOnlyFolderThatGoesWithIt)
{
    store_test::TempFolder temp;
    test::ScopedEnv tmpdir("TMPDIR", temp.path().string());
    // A name someone planted in advance is never the one used.
    fs::create_directory(temp.path() / "zorvik-planted");
    fs::path first_path;
    {
        auto first = core::WorkFolder::make();
        auto second = core::WorkFolder::make();
        ASSERT_TRUE(first && second);
        first_path = first->path();
        EXPECT_NE(first->path(), second->path());
        for (const auto* folder : {&*first, &*second}) {
            SCOPED_TRACE(folder->path().string());
            EXPECT_EQ(folder->path().parent_path(), temp.path());
            EXPECT_EQ(folder->path().filename().string().rfind("zorvik-", 0), 0u);
            EXPECT_NE(folder->path().filename(), "zorvik-planted");
            EXPECT_EQ(fs::status(folder->path()).permissions() & fs::perms::all, fs::perms::owner_all);
        }
        std::ofstream(first->path() / "profile.xml") << "secret";
        core::WorkFolder moved = std::move(*first);
        EXPECT_TRUE(fs::exists(moved.path() / "profile.xml"));
    }
    EXPECT_FALSE(fs::exists(first_path));
    EXPECT_TRUE(fs::exists(temp.path() / "zorvik-planted"));

    test::ScopedEnv missing("TMPDIR", (temp.path() / "no such folder").string());
    EXPECT_FALSE(core::WorkFolder::make());
}

TEST(WorkFolder, FoldersLeftByStoppedRunsAreRemovedAndNoOthers)
{
    store_test::TempFolder temp;
    test::ScopedEnv tmpdir("TMPDIR", temp.path().string());
    // A process that has ended: its id is free.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    // A process that still runs.
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string gone = std::to_string(ended);
    const std::string alive = std::to_string(running);
    auto own = core::WorkFolder::make();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->path().filename().string().rfind("zorvik-" + std::to_string(::getpid()) + "-", 0), 0u);
    std::ofstream(own->path() / "in use") << "mine";

    struct Case {
        const char* name;
        std::string folder;
        bool removed;
    };
    const Case cases[] = {
        {"left by a run that ended", "zorvik-" + gone + "-a1B2c3", true},
        {"left with files in it", "zorvik-" + gone + "-d4E5f6", true},
        {"of a run that still runs", "zorvik-" + alive + "-g7H8i9", false},
        {"an ended run's name still held by a lock", "zorvik-" + gone + "-lockd1", false},
        {"another name of the program's", "zorvik-planted", false},
        {"no process id", "zorvik--abcdef", false},
        {"a name of another program", "other-" + gone + "-abcdef", false},
        {"a link, not a folder", "zorvik-" + gone + "-link00", false},
    };
    for (const Case& c : cases) {
        if (std::string(c.name) == "a link, not a folder")
            fs::create_directory_symlink(own->path(), temp.path() / c.folder);
        else
            fs::create_directory(temp.path() / c.folder);
    }
    std::ofstream(temp.path() / ("zorvik-" + gone + "-d4E5f6") / "big.part") << std::string(4096, 'x');
    // Another process (here this one) still uses that folder.
    const core::WorkFolderLock held(temp.path() / ("zorvik-" + gone + "-lockd1"));

    EXPECT_EQ(core::remove_abandoned_temporary_work_folders(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(fs::symlink_status(temp.path() / c.folder)), !c.removed);
    }
    EXPECT_TRUE(fs::exists(own->path() / "in use")) << "this run's own folder stays";

    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

TEST(ReadRegularFileNoFollow, ReadsOnlyTheFileItself)
{
    store_test::TempFolder temp;
    const fs::path secret = temp.path() / "secret.txt";
    std::ofstream(secret) << "another file's text";
    const fs::path plain = temp.path() / "err.txt";
    std::ofstream(plain) << "Access is denied.";
    const fs::path link = temp.path() / "link-err.txt";
    fs::create_symlink(secret, link);
    const fs::path pipe = temp.path() / "pipe-err.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    struct Case {
        const char* name;
        fs::path path;
        std::size_t limit;
        std::string text;
    };
    const Case cases[] = {
        {"a plain file", plain, 100, "Access is denied."},
        {"cut at the limit", plain, 6, "Access"},
        {"a link put in its place", link, 100, ""},
        {"a pipe that would block", pipe, 100, ""},
        {"no file", temp.path() / "missing.txt", 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::read_regular_file_no_follow(c.path, c.limit), c.text);
    }
}
