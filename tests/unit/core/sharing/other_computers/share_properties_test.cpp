#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/other_computers/share_properties.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

class SharePropertiesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("zorvik-properties-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "Music" / "Rock");
        std::ofstream(m_folder / "Music" / "Rock" / "song.mp3") << std::string(3000, 's');
        std::ofstream(m_folder / "report.pdf") << std::string(1234, 'r');
        fs::create_symlink(m_folder / "report.pdf", m_folder / "shortcut.pdf");
    }
    void TearDown() override
    {
        fs::remove_all(m_folder);
    }
    static std::vector<std::string> labels(const std::vector<core::PropertyRow>& rows)
    {
        std::vector<std::string> found;
        for (const auto& row : rows)
            found.push_back(row.label + "=" + (row.label == "Modified" || row.label == "Opened" ? "" : row.value));
        return found;
    }

    fs::path m_folder;
};

TEST_F(SharePropertiesTest, RowsOfFilesFoldersLinksAndGoneItems)
{
    const std::string where = m_folder.string();
    struct Case {
        const char* name;
        core::SelectedItem item;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"file",
            {"report.pdf", false},
            {"Name=report.pdf",
                "Type=PDF file",
                "Location=" + where,
                "Size=1 KB (1,234 bytes)",
                "Modified=",
                "Opened="}},
        {"folder holding one entry",
            {"Music", true},
            {"Name=Music",
                "Type=Folder",
                "Location=" + where,
                "Size=Working it out...",
                "Contains=1 item",
                "Modified=",
                "Opened="}},
        {"link",
            {"shortcut.pdf", false},
            {"Name=shortcut.pdf",
                "Type=Link",
                "Location=" + where,
                "Size=" + core::byte_count_text(fs::read_symlink(m_folder / "shortcut.pdf").string().size()),
                "Modified=",
                "Opened="}},
        {"deleted item",
            {"gone.txt", false},
            {"Name=gone.txt", "Type=TXT file", "Location=" + where, "Note=This is no longer there."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(labels(core::item_properties(m_folder, c.item, core::JobControl{})), c.rows);
    }
    const auto rows = core::item_properties(m_folder, {"report.pdf", false}, core::JobControl{});
    struct stat info {
    };
    ASSERT_EQ(::stat((m_folder / "report.pdf").c_str(), &info), 0);
    EXPECT_EQ(rows[4].value, core::local_date_text(static_cast<std::uint64_t>(info.st_mtime)));
}

TEST_F(SharePropertiesTest, SizesListingsAndAddresses)
{
    const core::SizeTotal total = core::size_of_items(m_folder,
        {{"Music", true}, {"report.pdf", false}, {"shortcut.pdf", false}},
        core::JobControl{});
    EXPECT_TRUE(total.known);
    EXPECT_EQ(total.total, 3000u + 1234u) << "a link adds nothing of what it points at";
    EXPECT_EQ(core::size_of_items(m_folder, {}, core::JobControl{}).total, 0u);

    const auto listed = core::list_local_folder(m_folder, {"Music"});
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value->size(), 1u);
    EXPECT_EQ(listed.value->front().name, "Rock");
    EXPECT_EQ(core::list_local_folder(m_folder, {"Gone"}).error,
        "This folder could not be read. It may have been moved, or you may not be allowed to look inside.");
    EXPECT_EQ(core::list_local_folder(m_folder, {".."}).error, "That folder name cannot be opened here.");

    EXPECT_EQ(core::smb_address("192.168.1.20", "My Music"), "smb://192.168.1.20/My%20Music");
    EXPECT_EQ(core::local_date_text(0).size(), std::string("01 Jan 1970, 00:00").size());
}

} // namespace
