#include "core/text/unicode_text.h"

#include <gtest/gtest.h>

namespace
{

// decode_utf8 gives one U+FFFD per byte of a malformed sequence; utf8_lossy one per maximal invalid subpart.
TEST(UnicodeText, DecoderAndLossyAgreeOnValidTextAndDifferOnlyInReplacementCount)
{
    struct Case {
        const char* name;
        std::string in;
        std::u32string decoded;
        std::string lossy;
    };
    const Case cases[] = {
        {"ascii and two-, three-, four-byte forms",
            "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
            U"a\u00E9\u20AC\U0001F600",
            "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"truncated three-byte form", "\xE2\x82", U"\uFFFD\uFFFD", "\xEF\xBF\xBD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong three-byte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF",
            "\xF4\x90\x80\x80",
            U"\uFFFD\uFFFD\uFFFD\uFFFD",
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"lone continuation then text", "\x80x", U"\uFFFDx", "\xEF\xBF\xBDx"},
        {"four-byte form cut by ascii", "\xF0\x9F\x98x", U"\uFFFD\uFFFD\uFFFDx", "\xEF\xBF\xBDx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::decode_utf8(c.in), c.decoded);
        EXPECT_EQ(core::utf8_lossy(c.in), c.lossy);
        EXPECT_EQ(core::is_valid_utf8(c.in), c.lossy == c.in);
    }
}

TEST(UnicodeText, EncoderReplacesWhatUtf8CannotCarry)
{
    EXPECT_EQ(core::encode_utf8(std::u32string{0xD800, U'a', 0x110000}),
        "\xEF\xBF\xBD"
        "a\xEF\xBF\xBD");
    EXPECT_EQ(core::encode_utf8(U"\U0010FFFF"), "\xF4\x8F\xBF\xBF");
}

TEST(UnicodeText, TrimSplitAndLowerUseTheWhiteSpaceAndCaseTables)
{
    EXPECT_EQ(core::trim_unicode("\xE3\x80\x80 a\xC2\xA0"
                                 "b\xE2\x80\xA9\t"),
        "a\xC2\xA0"
        "b");
    EXPECT_EQ(core::trim_unicode("\xE2\x80\x8B"), "\xE2\x80\x8B"); // zero-width space is not white space
    EXPECT_EQ(core::split_white_space("a\xE2\x80\x82"
                                      "b  c\xC2\x85"),
        (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(core::unicode_lower("\xC4\xB0STANBUL \xC3\x89T\xC3\x89"), "i\xCC\x87stanbul \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(core::unicode_lower("ABC"), "abc");
    EXPECT_TRUE(core::is_upper_letter(U'\u00C9'));
    EXPECT_TRUE(core::is_lower_letter(U'\u00E9'));
    EXPECT_TRUE(core::is_letter_or_number(U'\u0663'));
    EXPECT_FALSE(core::is_unicode_alphabetic(U'3'));
}

} // namespace

TEST(UnicodeText, CapitalSigmaEndingAWordBecomesTheFinalSigma)
{
    struct Case {
        const char* name;
        std::string upper;
        std::string lower;
    };
    const Case cases[] = {
        {"end of the text", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"},
        {"inside a word", "\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x82"},
        {"end of each word", "\xCE\x9F\xCE\xA3 \xCE\x9F\xCE\xA3.", "\xCE\xBF\xCF\x82 \xCE\xBF\xCF\x82."},
        {"alone is no word end", "\xCE\xA3", "\xCF\x83"},
        {"after a blank is no word end", "A \xCE\xA3", "a \xCF\x83"},
        {"a mark before the next letter is skipped",
            "\xCE\x91\xCE\xA3\xCC\x81\xCE\x91",
            "\xCE\xB1\xCF\x83\xCC\x81\xCE\xB1"},
        {"a final sigma written small stays", "\xCE\xBF\xCF\x82", "\xCE\xBF\xCF\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::unicode_lower(c.upper), c.lower);
    }
}
