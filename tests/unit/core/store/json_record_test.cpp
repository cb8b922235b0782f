#include "core/store/json_record.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

struct Sample {
    std::uint32_t version = 0;
    std::string name;
    std::optional<std::string> nick;
    bool on = false;
    std::uint64_t stamp = 0;
    std::vector<std::string> tags;
    std::map<std::string, std::uint64_t> times;
    std::optional<std::string> answer;

    bool operator==(const Sample&) const = default;
};

void read_sample(core::RecordReader& reader, Sample& out)
{
    reader.number_u32("version", out.version, core::Need::Required);
    reader.text("name", out.name);
    reader.optional_text("nick", out.nick);
    reader.flag("on", out.on);
    reader.number_u64("stamp", out.stamp);
    reader.text_list("tags", out.tags);
    reader.map("times", out.times, core::read_u64_value);
    reader.choice("answer", out.answer, {"opened", "declined"});
}

void write_sample(core::PrettyWriter& writer, const Sample& in)
{
    writer.number_field("version", in.version);
    writer.text_field("name", in.name);
    writer.optional_text_field("nick", in.nick);
    writer.flag_field("on", in.on);
    writer.number_field("stamp", in.stamp);
    writer.text_list_field("tags", in.tags);
    writer.key("times");
    writer.begin_object();
    for (const auto& [key, value] : in.times)
        writer.number_field(key, value);
    writer.end_object();
    writer.optional_text_field("answer", in.answer);
}

core::Result<Sample> parse_sample(std::string_view text)
{
    return core::read_record<Sample>(text, read_sample);
}

std::string nested(std::string_view key, int levels, std::string_view inner = "1")
{
    std::string text = "{\"version\": 1, \"" + std::string(key) + "\": ";
    text.append(static_cast<std::size_t>(levels), '[');
    text += inner;
    text.append(static_cast<std::size_t>(levels), ']');
    return text + "}";
}

TEST(JsonRecordReader, RefusesWhatTheRulesRefuse)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty text", ""},
        {"only white space", "  \n"},
        {"truncated", "{\"version\": 1, \"name\": \"ab"},
        {"binary garbage", std::string("\x00\xff\x13{", 4)},
        {"byte-order mark", "\xEF\xBB\xBF{\"version\": 1}"},
        {"form feed is not white space", "\f{\"version\": 1}"},
        {"trailing text", "{\"version\": 1} x"},
        {"second value", "{\"version\": 1}{\"version\": 1}"},
        {"top level is a list", "[{\"version\": 1}]"},
        {"required key missing", "{\"name\": \"a\"}"},
        {"field key given twice", "{\"version\": 1, \"name\": \"a\", \"name\": \"b\"}"},
        {"required key given twice", "{\"version\": 1, \"version\": 1}"},
        {"null for a flag", "{\"version\": 1, \"on\": null}"},
        {"number for a flag", "{\"version\": 1, \"on\": 1}"},
        {"quoted number", "{\"version\": \"1\"}"},
        {"number with a fraction", "{\"version\": 1.0}"},
        {"number with an exponent", "{\"version\": 1e0}"},
        {"negative number", "{\"version\": -1}"},
        {"negative zero", "{\"version\": -0}"},
        {"u32 past its range", "{\"version\": 4294967296}"},
        {"u64 past its range", "{\"version\": 1, \"stamp\": 18446744073709551616}"},
        {"null for a text", "{\"version\": 1, \"name\": null}"},
        {"number for a text", "{\"version\": 1, \"name\": 5}"},
        {"number for an optional text", "{\"version\": 1, \"nick\": 5}"},
        {"number in a text list", "{\"version\": 1, \"tags\": [\"a\", 2]}"},
        {"wrong value kind in a map", "{\"version\": 1, \"times\": {\"a\": \"1\"}}"},
        {"choice with an unknown name", "{\"version\": 1, \"answer\": \"maybe\"}"},
        {"lone high surrogate", "{\"version\": 1, \"name\": \"\\ud800\"}"},
        {"lone low surrogate", "{\"version\": 1, \"name\": \"\\udc00x\"}"},
        {"raw control character in a string", "{\"version\": 1, \"name\": \"a\tb\"}"},
        {"invalid UTF-8 in a string", "{\"version\": 1, \"name\": \"\xC3\x28\"}"},
        {"malformed value under an unknown key", "{\"version\": 1, \"extra\": [1,]}"},
        {"comment", "{\"version\": 1 /* c */}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = parse_sample(c.text);
        EXPECT_FALSE(result.value.has_value());
        EXPECT_FALSE(result.error.empty());
    }
}

Sample with_version(std::uint32_t version, const std::function<void(Sample&)>& edit = {})
{
    Sample sample;
    sample.version = version;
    if (edit)
        edit(sample);
    return sample;
}

TEST(JsonRecordReader, AcceptsWhatTheRulesAllow)
{
    struct Case {
        const char* name;
        std::string text;
        Sample expected;
    };
    const Case cases[] = {
        {"only the required key gives defaults", "{\"version\": 1}", with_version(1)},
        {"unknown key is ignored", "{\"version\": 1, \"later\": {\"a\": [1, 2.5, null]}}", with_version(1)},
        {"duplicate keys inside an unknown value",
            "{\"version\": 1, \"later\": {\"a\": 1, \"a\": 2}}",
            with_version(1)},
        {"map key given twice keeps the later value",
            "{\"version\": 1, \"times\": {\"b\": 1, \"a\": 2, \"b\": 3}}",
            with_version(1,
                [](Sample& s) {
                    s.times = {{"a", 2}, {"b", 3}};
                })},
        {"null optional text and null choice", "{\"version\": 1, \"nick\": null, \"answer\": null}", with_version(1)},
        {"trailing white space and line breaks", " \t\r\n{\"version\": 1}\r\n \t", with_version(1)},
        {"largest numbers",
            "{\"version\": 4294967295, \"stamp\": 18446744073709551615}",
            with_version(4294967295u,
                [](Sample& s) {
                    s.stamp = 18446744073709551615u;
                })},
        {"escapes and a surrogate pair",
            "{\"version\": 1, \"name\": \"\\u00e9\\t\\\"\\/\\ud83d\\ude00\"}",
            with_version(1,
                [](Sample& s) {
                    s.name = "\xC3\xA9\t\"/\xF0\x9F\x98\x80";
                })},
        {"key case matters", "{\"version\": 1, \"Name\": 5}", with_version(1)},
        {"deep value under an unknown key", nested("later", 5000), with_version(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = parse_sample(c.text);
        ASSERT_TRUE(result.value.has_value()) << result.error;
        EXPECT_EQ(*result.value, c.expected);
    }
}

// A chain of objects {"next": {"next": ...}} read through a reader that follows "next": values the reader takes
// count toward the depth limit; the top-level object is level 1.
std::string read_chain(const core::JsonNode& node)
{
    core::RecordReader reader(node);
    if (const auto* next = reader.field("next"))
        return read_chain(*next);
    return reader.error();
}

std::string chain(int levels)
{
    std::string text;
    for (int i = 1; i < levels; ++i)
        text += "{\"next\": ";
    text += "{}";
    text.append(static_cast<std::size_t>(levels - 1), '}');
    return text;
}

TEST(JsonRecordReader, DepthLimitCountsReadValuesOnly)
{
    struct Case {
        const char* name;
        int levels;
        bool readable;
    };
    const Case cases[] = {
        {"127 levels are read", 127, true},
        {"128 levels are unreadable", 128, false},
        {"far past the limit", 100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tree = core::parse_json_strict(chain(c.levels));
        ASSERT_TRUE(tree.value.has_value()) << tree.error;
        EXPECT_EQ(read_chain(*tree.value).empty(), c.readable);
    }
}

TEST(JsonRecordWriter, WritesThePrettyLayoutByteForByte)
{
    Sample sample;
    sample.version = 1;
    sample.name = "a\tb\"c\xC3\xA9/\x7F\x01\\";
    sample.tags = {"x", "y"};
    const std::string expected = "{\n"
                                 "  \"version\": 1,\n"
                                 "  \"name\": \"a\\tb\\\"c\xC3\xA9/\x7F\\u0001\\\\\",\n"
                                 "  \"nick\": null,\n"
                                 "  \"on\": false,\n"
                                 "  \"stamp\": 0,\n"
                                 "  \"tags\": [\n"
                                 "    \"x\",\n"
                                 "    \"y\"\n"
                                 "  ],\n"
                                 "  \"times\": {},\n"
                                 "  \"answer\": null\n"
                                 "}";
    EXPECT_EQ(core::write_record(sample, write_sample), expected);
}

TEST(JsonRecordWriter, EmptyRecordAndNestedLists)
{
    EXPECT_EQ(core::write_record(0, [](core::PrettyWriter&, int) {}), "{}");
    core::PrettyWriter writer;
    writer.begin_object();
    writer.key("a");
    writer.begin_list();
    writer.begin_list();
    writer.end_list();
    writer.begin_object();
    writer.flag_field("b", true);
    writer.end_object();
    writer.end_list();
    writer.end_object();
    EXPECT_EQ(writer.result(), "{\n  \"a\": [\n    [],\n    {\n      \"b\": true\n    }\n  ]\n}");
}

TEST(JsonRecordWriter, StreamedPiecesJoinToTheSameText)
{
    Sample sample = with_version(3, [](Sample& s) {
        s.name = std::string(100, 'n');
        s.tags = {"a", "b", "c"};
        s.times = {{"x", 1}, {"y", 2}};
    });
    std::string joined;
    std::size_t pieces = 0;
    core::PrettyWriter writer(
        [&](std::string_view piece) {
            joined += piece;
            ++pieces;
        },
        16);
    writer.begin_object();
    write_sample(writer, sample);
    writer.end_object();
    writer.flush();
    EXPECT_GT(pieces, 3u);
    EXPECT_EQ(joined, core::write_record(sample, write_sample));
}

TEST(JsonRecordWriter, RoundTripGivesTheSameRecordAndBytes)
{
    Sample sample;
    sample.version = 7;
    sample.name = "\xE2\x80\xA8 line\nbreak \x1F";
    sample.nick = "";
    sample.on = true;
    sample.stamp = 18446744073709551615u;
    sample.tags = {"", "\"q\""};
    sample.times = {{"b", 2}, {"a", 1}, {"\xC3\xA9", 3}};
    sample.answer = "declined";
    const auto text = core::write_record(sample, write_sample);
    const auto back = parse_sample(text);
    ASSERT_TRUE(back.value.has_value()) << back.error;
    EXPECT_EQ(*back.value, sample);
    EXPECT_EQ(core::write_record(*back.value, write_sample), text);
}

} // namespace
