#include "core/system/work_folder.h"
#include "support/scoped_env.h"
#include "support/store_test_util.h"

#include <fstream>
#include <sys/stat.h>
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
