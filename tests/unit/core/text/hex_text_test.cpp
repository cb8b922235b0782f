#include "core/text/hex_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using Bytes = std::vector<std::uint8_t>;

TEST(HexText, DecodesEitherCaseAndRefusesMalformedText)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<Bytes> bytes;
    };
    const Case cases[] = {
        {"upper case", "0A", Bytes{0x0a}},
        {"lower case", "0a", Bytes{0x0a}},
        {"mixed case key", "00aBfF10", Bytes{0x00, 0xab, 0xff, 0x10}},
        {"empty", "", Bytes{}},
        {"odd length", "0a0", std::nullopt},
        {"letters past f", "zz", std::nullopt},
        {"bad first digit", "g0", std::nullopt},
        {"bad second digit", "0g", std::nullopt},
        {"non-ascii byte",
            "0\xC3\xA9"
            "a",
            std::nullopt},
        {"0x prefix", "0x0a", std::nullopt},
        {"space inside", "0a 0b", std::nullopt},
        {"nul byte", std::string("0\0", 2), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::hex_decode(c.text), c.bytes);
    }
}

TEST(HexText, PairValueReadsTwoDigitsAtThePositionOnly)
{
    EXPECT_EQ(core::hex_pair_value("zz7fzz", 2), std::uint8_t{0x7f});
    EXPECT_EQ(core::hex_pair_value("7f", 1), std::nullopt); // the text ends after one digit
    EXPECT_EQ(core::hex_pair_value("7f", 2), std::nullopt);
    EXPECT_EQ(core::hex_pair_value("-1", 0), std::nullopt);
}

TEST(HexText, WritesLowerCaseAndAppends)
{
    std::string out = "key=";
    const Bytes bytes{0x00, 0xAB, 0x10};
    core::append_hex_lower(out, bytes.data(), bytes.size());
    EXPECT_EQ(out, "key=00ab10");
    core::append_hex_lower(out, bytes.data(), 0);
    EXPECT_EQ(out, "key=00ab10");
    EXPECT_EQ(core::hex_lower(Bytes{0x00, 0xAB, 0xff}), "00abff");
    EXPECT_EQ(core::hex_lower(Bytes{}), "");
}

} // namespace
