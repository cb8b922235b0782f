#include "core/common/program_version.h"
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

/// The kinds of a document's blocks in order: H a heading, P a paragraph, L a list item.
std::string kind_pattern(const core::HelpDocument& document)
{
    std::string pattern;
    for (const auto& entry : document.entries)
        pattern += entry.kind == 1 ? 'H' : entry.kind == 0 ? 'P' : 'L';
    return pattern;
}

/// The blocks that follow a heading, up to the next heading.
std::vector<core::HelpEntry> section(const core::HelpDocument& document, std::string_view heading)
{
    std::vector<core::HelpEntry> blocks;
    bool inside = false;
    for (const auto& entry : document.entries) {
        if (entry.kind == 1) {
            inside = entry.text == heading;
            continue;
        }
        if (inside)
            blocks.push_back(entry);
    }
    return blocks;
}

bool starts_with(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

TEST(HelpDocuments, FollowTheirBlockStructure)
{
    struct Case {
        const char* id;
        const char* pattern;
    };
    // The acknowledgements: 7 outside libraries, 8 groups of system programs, then a closing paragraph. The licence:
    // its title heading, the version line, then numbered sections each with its paragraphs.
    const Case cases[] = {
        {"thanks", "HPHLLLLLLLHLLLLLLLLP"},
        {"eula", "HPHPHPHPHPHPPHPHPHPHPHPHPP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto document = core::help_document(c.id);
        ASSERT_TRUE(document);
        EXPECT_EQ(kind_pattern(*document), c.pattern);
    }
    const auto thanks = core::help_document("thanks");
    EXPECT_EQ(thanks->entries[2].text, "Built with");
    EXPECT_EQ(thanks->entries[10].text, "Worked with on your computer");

    const auto eula = core::help_document("eula");
    EXPECT_NE(eula->entries[0].text.find("ZORVIK NETWORK MANAGER"), std::string_view::npos);
    EXPECT_NE(eula->entries[0].text.find("END USER LICENCE AGREEMENT"), std::string_view::npos);
    EXPECT_EQ(eula->entries[1].text, "Version " + std::string(core::program_version));
    for (std::size_t i = 2, number = 1; i < eula->entries.size(); ++i) {
        if (eula->entries[i].kind != 1)
            continue;
        SCOPED_TRACE(eula->entries[i].text);
        EXPECT_TRUE(starts_with(eula->entries[i].text, std::to_string(number++) + ". ")) << "sections are numbered";
    }
}

TEST(HelpDocuments, GuideWelcomesListsTheTabsAndSaysWhereHelpIs)
{
    const auto guide = core::help_document("guide");
    ASSERT_TRUE(guide);
    ASSERT_GE(guide->entries.size(), 2U);
    EXPECT_TRUE(starts_with(guide->entries[1].text,
        "Welcome to Zorvik Network Manager. It looks after your home network in plain words."));

    std::vector<std::string> tab_starts;
    for (const auto& entry : section(*guide, "The tabs along the top"))
        if (entry.kind == 2)
            tab_starts.emplace_back(entry.text.substr(0, entry.text.find(':')));
    EXPECT_EQ(tab_starts, (std::vector<std::string>{"STATUS", "MAP", "DEVICES", "SHARES", "TASKS", "LINK", "GUIDE"}));

    const auto help = section(*guide, "Getting help");
    ASSERT_EQ(help.size(), 1U) << "one paragraph";
    EXPECT_EQ(help[0].kind, 0);
    EXPECT_NE(help[0].text.find("support@zorvik.net"), std::string_view::npos);
    EXPECT_NE(help[0].text.find("www.zorvik.net"), std::string_view::npos);

    const auto pages = section(*guide, "Looking after your network");
    for (const char* page : {"Net Troubleshooting",
             "LAN Troubleshooting",
             "Wired Connection",
             "Wi-Fi Connection",
             "Wi-Fi Defence",
             "Security & Alerts",
             "Network History",
             "Net Access Control",
             "Add a Device"}) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [&](const core::HelpEntry& e) {
            return e.kind == 2 && starts_with(e.text, page);
        })) << "one list item per task page";
    }
}

} // namespace
