#include "core/system/folder_entries.h"
#include "support/scoped_env.h"

#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

class FolderBench : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("zorvik-folder-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "real folder");
        std::ofstream(m_folder / "file.txt") << "12345";
        fs::create_directory_symlink(m_folder / "real folder", m_folder / "link to folder");
        fs::create_directories(m_folder / "bin");
        std::ofstream(m_folder / "bin" / "tool") << "";
    }
    void TearDown() override
    {
        fs::remove_all(m_folder);
    }
    fs::path m_folder;
};

TEST_F(FolderBench, EntriesFromTheListing)
{
    std::map<std::string, core::FolderEntry> entries;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        const auto read = core::read_folder_entry(entry);
        entries[read.name] = read;
    }
    EXPECT_TRUE(entries.at("real folder").is_folder);
    EXPECT_EQ(entries.at("real folder").size, 0u);
    EXPECT_FALSE(entries.at("link to folder").is_folder);
    EXPECT_FALSE(entries.at("file.txt").is_folder);
    EXPECT_EQ(entries.at("file.txt").size, 5u);
}

TEST(PathFileNameText, LastComponentOrNone)
{
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"/", std::nullopt},
        {"/a/..", std::nullopt},
        {"..", std::nullopt},
        {"/share/report.pdf", "report.pdf"},
        {"/share/folder/", "folder"},
        {"/share/folder/.", "folder"},
        {"/share/bad\xFF.txt", "bad\xEF\xBF\xBD.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(core::path_file_name_text(c.path), c.expected);
    }
}

TEST_F(FolderBench, ProgramMissing)
{
    const std::vector<fs::path> extra{m_folder / "bin"};
    test::ScopedEnv path("PATH", "/nonexistent-zorvik:/bin");
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<fs::path> extra;
        bool missing;
    };
    const Case cases[] = {
        {"empty list is missing", {}, extra, true},
        {"found in PATH", {"zorvik-none", "sh"}, {}, false},
        {"found in an extra folder", {"tool"}, extra, false},
        {"absolute path that exists", {"/bin/sh"}, {}, false},
        {"absolute path is not looked up in PATH", {"/nowhere/sh"}, {}, true},
        {"none found", {"zorvik-none-1", "zorvik-none-2"}, extra, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::program_missing(c.names, c.extra), c.missing);
    }
    test::ScopedEnv unset("PATH", std::nullopt);
    EXPECT_FALSE(core::program_missing({"tool"}, extra)) << "PATH unset: extra folders still searched";
    EXPECT_TRUE(core::program_missing({"sh"}, {}));
}

} // namespace
