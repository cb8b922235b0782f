#include "core/sharing/windows/powershell_json.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

const std::string bom = "\xEF\xBB\xBF";

TEST(PowershellJson, AnswersAsLists)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t count;
    };
    const Case cases[] = {
        {"empty text", "", 0},
        {"null", "null", 0},
        {"empty array", "[]", 0},
        {"white space only", " \r\n\t ", 0},
        {"bare object is one element", R"({"name":"A","path":"C:\\A"})", 1},
        {"array of two", R"([{"a":1},{"a":2}])", 2},
        {"byte-order mark", bom + "[1,2,3]", 3},
        {"white space then byte-order mark", "  " + bom + "[1]", 1},
        {"two byte-order marks", bom + bom + R"({"a":1})", 1},
        {"byte-order mark then white space", bom + " \n[1,2]", 2},
        {"trailing characters", "[1] x", 0},
        {"a number", "5", 0},
        {"a string", R"("text")", 0},
        {"broken", "[1,", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::parse_powershell_json_list(core::parse_powershell_json_value(c.text)).size(), c.count);
    }
}

TEST(PowershellJson, SharedFolders)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<core::LocalShare> shares;
    };
    const Case cases[] = {
        {"bare object without known",
            R"({"name":" Music ","path":"D:\\Music"})",
            {{"Music", "D:\\Music", false, true, true}}},
        {"hidden shares and a null path dropped",
            R"([{"name":"C$","path":"C:\\"},{"name":"X","path":null},{"name":"","path":"E:\\"}])",
            {}},
        {"known with write as a string",
            R"([{"name":"A","path":"p","known":true,"write":"true"}])",
            {{"A", "p", false, false, true}}},
        {"known as a string",
            R"([{"name":"A","path":"p","known":"yes","write":false}])",
            {{"A", "p", false, true, true}}},
        {"known and writable",
            R"([{"name":"A","path":"p","known":true,"write":true}])",
            {{"A", "p", false, true, true}}},
        {"sorted by lower-cased name",
            R"([{"name":"beta","path":"b"},{"name":"Alpha","path":"a"},)"
            R"({"name":"alpha2","path":"c"}])",
            {{"Alpha", "a", false, true, true}, {"alpha2", "c", false, true, true}, {"beta", "b", false, true, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::read_shared_folders(c.text), c.shares);
    }
}

} // namespace
