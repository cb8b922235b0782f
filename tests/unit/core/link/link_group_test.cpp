#include "core/link/link_group.h"
#include "core/link/link_text.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

class GroupFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zorvik-group-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = m_dir / "group.json";
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    void write(const std::string& text)
    {
        std::ofstream(m_path, std::ios::binary) << text;
    }

    fs::path m_dir;
    fs::path m_path;
};

std::string key(char digit)
{
    return std::string(64, digit);
}

TEST_F(GroupFile, EmptyStateIsWrittenExactly)
{
    EXPECT_EQ(core::group_state_to_json(core::State{}),
        "{\n  \"version\": 1,\n  \"group\": null,\n  \"pending\": [],\n  \"denied\": [],\n  \"joining\": null\n}");
}

TEST_F(GroupFile, RoundTrip)
{
    core::State state;
    state.group = core::Group{"0123456789abcdef0123456789abcdef",
        "Home \"Link\"",
        1700000000,
        {{key('a'), "Den", 1}},
        {{key('b'), 9}, {key('c'), 3}}};
    state.pending = {{key('d'), "Study\tPC", "192.168.1.9:47321", 5}};
    state.denied = {{key('e'), 7}};
    state.joining = core::Joining{key('f'), "Host", "10.0.0.2:47321", "Home", 11};
    ASSERT_FALSE(core::write_group_state_json(state, m_path));
    auto read = core::read_group_state_json(m_path);
    state.pending[0].name = "StudyPC"; // the tab is a control character, cleaned away on reading
    EXPECT_EQ(read, state);
}

TEST_F(GroupFile, UnreadableFilesGiveTheEmptyState)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"version 2", R"({"version":2})"},
        {"no version", R"({"group":null})"},
        {"pending null", R"({"version":1,"pending":null})"},
        {"not json", "{"},
        {"empty file", ""},
        {"trailing text", R"({"version":1} x)"},
        {"time with fraction", R"({"version":1,"denied":[{"public":")" + key('a') + R"(","at":1.0}]})"},
        {"negative time", R"({"version":1,"denied":[{"public":")" + key('a') + R"(","at":-1}]})"},
        {"version twice", R"({"version":1,"version":1})"},
        {"member without name",
            R"({"version":1,"group":{"id":"x","name":"y","members":[{"public":")" + key('a') + R"("}]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        EXPECT_EQ(core::read_group_state_json(m_path), core::State{});
    }
    fs::remove(m_path);
    EXPECT_EQ(core::read_group_state_json(m_path), core::State{}) << "missing file";
    write(R"({"version":1,"x":")" + std::string(262144, 'a') + "\"}");
    EXPECT_EQ(core::read_group_state_json(m_path), core::State{}) << "file over 262,144 bytes";
}

TEST_F(GroupFile, BadEntriesAreDroppedOneByOne)
{
    std::string removed;
    for (int i = 0; i < 200; ++i) {
        removed +=
            std::string(i ? "," : "") + R"({"public":")" + key('a') + R"(","at":)" + std::to_string(i % 150) + "}";
    }
    std::string pending;
    for (int i = 0; i < 70; ++i)
        pending += std::string(i ? "," : "") + R"({"public":")" + key('b') + R"(","name":"n)" + std::to_string(i)
            + R"(","address":"10.0.0.1 :47321\u00e9"})";
    write(R"({"version":1,"unknown":{"a":[1]},"group":{"id":"g","name":"  Home\u0007  ","members":[)"
          R"({"public":")"
        + std::string(64, 'A') + R"(","name":"Upper"},{"public":")" + key('c') + R"(","name":"  "},{"public":")"
        + key('d') + R"(","name":"Kept","at":4}],"removed":[)" + removed + R"(]},"pending":[)" + pending + R"(]})");
    const auto state = core::read_group_state_json(m_path);
    ASSERT_TRUE(state.group);
    EXPECT_EQ(state.group->name, "Home");
    ASSERT_EQ(state.group->members.size(), 1u);
    EXPECT_EQ(state.group->members[0].name, "Kept");
    ASSERT_EQ(state.group->removed.size(), 128u);
    EXPECT_EQ(state.group->removed.front().at, 149u);
    EXPECT_TRUE(std::is_sorted(state.group->removed.begin(), state.group->removed.end(), [](auto& a, auto& b) {
        return a.at > b.at;
    }));
    ASSERT_EQ(state.pending.size(), 64u);
    EXPECT_EQ(state.pending[0].name, "n0");
    EXPECT_EQ(state.pending[0].address, "10.0.0.1:47321");
}

TEST_F(GroupFile, GroupWithLongIdIsDroppedAndTheRestStays)
{
    write(R"({"version":1,"group":{"id":")" + std::string(33, 'a') + R"(","name":"Home"},"denied":[{"public":")"
        + key('a') + R"("}],"joining":{"host_public":")" + key('b')
        + R"(","host_name":"H","address":"a","group_name":"G"}})");
    const auto state = core::read_group_state_json(m_path);
    EXPECT_FALSE(state.group);
    EXPECT_EQ(state.denied.size(), 1u);
    EXPECT_TRUE(state.joining);
}

TEST(LinkText, KeyTextAndAddresses)
{
    EXPECT_TRUE(core::is_key_text(key('f')));
    EXPECT_FALSE(core::is_key_text(std::string(64, 'F')));
    EXPECT_FALSE(core::is_key_text(std::string(63, 'a')));
    EXPECT_EQ(core::clean_peer_address(" 10.0.0.1 : 5\xc3\xa9 "), "10.0.0.1:5");
    EXPECT_EQ(core::clean_peer_address(std::string(70, 'x')).size(), 64u);
}

} // namespace
