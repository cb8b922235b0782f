#include "core/sharing/share_work_folders.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_session.h"
#include "core/sharing/smbclient/smbclient_sessions.h"
#include "core/system/job_control.h"
#include "support/bench_skip.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/wait_limits.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using test::SambaBench;

constexpr const char* session_inner_marker = "ZORVIK_SAMBA_SESSION_INNER";
constexpr const char* session_inner_filter = "SmbclientSessionInside.*";

TEST(SmbclientSessionBench, AnswersPerCommandOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run = test::run_self_in_samba_namespace(session_inner_marker, session_inner_filter);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, session_inner_filter)) << run.output;
}

void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class SmbclientSessionInside : public test::SambaBenchSuite<SmbclientSessionInside>
{
public:
    static constexpr const char* bench_marker = session_inner_marker;
    static constexpr const char* local_prefix = "zorvik-session-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    void SetUp() override
    {
        SambaBenchSuite::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        write(public_folder() / "a.txt", "alpha");
        write(public_folder() / "sub" / "b.txt", "beta");
        // Names that look like the end of an answer, or like a status line, are only names.
        write(public_folder() / "chdir to dev null zorvik-0-1 failed", "x");
        write(public_folder() / "NT_STATUS_ACCESS_DENIED.txt", "y");
        std::error_code error;
        for (fs::recursive_directory_iterator it(public_folder(), error), end; !error && it != end; it.increment(error))
            fs::permissions(it->path(), fs::perms::all, error);
        fs::permissions(public_folder(), fs::perms::all, error);
    }
    void TearDown() override
    {
        SambaBenchSuite::TearDown();
    }

    const core::RemoteFolder m_public{SambaBench::address, "Public", {}, std::nullopt};
};

// Every command's answer is its own: a failure names that command's fault, and the next command answers as if it
// ran alone.
TEST_F(SmbclientSessionInside, EachCommandReadsItsOwnOutcome)
{
    auto opened = core::SmbclientSession::open(m_public, m_local, core::JobControl{});
    ASSERT_TRUE(opened.ok()) << opened.error;
    core::SmbclientSession& session = **opened.value;
    struct Step {
        const char* command;
        bool succeeds;
        /// Text the answer (or the failure's sentence) holds.
        std::string holds;
        const char* success_mark = "";
    };
    const Step steps[] = {
        {"ls", true, "chdir to dev null zorvik-0-1 failed"},
        {"get \"nothere.txt\" out.txt", false, "no longer there"},
        {"get \"a.txt\" out.txt", true, "getting file", "getting file"},
        {"mkdir \"sub\"", false, "already"},
        {"mkdir \"made\"", true, ""},
        {"cd \"\\sub\\\"", true, ""},
        {"ls", true, "b.txt"},
        {"rename \"b.txt\" \"c.txt\"", true, ""},
        {"rename \"b.txt\" \"c.txt\"", false, "no longer there"},
        {"del \"c.txt\"", true, ""},
        {"cd \"\\nothere\\\"", false, "no longer there"},
        {"put out.txt \"up.txt\"", true, "putting file", "putting file"},
        {"put missing.txt \"up2.txt\"", false, "", "putting file"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        const auto answer = session.run(step.command, {}, step.success_mark);
        EXPECT_EQ(answer.ok(), step.succeeds) << (answer.ok() ? *answer.value : answer.error);
        EXPECT_NE((answer.ok() ? *answer.value : answer.error).find(step.holds), std::string::npos)
            << (answer.ok() ? *answer.value : answer.error);
        EXPECT_TRUE(session.alive());
    }
    EXPECT_TRUE(fs::is_directory(public_folder() / "made"));
    EXPECT_FALSE(fs::exists(public_folder() / "sub" / "c.txt"));
    std::ifstream up(public_folder() / "sub" / "up.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(up), {}), "alpha");
}

// Commands sent together still answer one by one: a failure in the middle is that command's alone, and a stop
// during one fails it and every one after it.
TEST_F(SmbclientSessionInside, ABatchAnswersEachCommandOnItsOwn)
{
    std::stop_source stop;
    auto opened = core::SmbclientSession::open(m_public, m_local, core::JobControl(stop.get_token()));
    ASSERT_TRUE(opened.ok()) << opened.error;
    core::SmbclientSession& session = **opened.value;
    write(m_local / "one.txt", "one");
    const std::vector<core::SmbclientCommand> commands{
        {"put one.txt \"p1\"", "putting file"},
        {"get \"nothere.txt\" x.txt", "getting file"},
        {"put missing.txt \"p2\"", "putting file"},
        {"rename \"p1\" \"q1\"", ""},
        {"mkdir \"sub\"", ""},
        {"ls", ""},
    };
    const auto results = session.run_all(commands);
    ASSERT_EQ(results.size(), commands.size());
    const bool succeeds[] = {true, false, false, true, false, true};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(commands[i].line);
        EXPECT_EQ(results[i].ok(), succeeds[i]) << (results[i].ok() ? *results[i].value : results[i].error);
    }
    EXPECT_EQ(results[1].error, "That file or folder is no longer there.");
    EXPECT_NE(results[5].value.value_or("").find("q1"), std::string::npos);
    EXPECT_TRUE(fs::exists(public_folder() / "q1"));
    EXPECT_FALSE(fs::exists(public_folder() / "p2"));

    {
        std::ofstream big(public_folder() / "big.bin", std::ios::binary);
        const std::string block(1024 * 1024, 'b');
        for (int i = 0; i < 400; ++i)
            big << block;
    }
    fs::permissions(public_folder() / "big.bin", fs::perms::all);
    // The job is stopped once the second command brought a mebibyte down.
    const auto stopped = session.run_all({{"ls", ""}, {"get \"big.bin\" big.bin", ""}, {"ls", ""}},
        [&](std::size_t index, std::int64_t) {
            std::error_code error;
            if (index >= 1 && fs::file_size(m_local / "big.bin", error) >= 1024 * 1024 && !error)
                stop.request_stop();
        });
    ASSERT_EQ(stopped.size(), 3u);
    EXPECT_TRUE(stopped[0].ok());
    EXPECT_EQ(stopped[1].error, "Cancelled.");
    EXPECT_EQ(stopped[2].error, "Cancelled.");
    EXPECT_FALSE(session.alive());
}

// A long batch makes each command only a few dozen ahead of the answer being read, so what a command needs here
// (a file to write into) is made while smbclient runs the ones before it. A command that cannot be made fails
// alone, unsent; after a stop no command is made any more.
TEST_F(SmbclientSessionInside, ALongBatchMakesEachCommandShortlyBeforeItsTurn)
{
    std::stop_source stop;
    auto opened = core::SmbclientSession::open(m_public, m_local, core::JobControl(stop.get_token()));
    ASSERT_TRUE(opened.ok()) << opened.error;
    core::SmbclientSession& session = **opened.value;
    constexpr std::size_t count = 300;
    constexpr std::size_t unmade = 150;
    std::size_t answers = 0;
    std::size_t most_ahead = 0;
    const auto command_of = [&](std::size_t i) -> core::Result<core::SmbclientCommand> {
        most_ahead = std::max(most_ahead, i - answers);
        if (i == unmade)
            return {std::nullopt, "This one could not be made."};
        return {core::SmbclientCommand{"get \"a.txt\" copy-" + std::to_string(i % 4) + ".txt", "getting file"}, {}};
    };
    const auto results = session.run_all(count, command_of, {}, [&](std::size_t, const core::Result<std::string>&) {
        ++answers;
    });
    ASSERT_EQ(results.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].ok(), i != unmade) << results[i].error;
    }
    EXPECT_EQ(results[unmade].error, "This one could not be made.");
    EXPECT_LE(most_ahead, 64u) << "commands are made shortly before their turn, not all at once";
    EXPECT_GT(most_ahead, 1u) << "smbclient always has the next commands waiting";

    {
        std::ofstream big(public_folder() / "big.bin", std::ios::binary);
        const std::string block(1024 * 1024, 'b');
        for (int i = 0; i < 400; ++i)
            big << block;
    }
    fs::permissions(public_folder() / "big.bin", fs::perms::all);
    // The fourth command takes long enough for the watch to be told of it, and the job to be stopped then.
    std::size_t made = 0;
    const auto counted = [&](std::size_t i) -> core::Result<core::SmbclientCommand> {
        ++made;
        return {core::SmbclientCommand{i == 3 ? "get \"big.bin\" big.bin" : "ls", ""}, {}};
    };
    const auto stopped = session.run_all(count, counted, [&stop](std::size_t index, std::int64_t) {
        if (index >= 3)
            stop.request_stop();
    });
    ASSERT_EQ(stopped.size(), count);
    EXPECT_LE(made, 64u) << "nothing is made after the stop";
    EXPECT_EQ(stopped.back().error, "Cancelled.");
}

/// The pages process `id` has touched for the first time so far (its minor faults).
std::uint64_t fresh_pages(std::int64_t id)
{
    std::ifstream file("/proc/" + std::to_string(id) + "/stat");
    std::string stat;
    std::getline(file, stat);
    // The faults are the eighth field after the name, which may itself hold spaces.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    for (int i = 0; i < 8; ++i)
        fields >> field;
    return std::stoull(field);
}

// Large files one after another are sent through the buffer the first one made: the later ones touch few fresh
// pages (a new buffer would be over two thousand), and every file arrives whole.
TEST_F(SmbclientSessionInside, LargeFilesInARowReuseOneBuffer)
{
    constexpr std::size_t size = 10 * 1024 * 1024;
    write(m_local / "large.bin", std::string(size, 'l'));
    auto opened = core::SmbclientSession::open(m_public, m_local, core::JobControl{});
    ASSERT_TRUE(opened.ok()) << opened.error;
    core::SmbclientSession& session = **opened.value;
    const std::int64_t process = session.process_id();
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const std::uint64_t before = fresh_pages(process);
        const auto put = session.run("put large.bin \"large" + std::to_string(i) + "\"", {}, "putting file");
        ASSERT_TRUE(put.ok()) << put.error;
        if (i > 1) {
            EXPECT_LT(fresh_pages(process) - before, 1024u);
        }
        EXPECT_EQ(fs::file_size(public_folder() / ("large" + std::to_string(i))), size);
    }
}

// A refused sign-in fails the opening with the server's reason; no half-open conversation is kept.
TEST_F(SmbclientSessionInside, ARefusedSignInFailsTheOpening)
{
    const core::RemoteFolder wrong{SambaBench::address, "Private", {}, core::SignIn{SambaBench::user, "not-it"}};
    const auto opened = core::SmbclientSession::open(wrong, m_local, core::JobControl{});
    EXPECT_FALSE(opened.ok());
    EXPECT_FALSE(opened.error.empty());
    const core::RemoteFolder right{SambaBench::address,
        "Private",
        {},
        core::SignIn{SambaBench::user, SambaBench::password}};
    const auto signed_in = core::SmbclientSession::open(right, m_local, core::JobControl{});
    ASSERT_TRUE(signed_in.ok()) << signed_in.error;
    EXPECT_TRUE((*signed_in.value)->run("ls").ok());
}

/// True once process `id` has ended, reaped or not.
bool process_ended(std::int64_t id)
{
    std::ifstream file("/proc/" + std::to_string(id) + "/stat");
    std::string stat;
    if (!std::getline(file, stat))
        return true;
    const auto name_end = stat.rfind(')');
    return name_end == std::string::npos || stat.size() < name_end + 3 || stat[name_end + 2] == 'Z';
}

// A stop of the job stops the command in the middle of a file, ends smbclient and fails every later command of the
// job, a new conversation's too; the sessions of a set of operations whose conversation ended otherwise (smbclient
// killed) open a fresh one.
TEST_F(SmbclientSessionInside, AStopEndsTheConversationAndTheNextUseOpensAnother)
{
    {
        std::ofstream big(public_folder() / "big.bin", std::ios::binary);
        const std::string block(1024 * 1024, 'b');
        for (int i = 0; i < 400; ++i)
            big << block;
    }
    fs::permissions(public_folder() / "big.bin", fs::perms::all);
    std::stop_source stop;
    core::SmbclientSessions sessions(core::JobControl(stop.get_token()));
    auto place = sessions.enter(m_public);
    ASSERT_TRUE(place.ok()) << place.error;
    core::SmbclientSession& session = *place.value->session;
    const std::int64_t process = session.process_id();
    const auto answer = session.run("get \"big.bin\" big.bin", [&](std::int64_t) {
        std::error_code error;
        if (fs::file_size(*place.value->work_folder / "big.bin", error) >= 1024 * 1024 && !error)
            stop.request_stop();
    });
    EXPECT_FALSE(answer.ok());
    EXPECT_EQ(answer.error, "Cancelled.");
    EXPECT_FALSE(session.alive());
    EXPECT_NE(::kill(static_cast<pid_t>(process), 0), 0) << "smbclient has ended";
    EXPECT_FALSE(session.run("ls").ok());
    const auto after_stop = sessions.enter({SambaBench::address, "Public", {"sub"}, std::nullopt});
    EXPECT_TRUE(after_stop.cancelled()) << "a stopped job opens no conversation";

    core::SmbclientSessions others(core::JobControl{});
    auto first = others.enter(m_public);
    ASSERT_TRUE(first.ok()) << first.error;
    const std::int64_t killed = first.value->session->process_id();
    ASSERT_EQ(::kill(static_cast<pid_t>(killed), SIGKILL), 0);
    const auto give_up = std::chrono::steady_clock::now() + test::hang_limit;
    while (!process_ended(killed) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(process_ended(killed));
    auto again = others.enter({SambaBench::address, "Public", {"sub"}, std::nullopt});
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_NE(again.value->session->process_id(), killed) << "a fresh conversation";
    const auto listed = again.value->session->run("ls");
    ASSERT_TRUE(listed.ok()) << listed.error;
    EXPECT_NE(listed.value->find("b.txt"), std::string::npos);
}

// smbclient killed under a conversation, just now or a while ago: the next command fails with a plain sentence
// instead of waiting for an answer that never comes, and so does every one after it.
TEST_F(SmbclientSessionInside, ACommandAfterSmbclientWasKilledFails)
{
    for (const bool reaped_by_the_system_first : {false, true}) {
        SCOPED_TRACE(reaped_by_the_system_first ? "killed a while ago" : "killed just now");
        auto opened = core::SmbclientSession::open(m_public, m_local, core::JobControl{});
        ASSERT_TRUE(opened.ok()) << opened.error;
        core::SmbclientSession& session = **opened.value;
        ASSERT_TRUE(session.run("ls").ok());
        const std::int64_t process = session.process_id();
        ASSERT_EQ(::kill(static_cast<pid_t>(process), SIGKILL), 0);
        while (reaped_by_the_system_first && !process_ended(process))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const char* command : {"ls", "get \"a.txt\" out.txt"}) {
            SCOPED_TRACE(command);
            const auto answer = session.run(command);
            ASSERT_FALSE(answer.ok());
            EXPECT_EQ(answer.error, "The connection to the other computer was lost.");
        }
        EXPECT_FALSE(session.alive());
    }
}

// A thread that opened conversations and ended took their smbclient with it; the same set of operations, used
// from another thread, opens conversations of its own and goes on.
TEST_F(SmbclientSessionInside, ConversationsOfAnEndedThreadAreReplaced)
{
    core::SmbclientSessions sessions(core::JobControl{});
    std::int64_t first = 0;
    std::thread opener([&] {
        auto place = sessions.enter(m_public);
        ASSERT_TRUE(place.ok()) << place.error;
        ASSERT_TRUE(place.value->session->run("ls").ok());
        first = place.value->session->process_id();
    });
    opener.join();
    ASSERT_NE(first, 0);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!process_ended(first) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(process_ended(first)) << "smbclient ends with the thread that started it";

    auto place = sessions.enter({SambaBench::address, "Public", {"sub"}, std::nullopt});
    ASSERT_TRUE(place.ok()) << place.error;
    EXPECT_NE(place.value->session->process_id(), first);
    const auto listed = place.value->session->run("ls");
    ASSERT_TRUE(listed.ok()) << listed.error;
    EXPECT_NE(listed.value->find("b.txt"), std::string::npos);
}

// A long batch of deletes is shared with a second conversation: every name still gets its own outcome, in its own
// place, and only the named files go.
TEST_F(SmbclientSessionInside, ALongBatchOfDeletesAnswersEveryNameInItsPlace)
{
    // The halves differ: the first holds only files that are there, the second also names that are not.
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "d" + std::to_string(i);
        write(public_folder() / "many" / name, name);
        names.push_back(name);
        if (i >= 200)
            names.push_back("missing" + std::to_string(i));
    }
    // One name smbclient cannot take is refused without being sent.
    names.insert(names.begin() + 10, "bad\"name");
    write(public_folder() / "many" / "kept.txt", "kept");
    std::error_code error;
    for (fs::recursive_directory_iterator it(public_folder() / "many", error), end; !error && it != end;
         it.increment(error))
        fs::permissions(it->path(), fs::perms::all, error);
    fs::permissions(public_folder() / "many", fs::perms::all, error);

    const auto results = [&] {
        core::SmbclientFileOps ops(core::JobControl{});
        return ops.remove_files({SambaBench::address, "Public", {"many"}, std::nullopt}, names);
    }();
    ASSERT_EQ(results.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(results[i].ok(), names[i].starts_with("d"));
        EXPECT_FALSE(fs::exists(public_folder() / "many" / names[i]));
    }
    EXPECT_TRUE(fs::exists(public_folder() / "many" / "kept.txt"));
}

} // namespace
