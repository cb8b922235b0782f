#include "core/store/data_folder.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

mode_t mode_of(const fs::path& path)
{
    struct stat info {
    };
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

class PrivateDataFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zorvik-data-folder-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(m_root, fs::perms::owner_all, ignored);
        fs::remove_all(m_root, ignored);
    }

    fs::path m_root;
};

TEST_F(PrivateDataFolder, OnlyItsUserMayEnterIt)
{
    struct Case {
        const char* name;
        std::optional<mode_t> existing; // none: the folder is not there yet
        bool with_file;
    };
    const std::vector<Case> cases = {
        {"made afresh", std::nullopt, false},
        {"an existing folder readable by everyone is narrowed", 0755, true},
        {"an existing folder open to everyone is narrowed", 0777, true},
        {"a folder the group may read is narrowed", 0750, false},
        {"a private folder stays as it is", 0700, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = m_root / c.name / "config" / "Zorvik Network Manager";
        if (c.existing) {
            fs::create_directories(folder);
            ASSERT_EQ(::chmod(folder.c_str(), *c.existing), 0);
            if (c.with_file) {
                std::ofstream(folder / "network.json") << "{}";
                ASSERT_EQ(::chmod((folder / "network.json").c_str(), 0644), 0);
            }
        }
        EXPECT_FALSE(core::make_private_data_folder(folder));
        EXPECT_EQ(mode_of(folder), 0700);
        // The parents are the user's ordinary folders, made as any other program would.
        EXPECT_EQ(mode_of(folder.parent_path()) & 0700, 0700);
        if (c.with_file) {
            EXPECT_TRUE(fs::exists(folder / "network.json")) << "a file inside was moved";
            EXPECT_EQ(mode_of(folder / "network.json"), 0644) << "a file inside was changed";
        }
    }
}

TEST_F(PrivateDataFolder, ReportsAFolderThatCannotBeMade)
{
    struct Case {
        const char* name;
        fs::path folder;
    };
    std::ofstream(m_root / "a file") << "x";
    const std::vector<Case> cases = {
        {"a file stands where the folder goes", m_root / "a file"},
        {"a file stands where a parent goes", m_root / "a file" / "Zorvik Network Manager"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(core::make_private_data_folder(c.folder));
    }
}

} // namespace
