#include "core/link/link_join.h"
#include "core/link/link_messages.h"
#include "core/link/link_records.h"
#include "core/link/link_roster.h"
#include "core/link/link_search.h"
#include "core/link/link_socket.h"
#include "core/store/config_save.h"
#include "support/link_peers_util.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace core;
using namespace linktest;

namespace
{

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void put_device(LinkState& state, const std::string& network, const std::string& mac, const std::string& name)
{
    std::lock_guard lock(state.records->lock);
    DeviceRecord record;
    record.name = name;
    record.updated = 1000;
    record.by = "A";
    state.records->config.networks[network].devices[mac] = record;
}

struct Pair {
    TempFolder temp;
    Computer host{temp.path / "a", "Alpha"};
    Computer joiner{temp.path / "b", "Beta"};
};

} // namespace

TEST(LinkConversations, JoinWithApprovalExchangesRostersRecordsAndRemoval)
{
    Pair p;
    ASSERT_FALSE(create_group(*p.host.state, "Home").has_value());
    set_link_password(*p.host.state, std::string("open sesame"));
    ASSERT_NE(p.host.serve(), 0);
    put_device(*p.host.state, "aa:bb:cc:00:00:01", "aa:bb:cc:00:00:02", "Printer");

    // A wrong password is refused and counted by the host.
    auto wrong = join_link(*p.joiner.state, 47321, *p.joiner.notifier, p.host.address(), "guess");
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error().kind, LinkError::Kind::WrongPassword);
    EXPECT_TRUE(eventually([&] {
        return contains(p.host.recorder.seen(), "A computer at 127.0.0.1 tried a wrong Link password.");
    }));
    EXPECT_FALSE(group_snapshot(*p.joiner.state).joining.has_value());

    auto asked = join_link(*p.joiner.state, 47321, *p.joiner.notifier, p.host.address(), "open sesame");
    ASSERT_TRUE(asked.ok()) << link_error_debug(asked.error());
    EXPECT_EQ(asked.value().host_name, "Alpha");
    EXPECT_EQ(asked.value().link_name, "Home");
    EXPECT_TRUE(
        contains(p.host.recorder.seen(), "Beta wants to join Link: Home. An admin can approve it on the Link page."));

    auto waiting = check_join_status(*p.joiner.state, *p.joiner.notifier, {}, 47321);
    ASSERT_TRUE(waiting.has_value());
    EXPECT_EQ(waiting->kind, JoinStatus::Kind::Waiting);

    ASSERT_EQ(take_join_request(*p.host.state, p.joiner.key()).name, "Beta");
    auto approved = check_join_status(*p.joiner.state, *p.joiner.notifier, {}, 47321);
    ASSERT_TRUE(approved.has_value());
    ASSERT_EQ(approved->kind, JoinStatus::Kind::Approved) << approved->text;
    EXPECT_EQ(approved->text, "Alpha");

    const State host_state = group_snapshot(*p.host.state);
    const State joiner_state = group_snapshot(*p.joiner.state);
    ASSERT_TRUE(joiner_state.group.has_value());
    EXPECT_EQ(joiner_state.group->id, host_state.group->id);
    EXPECT_FALSE(joiner_state.joining.has_value());
    EXPECT_EQ(read_group_state_json(p.joiner.folder / "group.json").group->id, host_state.group->id);
    EXPECT_TRUE(find_peer(*p.joiner.state, p.host.key()).has_value());
    EXPECT_TRUE(find_peer(*p.host.state, p.joiner.key()).has_value());
    // The roster lists the host as a member on the joiner.
    EXPECT_TRUE(is_group_member(joiner_state, p.host.key()));
    EXPECT_EQ(own_config_copy(*p.joiner.state).networks.at("aa:bb:cc:00:00:01").devices.at("aa:bb:cc:00:00:02").name,
        std::optional<std::string>("Printer"));

    // A later edit on the host reaches the joiner when it links.
    put_device(*p.host.state, "aa:bb:cc:00:00:01", "aa:bb:cc:00:00:03", "Camera");
    const auto names = search_link_computers(*p.joiner.state, *p.joiner.notifier, {}, 47321);
    EXPECT_EQ(names, std::vector<std::string>{"Alpha"});
    EXPECT_TRUE(
        own_config_copy(*p.joiner.state).networks.at("aa:bb:cc:00:00:01").devices.contains("aa:bb:cc:00:00:03"));

    // Removed on the host: the joiner learns it on its next link and leaves.
    EXPECT_TRUE(remove_member(*p.host.state, p.joiner.key()));
    EXPECT_TRUE(search_link_computers(*p.joiner.state, *p.joiner.notifier, {}, 47321).empty());
    EXPECT_FALSE(group_snapshot(*p.joiner.state).group.has_value());
    EXPECT_FALSE(find_peer(*p.joiner.state, p.host.key()).has_value());
    EXPECT_TRUE(contains(p.joiner.recorder.seen(), "This computer was removed from Link: Home."));
}

TEST(LinkConversations, DeniedRequestAnswersDeniedOnceThenUnknown)
{
    Pair p;
    ASSERT_FALSE(create_group(*p.host.state, "Home").has_value());
    set_link_password(*p.host.state, std::string("pw"));
    ASSERT_NE(p.host.serve(), 0);
    ASSERT_TRUE(join_link(*p.joiner.state, 47321, *p.joiner.notifier, p.host.address(), "pw").ok());
    EXPECT_TRUE(group_edit_with_time(*p.host.state, p.joiner.key()));
    auto denied = check_join_status(*p.joiner.state, *p.joiner.notifier, {}, 47321);
    ASSERT_TRUE(denied.has_value());
    EXPECT_EQ(denied->kind, JoinStatus::Kind::Denied);
    EXPECT_FALSE(check_join_status(*p.joiner.state, *p.joiner.notifier, {}, 47321).has_value());
    // Asked again by hand: the host has forgotten the denial.
    remember_joining(*p.joiner.state, p.host.key(), "Alpha", p.host.address().to_string(), "Home");
    auto unknown = check_join_status(*p.joiner.state, *p.joiner.notifier, {}, 47321);
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->kind, JoinStatus::Kind::Failed);
    EXPECT_EQ(unknown->text, "That computer no longer has our request. Ask to join again.");
    EXPECT_FALSE(group_snapshot(*p.joiner.state).joining.has_value());
}

TEST(LinkConversations, JoinRefusalsComeInTheirOrder)
{
    struct Case {
        const char* name;
        bool group;
        bool password;
        const char* joiner_name;
        const char* reason;
    };
    const Case cases[] = {
        {"no group",
            false,
            true,
            "Beta",
            "That computer has no Link to join yet. An admin needs to create one there first."},
        {"no password",
            true,
            false,
            "Beta",
            "That computer has no Link to join yet. An admin needs to create one there first."},
        {"name of control characters only", true, true, " \x01\t\x7f ", "That computer has no name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        Computer host(temp.path / "a", "Alpha");
        Computer joiner(temp.path / "b", c.joiner_name);
        if (c.group) {
            ASSERT_FALSE(create_group(*host.state, "Home").has_value());
        }
        if (c.password)
            set_link_password(*host.state, std::string("pw"));
        ASSERT_NE(host.serve(), 0);
        auto asked = join_link(*joiner.state, 47321, *joiner.notifier, host.address(), "pw");
        ASSERT_FALSE(asked.ok());
        EXPECT_EQ(asked.error(), LinkError::rejected(c.reason));
    }
}

TEST(LinkConversations, FifthWrongPasswordLocksJoiningAndARightOneClearsTheCount)
{
    Pair p;
    ASSERT_FALSE(create_group(*p.host.state, "Home").has_value());
    set_link_password(*p.host.state, std::string("pw"));
    ASSERT_NE(p.host.serve(), 0);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(join_link(*p.joiner.state, 47321, *p.joiner.notifier, p.host.address(), "no").error().kind,
            LinkError::Kind::WrongPassword);
    // A right password clears the count: four more wrong ones do not lock.
    ASSERT_TRUE(join_link(*p.joiner.state, 47321, *p.joiner.notifier, p.host.address(), "pw").ok());
    for (int i = 0; i < 4; ++i)
        (void)join_link(*p.joiner.state, 47321, *p.joiner.notifier, p.host.address(), "no");
    EXPECT_FALSE(password_locked_out(*p.host.state));
    (void)join_link(*p.joiner.state, 47321, *p.joiner.notifier, p.host.address(), "no");
    EXPECT_TRUE(eventually([&] {
        return contains(p.host.recorder.seen(),
            "A computer at 127.0.0.1 tried a wrong Link password. Joining is paused for a few minutes.");
    }));
    auto locked = join_link(*p.joiner.state, 47321, *p.joiner.notifier, p.host.address(), "pw");
    ASSERT_FALSE(locked.ok());
    EXPECT_EQ(locked.error(),
        LinkError::rejected("Too many wrong passwords were tried. Wait a few minutes and try again."));
}

TEST(LinkConversations, HostileNameIsCleanedBeforeItIsKept)
{
    TempFolder temp;
    Computer host(temp.path / "a", "Alpha");
    Computer joiner(temp.path / "b", "<b>Evil</b>\x1b[31m\n" + std::string(100, 'x'));
    ASSERT_FALSE(create_group(*host.state, "Home").has_value());
    set_link_password(*host.state, std::string("pw"));
    ASSERT_NE(host.serve(), 0);
    ASSERT_TRUE(join_link(*joiner.state, 47321, *joiner.notifier, host.address(), "pw").ok());
    const State state = group_snapshot(*host.state);
    ASSERT_EQ(state.pending.size(), 1u);
    EXPECT_EQ(state.pending[0].name.find_first_of("\x1b\n"), std::string::npos);
    EXPECT_LE(state.pending[0].name.size(), 64u);
    EXPECT_EQ(state.pending[0].address, "127.0.0.1:47321");
}

TEST(LinkConversations, ProbeFindsJoinableLinkAndSkipsItself)
{
    Pair p;
    ASSERT_FALSE(create_group(*p.host.state, "Home").has_value());
    set_link_password(*p.host.state, std::string("pw"));
    ASSERT_NE(p.host.serve(), 0);
    ASSERT_NE(p.joiner.serve(), 0);
    // Injected candidates on loopback only.
    const auto found = link_search_candidates(*p.joiner.state, {p.host.address(), p.joiner.address()});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (FoundLink{"Alpha", "Home", "127.0.0.1", true}));
}

TEST(LinkConversations, UnknownModeAndStrangerLinkGetTheNotApprovedRefusal)
{
    Pair p;
    ASSERT_FALSE(create_group(*p.host.state, "Home").has_value());
    ASSERT_NE(p.host.serve(), 0);
    for (const char* mode : {"Join", "ping", "link"}) {
        SCOPED_TRACE(mode);
        auto socket = connect_link(p.host.address());
        ASSERT_TRUE(socket.ok());
        auto session = noise_handshake(std::move(socket.value()), p.joiner.state->identity().private_key, true);
        ASSERT_TRUE(session.ok());
        ASSERT_TRUE(send_hello(session.value(), Hello{mode, "Beta", 0, true, ""}).ok());
        auto welcome = read_welcome(session.value());
        ASSERT_TRUE(welcome.ok());
        EXPECT_FALSE(welcome.value().ok);
        EXPECT_EQ(welcome.value().reason, "This computer has not been approved on that computer. Join its Link first.");
    }
    EXPECT_TRUE(eventually([&] {
        return p.host.recorder.seen().size() == 3;
    }));
}
