#include "core/sharing/item_sizes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(ItemSizes, ByteCountTexts)
{
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 bytes"},
        {1023, "1,023 bytes"},
        {1024, "1 KB (1,024 bytes)"},
        {1536, "2 KB (1,536 bytes)"},
        {1234567, "1.2 MB (1,234,567 bytes)"},
        {2621440, "2.5 MB (2,621,440 bytes)"},
        {1073741824, "1.0 GB (1,073,741,824 bytes)"},
        {18446744073709551615ULL, "17179869184.0 GB (18,446,744,073,709,551,615 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(core::byte_count_text(c.bytes), c.text);
    }
}

TEST(ItemSizes, TypesCountsAndNumbers)
{
    struct TypeCase {
        const char* name;
        bool is_folder;
        const char* type;
    };
    const TypeCase types[] = {
        {"report.pdf", false, "PDF file"},
        {"archive.tar.gz", false, "GZ file"},
        {".profile", false, "PROFILE file"},
        {"photo.jpeg", false, "JPEG file"},
        {"backup.download", false, "File"},
        {"notes.", false, "File"},
        {"README", false, "File"},
        {"Music.old", true, "Folder"},
    };
    for (const auto& c : types) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::item_type_text(c.name, c.is_folder), c.type);
    }
    EXPECT_EQ(core::item_count_text(0), "0 items");
    EXPECT_EQ(core::item_count_text(1), "1 item");
    EXPECT_EQ(core::item_count_text(12), "12 items");
    struct NumberCase {
        const char* text;
        std::optional<std::uint64_t> value;
    };
    const NumberCase numbers[] = {
        {"1234", 1234},
        {"+7", 7},
        {"+", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::read_unsigned_number(c.text), c.value);
    }
}

TEST(ItemSizes, AllinfoAndDuAnswers)
{
    const std::string allinfo = "altname: REPORT~1.PDF\r\n"
                                "create_time:    Mon Dec 14 10:00:00 2026 UTC\n"
                                "write_time:     Tue Dec 15 11:30:00 2026 UTC\n"
                                "attributes: A (20)\n"
                                "stream: [::$DATA], 1234567 bytes\n"
                                "stream: [:extra:$DATA], 99 bytes\n";
    std::vector<core::PropertyRow> file_rows{{"Name", "report.pdf"}, {"Type", "PDF file"}, {"Location", "//h/s"}};
    core::add_allinfo_rows(allinfo, false, file_rows);
    const std::vector<core::PropertyRow> file_expected{{"Name", "report.pdf"},
        {"Type", "PDF file"},
        {"Location", "//h/s"},
        {"Size", "1.2 MB (1,234,567 bytes)"},
        {"Created", "Mon Dec 14 10:00:00 2026 UTC"},
        {"Modified", "Tue Dec 15 11:30:00 2026 UTC"},
        {"Attributes", "A (20)"}};
    EXPECT_EQ(file_rows, file_expected) << "one Size row, from the first stream, placed fourth";

    std::vector<core::PropertyRow> folder_rows{{"Name", "Music"}, {"Type", "Folder"}, {"Location", "//h/s"}};
    core::add_allinfo_rows(allinfo, true, folder_rows);
    EXPECT_EQ(folder_rows.size(), 6u) << "a folder takes no stream size";

    struct DuCase {
        const char* name;
        std::string text;
        std::optional<std::uint64_t> total;
    };
    const DuCase du[] = {
        {"total line", "\n\t\t12 blocks of size 1024. 4 blocks available\nTotal number of bytes: 4096\n", 4096},
        {"plus sign", "Total number of bytes: +5\n", 5},
        {"no total", "nothing here\n", std::nullopt},
        {"not a number", "Total number of bytes: many\n", std::nullopt},
    };
    for (const auto& c : du) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::read_du_total(c.text), c.total);
    }
}

} // namespace
