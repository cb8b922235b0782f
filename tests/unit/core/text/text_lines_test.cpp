#include "core/text/text_lines.h"

#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using TextLines = std::vector<std::string_view>;

TEST(TextLines, SplitsAtLineFeedsWithTheirCarriageReturns)
{
    struct Case {
        const char* name;
        std::string_view text;
        core::CarriageReturns carriage_returns;
        TextLines expected;
    };
    using enum core::CarriageReturns;
    const Case cases[] = {
        {"empty text has no line", "", drop, {}},
        {"a last line without a line feed counts", "one\ntwo", drop, {"one", "two"}},
        {"a final line feed adds no empty line", "one\ntwo\n", drop, {"one", "two"}},
        {"empty lines inside are kept", "one\n\n\ntwo\n", drop, {"one", "", "", "two"}},
        {"a lone line feed is one empty line", "\n", drop, {""}},
        {"empty lines at the end before the last feed are kept", "one\n\n", drop, {"one", ""}},
        {"CR LF ends lose the carriage return", "one\r\ntwo\r\n", drop, {"one", "two"}},
        {"only one carriage return goes", "one\r\r\n", drop, {"one\r"}},
        {"a carriage return inside a line stays", "a\rb\n", drop, {"a\rb"}},
        {"a carriage return after the last feed is no line", "one\n\r", drop, {"one"}},
        {"a last line loses its carriage return", "one\ntwo\r", drop, {"one", "two"}},
        {"kept carriage returns stay on each line", "one\r\ntwo\r\n", keep, {"one\r", "two\r"}},
        {"a kept carriage return after the last feed is a line", "one\n\r", keep, {"one", "\r"}},
        {"kept: a final line feed adds no empty line", "one\n", keep, {"one"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::text_lines(c.text, c.carriage_returns), c.expected);
    }
}

TEST(TextLines, LinesPointIntoTheText)
{
    const std::string_view text = "first\r\nsecond";
    const TextLines lines = core::text_lines(text);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].data(), text.data());
    EXPECT_EQ(lines[1].data(), text.data() + 7);
}

} // namespace
