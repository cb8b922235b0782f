#include "core/link/link_state.h"
#include "core/text/hex_text.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

std::string peer_key(char digit)
{
    return std::string(64, digit);
}

class LinkFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zorvik-peers-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name)
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_dir;
};

TEST_F(LinkFiles, FirstStartWritesAnOwnerOnlyIdentityAndNoPeers)
{
    auto stores = core::open_link_stores(m_dir);
    ASSERT_TRUE(stores.ok());
    EXPECT_FALSE(stores.value().notice);
    EXPECT_FALSE(fs::exists(m_dir / "peers.json"));
    struct stat info {
    };
    ASSERT_EQ(::stat((m_dir / "identity.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string text = read("identity.json");
    EXPECT_EQ(text,
        "{\n  \"version\": 1,\n  \"private\": \"" + core::hex_lower(stores.value().identity.private_key)
            + "\",\n  \"public\": \"" + core::hex_lower(stores.value().identity.public_key) + "\"\n}");
    auto again = core::load_or_create_identity(m_dir / "identity.json");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().public_key, stores.value().identity.public_key);
}

TEST_F(LinkFiles, IdentityFileReading)
{
    struct Case {
        const char* name;
        std::string text;
        bool damaged;
    };
    const std::string half = peer_key('a');
    const Case cases[] = {
        {"upper-case digits are read",
            R"({"version":1,"private":")" + std::string(64, 'A') + R"(","public":")" + std::string(64, 'B') + R"("})",
            false},
        {"extra key", R"({"version":1,"private":")" + half + R"(","public":")" + half + R"(","x":[]})", false},
        {"list form", R"([1,")" + half + R"(",")" + half + R"("])", false},
        {"version 2", R"({"version":2,"private":")" + half + R"(","public":")" + half + R"("})", true},
        {"62 digits",
            R"({"version":1,"private":")" + peer_key('a').substr(2) + R"(","public":")" + half + R"("})",
            true},
        {"odd digits", R"({"version":1,"private":")" + half + R"(","public":")" + half + R"(a"})", true},
        {"key twice", R"({"version":1,"version":1,"private":")" + half + R"(","public":")" + half + R"("})", true},
        {"public missing", R"({"version":1,"private":")" + half + R"("})", true},
        {"not json", "garbage", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("identity.json", c.text);
        auto identity = core::load_or_create_identity(m_dir / "identity.json");
        if (c.damaged) {
            ASSERT_FALSE(identity.ok());
            EXPECT_EQ(identity.error(), core::link_protocol_error("identity file is damaged"));
        } else {
            EXPECT_TRUE(identity.ok());
            EXPECT_EQ(read("identity.json"), c.text) << "a readable file is left unchanged";
        }
    }
}

TEST_F(LinkFiles, DamagedFilesAreMovedAsideWithTheRightNotice)
{
    write("identity.json", R"({"version":2})");
    auto stores = core::open_link_stores(m_dir);
    ASSERT_TRUE(stores.ok());
    EXPECT_EQ(stores.value().notice, std::string(core::identity_damaged_notice));
    EXPECT_EQ(read("identity.json.bad"), R"({"version":2})");
    EXPECT_TRUE(core::load_or_create_identity(m_dir / "identity.json").ok());

    write("identity.json", "x");
    write("peers.json", R"({"peers":[]})");
    stores = core::open_link_stores(m_dir);
    ASSERT_TRUE(stores.ok());
    EXPECT_EQ(stores.value().notice, std::string(core::peers_damaged_notice)) << "the peer notice wins";
    EXPECT_TRUE(fs::exists(m_dir / "peers.json.bad"));
    EXPECT_TRUE(stores.value().book.peers.empty());
}

TEST_F(LinkFiles, PeerBookReading)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::vector<core::Peer>> peers; // none: the file is refused
    };
    const Case cases[] = {
        {"no peers key", R"({"version":1})", std::vector<core::Peer>{}},
        {"no version", R"({"peers":[]})", {}},
        {"version 2", R"({"version":2,"peers":[]})", {}},
        {"only name and public",
            R"({"version":1,"peers":[{"name":"A","public":")" + peer_key('a') + R"("}]})",
            std::vector<core::Peer>{{"A", peer_key('a'), "", 0, 0, ""}}},
        {"kind with blanks, address with blank",
            R"({"version":1,"peers":[{"name":"A","public":")" + peer_key('a')
                + R"(","address":"10.0.0.1 :47321","kind":" laptop "}]})",
            std::vector<core::Peer>{{"A", peer_key('a'), "10.0.0.1:47321", 0, 0, "laptop"}}},
        {"unknown and capitalised kinds",
            R"({"version":1,"peers":[{"name":"A","public":")" + peer_key('a')
                + R"(","kind":"Laptop"},{"name":"B","public":")" + peer_key('b') + R"(","kind":"tablet"}]})",
            std::vector<core::Peer>{{"A", peer_key('a'), "", 0, 0, ""}, {"B", peer_key('b'), "", 0, 0, ""}}},
        {"upper-case key and blank name dropped",
            R"({"version":1,"peers":[{"name":"A","public":")" + std::string(64, 'A') + R"("},{"name":"  ","public":")"
                + peer_key('b') + R"("}]})",
            std::vector<core::Peer>{}},
        {"same key twice",
            R"({"version":1,"peers":[{"name":"A","public":")" + peer_key('a')
                + R"(","address":"1","added":5,"last_link":6,"kind":"pc"},{"name":"B","public":")" + peer_key('a')
                + R"(","address":"","added":7,"kind":"vm"}]})",
            std::vector<core::Peer>{{"B", peer_key('a'), "1", 5, 6, "vm"}}},
        {"peer as a list",
            R"({"version":1,"peers":[["A",")" + peer_key('a') + R"("]]})",
            std::vector<core::Peer>{{"A", peer_key('a'), "", 0, 0, ""}}},
        {"peer list too long", R"({"version":1,"peers":[["A",")" + peer_key('a') + R"(","",0,0,"",1]]})", {}},
        {"null kind", R"({"version":1,"peers":[{"name":"A","public":")" + peer_key('a') + R"(","kind":null}]})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("peers.json", c.text);
        const auto book = core::load_peer_book(m_dir / "peers.json");
        ASSERT_EQ(book.value.has_value(), c.peers.has_value()) << book.error;
        if (book.value) {
            EXPECT_EQ(book.value->peers, *c.peers);
        }
    }
    EXPECT_EQ(core::load_peer_book(m_dir / "none.json").value, core::PeerBook{});
}

TEST_F(LinkFiles, PeerBookSizeLimitAndCap)
{
    std::string peers;
    for (int i = 0; i < 70; ++i) {
        std::string k = core::hex_lower(std::vector<std::uint8_t>(32, static_cast<std::uint8_t>(i)));
        peers += std::string(i ? "," : "") + R"({"name":"P)" + std::to_string(i) + R"(","public":")" + k + "\"}";
    }
    const std::string head = R"({"version":1,"peers":[)" + peers + "]";
    const std::string exact = head + std::string(262144 - head.size() - 1, ' ') + "}";
    ASSERT_EQ(exact.size(), 262144u);
    write("peers.json", exact);
    auto book = core::load_peer_book(m_dir / "peers.json");
    ASSERT_TRUE(book.value) << book.error;
    EXPECT_EQ(book.value->peers.size(), 64u);
    EXPECT_EQ(book.value->peers.back().name, "P63");
    write("peers.json", exact + " ");
    book = core::load_peer_book(m_dir / "peers.json");
    EXPECT_FALSE(book.value);
    EXPECT_EQ(book.error, "file is too large");
}

TEST_F(LinkFiles, PeerOperations)
{
    const auto identity = core::new_link_keypair();
    ASSERT_TRUE(identity.ok());
    auto state = core::new_link_state(identity.value(), "  Den PC\x01 ", core::PeerBook{}, m_dir / "peers.json");
    EXPECT_EQ(state->name(), "Den PC");

    core::add_or_update_peer(*state, "Laptop", peer_key('a'), "10.0.0.2:47321");
    core::update_peer_contact(*state, peer_key('a'), "", "laptop", "  ");
    core::add_or_update_peer(*state, "Laptop 2", peer_key('a'), "");
    auto peer = core::find_peer(*state, peer_key('a'));
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->name, "Laptop 2");
    EXPECT_EQ(peer->address, "10.0.0.2:47321") << "an empty address keeps the stored one";
    EXPECT_EQ(peer->kind, "laptop");
    EXPECT_GT(peer->last_link, 0u);

    core::update_peer_contact(*state, peer_key('a'), "", "tablet", "");
    EXPECT_EQ(core::find_peer(*state, peer_key('a'))->kind, "laptop") << "an unknown kind keeps the stored one";

    fs::remove(m_dir / "peers.json");
    core::remove_peer(*state, peer_key('b'));
    EXPECT_TRUE(fs::exists(m_dir / "peers.json")) << "rewritten even for an unknown key";
    core::remove_peer(*state, peer_key('a'));
    EXPECT_TRUE(core::list_peers(*state).empty());
    EXPECT_EQ(core::load_peer_book(m_dir / "peers.json").value, core::PeerBook{});
}

TEST_F(LinkFiles, UnusablePartChangesNothing)
{
    auto state = core::new_link_state(core::Identity{}, "PC", core::PeerBook{}, std::nullopt);
    core::add_or_update_peer(*state, "A", peer_key('a'), "");
    EXPECT_FALSE(state->peers.run([](core::PeerBook&) {
        throw std::runtime_error("failed midway");
    }));
    EXPECT_TRUE(core::list_peers(*state).empty());
    EXPECT_FALSE(core::find_peer(*state, peer_key('a')));
    core::add_or_update_peer(*state, "B", peer_key('b'), "");
    EXPECT_TRUE(core::list_peers(*state).empty());

    core::set_link_password(*state, std::string("secret"));
    EXPECT_EQ(core::get_link_password(*state), std::string("secret"));
    core::set_link_password(*state, std::nullopt);
    EXPECT_FALSE(core::get_link_password(*state));

    bool fail_clock = false;
    auto clocked = core::new_link_state(core::Identity{}, "PC", core::PeerBook{}, std::nullopt, [&] {
        if (fail_clock)
            throw std::runtime_error("clock");
        return std::chrono::steady_clock::time_point{};
    });
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(core::note_wrong_password(*clocked));
    fail_clock = true;
    EXPECT_TRUE(core::note_wrong_password(*clocked));
    EXPECT_TRUE(core::password_locked_out(*clocked)) << "an untrusted record refuses joins";
}

TEST(LinkStores, WithoutDataFolderNothingIsStored)
{
    auto stores = core::open_link_stores(std::nullopt);
    ASSERT_TRUE(stores.ok());
    EXPECT_FALSE(stores.value().peers_path);
    core::PeerBook book;
    core::add_demo_peers(book, 100);
    ASSERT_EQ(book.peers.size(), 2u);
    EXPECT_EQ(book.peers[0].name, "Lounge Laptop");
    EXPECT_EQ(book.peers[0].address, "192.168.1.23:47321");
    EXPECT_EQ(book.peers[0].last_link, 0u);
    std::string office;
    for (int i = 0; i < 32; ++i)
        office += "15";
    EXPECT_EQ(book.peers[1].public_key, office);
    EXPECT_EQ(book.peers[1].last_link, 0u) << "the clock reads less than 7,200 s";
}

} // namespace
