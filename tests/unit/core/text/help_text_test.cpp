#include "core/text/help_text.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace
{

using Lines = std::vector<std::string>;

TEST(SplitTextLines, FillsWordsGreedilyWithinTheWidth)
{
    const std::string ninety_four(94, 'a');
    struct Case {
        const char* name;
        std::string text;
        std::size_t width;
        Lines expected;
    };
    const Case cases[] = {
        {"94 characters fit one line",
            std::string(47, 'a') + " " + std::string(46, 'b'),
            94,
            {std::string(47, 'a') + " " + std::string(46, 'b')}},
        {"one more word makes two lines",
            std::string(47, 'a') + " " + std::string(46, 'b') + " c",
            94,
            {std::string(47, 'a') + " " + std::string(46, 'b'), "c"}},
        {"a long word stands alone, uncut", "x " + std::string(120, 'w') + " y", 94, {"x", std::string(120, 'w'), "y"}},
        {"line breaks cut pieces; a trailing one gives an empty line", "one\ntwo\n", 94, {"one", "two", ""}},
        {"runs of white space are one gap", "  a \t  b  ", 94, {"a b"}},
        {"the empty text is one empty line", "", 94, {""}},
        {"characters, not bytes", "\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", 5, {"\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::split_text_lines(c.text, c.width), c.expected);
    }
}

TEST(LayoutHelpText, PlacesEntriesWithTheirGaps)
{
    const std::vector<core::HelpEntry> entries{
        {1, "Heading"},
        {0, "Paragraph"},
        {1, "Second heading"},
        {2, "Bullet"},
        {7, "Any other kind is a bullet"},
    };
    const core::HelpLayout layout = core::layout_help_text(entries);
    ASSERT_EQ(layout.rows.size(), 5U);
    EXPECT_EQ(layout.rows[0], (core::HelpRow{"Heading", 0, 22, 1})) << "the first heading starts at 0";
    EXPECT_EQ(layout.rows[1].top, 26);
    EXPECT_EQ(layout.rows[2].top, 26 + 19 + 10 + 8) << "a later heading sits 8 below the gap before it";
    EXPECT_EQ(layout.rows[3].top, 63 + 22 + 4);
    EXPECT_EQ(layout.rows[4].top, 89 + 19 + 5);
    EXPECT_EQ(layout.height, 113 + 19 + 5);
    EXPECT_EQ(core::layout_help_text({}).height, 0);
}

TEST(HelpDocuments, HaveTheirTitlesAndShapes)
{
    struct Case {
        const char* id;
        const char* title;
        int headings;
        int paragraphs;
        int bullets;
    };
    const Case cases[] = {
        {"guide", "User Operation Help Guide", 11, 15, 26},
        {"thanks", "Upstream Acknowledgements", 3, 2, 15},
        {"eula", "End User Licence Agreement (EULA)", 12, 14, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto document = core::help_document(c.id);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->title, c.title);
        const auto count = [&](int kind) {
            return std::count_if(document->entries.begin(), document->entries.end(), [&](const core::HelpEntry& e) {
                return e.kind == kind;
            });
        };
        EXPECT_EQ(count(1), c.headings);
        EXPECT_EQ(count(0), c.paragraphs);
        EXPECT_EQ(count(2), c.bullets);
    }
    const auto guide = core::help_document("guide");
    std::vector<std::string> headings;
    for (const auto& e : guide->entries)
        if (e.kind == 1)
            headings.emplace_back(e.text);
    EXPECT_EQ(headings,
        (std::vector<std::string>{"USER OPERATION HELP GUIDE",
            "The tabs along the top",
            "Trusted devices and intruders",
            "Sharing folders and printers",
            "The folder window",
            "Looking after your network",
            "Admin and link passwords",
            "Settings",
            "Appearance",
            "Safe to use",
            "Getting help"}));
    EXPECT_FALSE(core::help_document("Guide"));
    EXPECT_FALSE(core::help_document(""));
}

} // namespace
