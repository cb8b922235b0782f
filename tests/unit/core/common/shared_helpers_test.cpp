#include "core/common/unix_time.h"
#include "core/text/natural_order.h"
#include "core/text/peer_text.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(CleanPeerText, RemovesControlsTrimsAndCutsByCharacters)
{
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    const std::string accented_64 = [] {
        std::string s;
        for (int i = 0; i < 64; ++i)
            s += "\xC3\xA9";
        return s;
    }();
    const Case cases[] = {
        {"tab removed, not turned into a space", "  Bob\tPC  ", "BobPC"},
        {"70 letters keep 64", std::string(70, 'a'), std::string(64, 'a')},
        {"64 accented letters are kept whole", accented_64, accented_64},
        {"only controls and blanks", "\x01 \x7f\xC2\x85\xC2\xA0\xE3\x80\x80", ""},
        {"C1 control removed",
            "a\xC2\x9B"
            "b",
            "ab"},
        {"next-line is a control inside, removed before trimming",
            "\x01 a\xC2\x85"
            "b\xC2\x9F \xC2\xA0",
            "ab"},
        {"unicode blanks trimmed", "\xE2\x80\x83name\xE3\x80\x80", "name"},
        {"right-to-left override removed",
            "Home\xE2\x80\xAE"
            "evil",
            "Homeevil"},
        {"every embedding and override removed",
            "\xE2\x80\xAA"
            "a\xE2\x80\xAB"
            "b\xE2\x80\xAC"
            "c\xE2\x80\xAD"
            "d\xE2\x80\xAE"
            "e",
            "abcde"},
        {"every isolate removed",
            "\xE2\x81\xA6"
            "a\xE2\x81\xA7"
            "b\xE2\x81\xA8"
            "c\xE2\x81\xA9",
            "abc"},
        {"every direction mark removed",
            "\xE2\x80\x8E"
            "a\xE2\x80\x8F"
            "b\xD8\x9C"
            "c",
            "abc"},
        {"a name that marks would reverse",
            "\xE2\x80\x8F"
            "Office\xD8\x9C"
            "-PC\xE2\x80\x8E",
            "Office-PC"},
        {"direction controls and blanks only", "\xE2\x80\xAE \xE2\x81\xA9", ""},
        {"neighbours of the direction controls stay",
            "\xE2\x80\xA9"
            "a\xE2\x80\xAF"
            "b\xE2\x81\xA5"
            "c\xE2\x81\xAA",
            "a\xE2\x80\xAF"
            "b\xE2\x81\xA5"
            "c\xE2\x81\xAA"},
        {"neighbours of the direction marks stay",
            "a\xE2\x80\x8D"
            "b\xE2\x80\x90"
            "c\xD8\x9B"
            "d\xD8\x9D",
            "a\xE2\x80\x8D"
            "b\xE2\x80\x90"
            "c\xD8\x9B"
            "d\xD8\x9D"},
        {"cut after trimming may end in a space", " " + std::string(63, 'x') + " y", std::string(63, 'x') + " "},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::clean_peer_text(c.input), c.expected);
    }
    EXPECT_EQ(core::clean_peer_text(std::string(250, 'z'), 200).size(), 200u);
}

TEST(NaturalCompare, OrdersNamesAsPeopleRead)
{
    struct Case {
        const char* a;
        const char* b;
        std::strong_ordering expected;
    };
    const Case cases[] = {
        {"file2", "file10", std::strong_ordering::less},
        {"File2", "file2", std::strong_ordering::equal},
        {"a01", "a1", std::strong_ordering::equal},
        {"a", "a1", std::strong_ordering::less},
        {"", "a", std::strong_ordering::less},
        {"a2", "a 2", std::strong_ordering::less},
        {"1", "a", std::strong_ordering::less},
        {"x9", "x09b", std::strong_ordering::less},
        {"\xC3\x89tage", "\xC3\xA9tage", std::strong_ordering::equal},
        {"00", "", std::strong_ordering::greater},
        {"99999999999999999999999", "100000000000000000000000", std::strong_ordering::less},
        {"z", "\xC3\xA9", std::strong_ordering::less},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(core::natural_compare(c.a, c.b), c.expected);
        EXPECT_EQ(core::natural_compare(c.b, c.a), 0 <=> (core::natural_compare(c.a, c.b) <=> 0));
    }
    // Full lower-case mapping: capital I with dot above becomes two characters.
    const auto chunks = core::split_natural_chunks("\xC4\xB0"
                                                   "2");
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].text, "i\xCC\x87");
}

TEST(UnixNowSecs, DropsFractionsAndClampsBeforeTheEpoch)
{
    using namespace std::chrono;
    EXPECT_EQ(core::unix_secs_at(system_clock::time_point{} - seconds(5)), 0u);
    EXPECT_EQ(core::unix_secs_at(system_clock::time_point{} - milliseconds(1)), 0u);
    EXPECT_EQ(core::unix_secs_at(system_clock::time_point{} + milliseconds(1999)), 1u);
    EXPECT_GT(core::unix_now_secs(), 1700000000u);
}

} // namespace
