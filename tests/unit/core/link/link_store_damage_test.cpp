#include "core/link/link_group_ops.h"
#include "core/link/link_messages.h"
#include "core/link/link_state.h"
#include "core/text/hex_text.h"
#include "support/bench_skip.h"
#include "support/link_peers_util.h"
#include "support/store_test_util.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace core;

namespace
{

namespace fs = std::filesystem;
using store_test::read_bytes;
using store_test::write_bytes;

// Takes every name a damaged file could be moved to.
void take_every_aside_name(const fs::path& path)
{
    write_bytes(path.string() + ".bad", "older");
    for (int n = 2; n <= 1000; ++n)
        write_bytes(path.string() + ".bad." + std::to_string(n), "older");
}

} // namespace

TEST(LinkStoreDamage, IdentityInAFolderOfItsNameIsLeftAloneAndNotReplaced)
{
    store_test::TempFolder folder;
    fs::create_directory(folder.path() / "identity.json");
    write_bytes(folder.path() / "identity.json" / "keep", "mine");
    auto first = open_link_stores(folder.path());
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value().notice, std::string(identity_unreadable_notice));
    EXPECT_EQ(read_bytes(folder.path() / "identity.json" / "keep"), "mine");
    EXPECT_FALSE(fs::exists(folder.path() / "identity.json.bad"));
    EXPECT_EQ(load_or_create_identity(folder.path() / "identity.json").error(), identity_unreadable_error());
}

TEST(LinkStoreDamage, IdentityThisUserCannotReadKeepsItsKey)
{
    store_test::TempFolder folder;
    auto made = open_link_stores(folder.path());
    ASSERT_TRUE(made.ok());
    const std::string before = read_bytes(folder.path() / "identity.json");
    // The folder is the user's, the key file is not readable by the user: nothing may replace it.
    ASSERT_EQ(::chown(folder.path().c_str(), 65534, 65534), 0);
    const int code = store_test::run_as_unprivileged([&] {
        auto stores = open_link_stores(folder.path());
        if (!stores.ok())
            return 1;
        return stores.value().notice == std::string(identity_unreadable_notice) ? 0 : 2;
    });
    if (code == 99)
        SKIP_OR_FAIL_BENCH() << "cannot give up root here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read_bytes(folder.path() / "identity.json"), before);
    EXPECT_FALSE(fs::exists(folder.path() / "identity.json.bad"));
}

TEST(LinkStoreDamage, DamagedIdentityAndPeersNeverReplaceAnOlderBadCopy)
{
    struct Case {
        const char* name;
        const char* file;
        std::string_view notice;
    };
    const Case cases[] = {
        {"identity.json", "identity.json", identity_damaged_notice},
        {"peers.json", "peers.json", peers_damaged_notice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_test::TempFolder folder;
        const auto path = folder.path() / c.file;
        write_bytes(path.string() + ".bad", "older");
        write_bytes(path, "{\"version\": 9}");
        auto stores = open_link_stores(folder.path());
        ASSERT_TRUE(stores.ok());
        EXPECT_EQ(stores.value().notice, std::string(c.notice));
        EXPECT_EQ(read_bytes(path.string() + ".bad"), "older");
        EXPECT_EQ(read_bytes(path.string() + ".bad.2"), "{\"version\": 9}");
    }
}

TEST(LinkStoreDamage, DamagedStoresThatCannotBeMovedAsideAreNotWrittenOver)
{
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {{"identity.json", "identity.json"}, {"peers.json", "peers.json"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_test::TempFolder folder;
        const auto path = folder.path() / c.file;
        take_every_aside_name(path);
        write_bytes(path, "{\"version\": 9}");
        auto stores = open_link_stores(folder.path());
        ASSERT_TRUE(stores.ok()) << "a key for this run only";
        auto state = new_link_state(stores.value().identity, "Alpha", stores.value().book, stores.value().peers_path);
        add_or_update_peer(*state, "Beta", std::string(64, 'b'), "10.0.0.2:47321");
        EXPECT_EQ(read_bytes(path), "{\"version\": 9}");
    }
}

TEST(LinkStoreDamage, DamagedGroupFileIsMovedAsideOrLeftUnwritten)
{
    struct Case {
        const char* name;
        bool names_free;
    };
    const Case cases[] = {{"moved aside", true}, {"no free name", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_test::TempFolder folder;
        const auto path = folder.path() / "group.json";
        if (c.names_free)
            write_bytes(path.string() + ".bad", "older");
        else
            take_every_aside_name(path);
        write_bytes(path, "{\"version\": 1, \"pending\": null}");
        auto state = new_link_state(linktest::make_identity(), "Alpha", PeerBook{}, std::nullopt);
        load_group_state(*state, path);
        ASSERT_FALSE(create_group(*state, "Home").has_value());
        if (c.names_free) {
            EXPECT_EQ(read_bytes(path.string() + ".bad"), "older");
            EXPECT_EQ(read_bytes(path.string() + ".bad.2"), "{\"version\": 1, \"pending\": null}");
            EXPECT_TRUE(read_group_state_json(path).group.has_value());
        } else {
            EXPECT_EQ(read_bytes(path), "{\"version\": 1, \"pending\": null}");
        }
    }
}

TEST(LinkStoreDamage, JoinStatusQuestionsThatChangeNothingWriteNothing)
{
    linktest::TempFolder temp;
    linktest::Computer host(temp.path / "a", "Alpha");
    linktest::Computer asker(temp.path / "b", "Beta");
    ASSERT_FALSE(create_group(*host.state, "Home").has_value());
    ASSERT_NE(host.serve(), 0);
    const auto group_file = host.folder / "group.json";
    ASSERT_TRUE(fs::exists(group_file));
    fs::remove(group_file);
    for (int i = 0; i < 3; ++i) {
        auto socket = connect_link(host.address());
        ASSERT_TRUE(socket.ok());
        auto session = noise_handshake(std::move(socket.value()), asker.state->identity().private_key, true);
        ASSERT_TRUE(session.ok());
        ASSERT_TRUE(send_hello(session.value(), Hello{"joinstatus", "Beta", 0, false, ""}).ok());
        auto welcome = read_welcome(session.value());
        ASSERT_TRUE(welcome.ok());
        EXPECT_EQ(welcome.value().status, "unknown");
    }
    EXPECT_FALSE(fs::exists(group_file));
}
