#include "core/sharing/own_temporary_names.h"
#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/sharing/transfers/upload_parts.h"
#include "local_remote.h"
#include "support/silent_smbclient.h"
#include "support/wait_limits.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace upload_parts_test
{

namespace fs = std::filesystem;

/// A process of this computer other than this one, alive until the object goes.
class LivingProcess
{
public:
    LivingProcess()
        : m_id(::fork())
    {
        if (m_id == 0) {
            for (;;)
                ::pause();
        }
    }
    ~LivingProcess()
    {
        if (m_id > 0) {
            ::kill(m_id, SIGKILL);
            ::waitpid(m_id, nullptr, 0);
        }
    }
    LivingProcess(const LivingProcess&) = delete;
    LivingProcess& operator=(const LivingProcess&) = delete;

    [[nodiscard]] pid_t id() const
    {
        return m_id;
    }

private:
    pid_t m_id;
};

/// The id of a process of this computer that has ended.
pid_t ended_process()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

/// `name`, a name this run made, as the run of process `id` on this computer would have made it.
std::string as_made_by(std::string name, pid_t id)
{
    const std::string own = "-" + std::to_string(::getpid()) + "-";
    return name.replace(name.find(own), own.size(), "-" + std::to_string(id) + "-");
}

std::set<std::string> entry_names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class LeftPartSweep : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zorvik-sweep-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(share_path());
        m_remote = std::make_unique<test::LocalRemote>(m_root);
    }
    void TearDown() override
    {
        fs::remove_all(m_root);
    }

    [[nodiscard]] fs::path share_path() const
    {
        return m_root / "10.0.0.5" / "Public";
    }
    [[nodiscard]] static core::RemoteFolder share()
    {
        return {"10.0.0.5", "Public", {}, std::nullopt};
    }

    fs::path m_root;
    std::unique_ptr<test::LocalRemote> m_remote;
};

// The sweep removes, of what it finds listed, only what a run that has ended on this computer left: a part of this
// run that it has not recorded, or one of a run still going beside it, is still on its way; another computer's part
// is that computer's business.
TEST_F(LeftPartSweep, RemovesOnlyWhatEndedRunsOfThisComputerLeft)
{
    const LivingProcess living;
    ASSERT_GT(living.id(), 0);
    const pid_t ended = ended_process();
    struct Case {
        const char* name;
        std::string entry;
        bool is_folder;
        bool swept;
    };
    std::string elsewhere = as_made_by(core::upload_part_name(), ended);
    elsewhere.replace(8, 8, elsewhere.substr(8, 8) == "01234567" ? "89abcdef" : "01234567");
    const Case cases[] = {
        {"this run's part on its way", core::upload_part_name(), false, false},
        {"the part of a run still going beside this one",
            as_made_by(core::upload_part_name(), living.id()),
            false,
            false},
        {"the new folder of a run still going", as_made_by(core::upload_part_name(), living.id()), true, false},
        {"the same-folder probe of a run still going",
            as_made_by(core::same_folder_probe_name(), living.id()),
            false,
            false},
        {"an ended run's part", as_made_by(core::upload_part_name(), ended), false, true},
        {"an ended run's new folder with its files", as_made_by(core::upload_part_name(), ended), true, true},
        {"an ended run's same-folder probe", as_made_by(core::same_folder_probe_name(), ended), false, true},
        {"another computer's part", elsewhere, false, false},
        {"the user's own file", "notes.txt", false, false},
        {"a user's name that only looks like a part", ".zorvik-notes.part", false, false},
    };
    std::set<std::string> staying;
    for (const Case& c : cases) {
        if (c.is_folder) {
            fs::create_directories(share_path() / c.entry);
            std::ofstream(share_path() / c.entry / "inside.txt") << "whole";
        } else {
            std::ofstream(share_path() / c.entry) << "half";
        }
        if (!c.swept)
            staying.insert(c.entry);
    }

    const auto listed = core::list_removing_left_parts(*m_remote, share());
    ASSERT_TRUE(listed.ok()) << listed.error;
    const std::set<std::string> left = entry_names(share_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(left.contains(c.entry), !c.swept) << c.entry;
    }
    EXPECT_EQ(left, staying);
    std::set<std::string> shown;
    for (const core::CopyItem& item : *listed.value)
        shown.insert(item.name);
    EXPECT_EQ(shown, (std::set<std::string>{"notes.txt", ".zorvik-notes.part"}))
        << "the listing leaves every temporary name out";
}

// The parts of this run whose removal failed are recorded, and the next sweep of their folder, with the same
// sign-in, removes them; a part of this run that is not recorded is one a transfer may still be writing, and stays.
// A recorded part that cannot be removed yet stays recorded; one that is no longer there is forgotten.
TEST_F(LeftPartSweep, TheNextSweepRemovesThisRunsRecordedPartsOnly)
{
    const core::RemoteFolder signed_in{"10.0.0.5", "Public", {}, core::SignIn{"anna", "secret"}};
    const core::RemoteFolder inner{"10.0.0.5", "Public", {"Inner"}, std::nullopt};
    fs::create_directories(share_path() / "Inner");
    struct Case {
        const char* name;
        /// Where it lies: in the share itself, or in Inner.
        bool in_inner;
        bool is_folder;
        /// Where it was recorded, if it was.
        std::optional<core::RemoteFolder> recorded_in;
        bool removed;
    };
    const Case cases[] = {
        {"a recorded part", false, false, share(), true},
        {"a recorded new folder with its files", false, true, share(), true},
        {"a part recorded under another letter case of the folder",
            false,
            false,
            core::RemoteFolder{"10.0.0.5", "PUBLIC", {}, std::nullopt},
            true},
        {"this run's part a transfer is still writing", false, false, std::nullopt, false},
        {"this run's new folder on its way", false, true, std::nullopt, false},
        {"a part recorded for another user's sign-in", false, false, signed_in, false},
        {"a part recorded in the folder below", true, false, inner, false},
    };
    core::LeftParts left;
    std::vector<std::string> names;
    for (const Case& c : cases) {
        const std::string name = core::upload_part_name();
        names.push_back(name);
        const fs::path at = (c.in_inner ? share_path() / "Inner" : share_path()) / name;
        if (c.is_folder) {
            fs::create_directories(at);
            std::ofstream(at / "inside.txt") << "whole";
        } else {
            std::ofstream(at) << "half";
        }
        if (c.recorded_in)
            left.record({*c.recorded_in, name, c.is_folder});
    }
    const std::string gone = core::upload_part_name();
    left.record({share(), gone, false});

    const auto listed = core::list_removing_left_parts(*m_remote, share(), left);
    ASSERT_TRUE(listed.ok()) << listed.error;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const fs::path at = (c.in_inner ? share_path() / "Inner" : share_path()) / names[i];
        EXPECT_EQ(fs::exists(at), !c.removed);
        if (c.recorded_in) {
            EXPECT_EQ(left.in(*c.recorded_in).size(), c.removed ? 0U : 1U) << "a part removed is forgotten";
        }
    }
    EXPECT_TRUE(left.in(share()).empty()) << "a recorded part no longer there is forgotten";
    for (const core::CopyItem& item : *listed.value)
        EXPECT_FALSE(core::is_own_temporary_name(item.name)) << item.name;

    // A recorded part that still cannot be removed stays recorded for the next time.
    const std::string stuck = core::upload_part_name();
    std::ofstream(share_path() / stuck) << "held";
    left.record({share(), stuck, false});
    m_remote->fail_removes = true;
    EXPECT_TRUE(core::list_removing_left_parts(*m_remote, share(), left).ok());
    EXPECT_TRUE(fs::exists(share_path() / stuck));
    EXPECT_EQ(left.in(share()).size(), 1U);
    m_remote->fail_removes = false;
    EXPECT_TRUE(core::list_removing_left_parts(*m_remote, share(), left).ok());
    EXPECT_FALSE(fs::exists(share_path() / stuck));
    EXPECT_TRUE(left.in(share()).empty());
}

// A part whose removal fails is recorded; one that is gone already, or removed, is not. Every recorded part goes at
// the exit's sweep, each from its own folder, once the server lets it.
TEST_F(LeftPartSweep, AFailedRemovalRecordsThePartForTheExit)
{
    const core::RemoteFolder inner{"10.0.0.5", "Public", {"Inner"}, std::nullopt};
    fs::create_directories(share_path() / "Inner");
    core::LeftParts left;
    const std::string removed = core::upload_part_name();
    std::ofstream(share_path() / removed) << "half";
    EXPECT_TRUE(core::remove_part(*m_remote, share(), removed, false, left));
    EXPECT_FALSE(fs::exists(share_path() / removed));
    EXPECT_TRUE(left.empty());

    const std::string file = core::upload_part_name();
    const std::string folder = core::upload_part_name();
    std::ofstream(share_path() / file) << "half";
    fs::create_directories(share_path() / "Inner" / folder);
    std::ofstream(share_path() / "Inner" / folder / "a.txt") << "whole";
    m_remote->fail_removes = true;
    EXPECT_FALSE(core::remove_part(*m_remote, share(), file, false, left));
    EXPECT_FALSE(core::remove_part(*m_remote, inner, folder, true, left));
    EXPECT_EQ(left.all().size(), 2U);
    EXPECT_EQ(core::remove_every_left_part(*m_remote, left), 2U) << "the server still refuses";
    m_remote->fail_removes = false;
    EXPECT_EQ(core::remove_every_left_part(*m_remote, left), 0U);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(entry_names(share_path()), (std::set<std::string>{"Inner"}));
    EXPECT_TRUE(entry_names(share_path() / "Inner").empty());
}

// At the exit, a part whose removal fails is tried again, through new file operations each time, while its server
// answers: one that still holds the part open lets go of it a moment later, a connection that broke is made anew.
// A server that does not answer, or refuses the connection, is tried no more and its part stays recorded for a
// listing; one that keeps refusing the removal is tried until the exit's limit and no longer, or until the sweep is
// asked to stop.
TEST_F(LeftPartSweep, TheExitTriesAPartAgainWhileItsServerAnswers)
{
    using Clock = std::chrono::steady_clock;
    const core::RemoteFolder other{"10.0.0.6", "Public", {}, std::nullopt};
    fs::create_directories(m_root / "10.0.0.6" / "Public");
    /// How a server answers the removals of one part, try by try; past the list it removes it.
    using Answers = std::vector<core::Result<core::Done>>;
    const core::Result<core::Done> held = core::failed<core::Done>(
        "That computer does not let you change this folder (it may be read-only, or your sign-in does not have the "
        "right).",
        core::Failure::denied);
    const core::Result<core::Done> lost = core::failed<core::Done>(core::lost_connection_text);
    const core::Result<core::Done> silent =
        core::failed<core::Done>(core::stopped_answering_text, core::Failure::silent);
    const core::Result<core::Done> unreachable =
        core::failed<core::Done>("The other computer could not finish that.", core::Failure::unreachable);
    struct Part {
        bool on_other;
        Answers answers;
        bool removed;
        /// How many removals it gets; none to leave it unchecked (a part tried until the limit).
        std::optional<int> tries;
    };
    struct Case {
        const char* name;
        std::vector<Part> parts;
        std::chrono::milliseconds limit;
        /// The sweep ends only at its limit.
        bool until_limit;
        /// The sweep's job is asked to stop at this try of a removal (the program ending it before its limit).
        std::optional<int> stop_at_try = std::nullopt;
    };
    const Case cases[] = {
        {"a server that held the part open a moment", {{false, {held, held}, true, 3}}, test::hang_limit, false},
        {"a removal whose connection broke", {{false, {lost}, true, 2}}, test::hang_limit, false},
        {"a server that does not answer", {{false, {silent, held}, false, 1}}, test::hang_limit, false},
        {"a server that refuses the connection", {{false, {unreachable, held}, false, 1}}, test::hang_limit, false},
        {"one server silent, another held it a moment",
            {{false, {silent}, false, 1}, {true, {held, held, held}, true, 4}},
            test::hang_limit,
            false},
        {"a server that refuses until the exit's limit",
            {{false, Answers(1000, held), false, std::nullopt}},
            std::chrono::milliseconds(800),
            true},
        {"a server that refuses, the sweep asked to stop",
            {{false, Answers(1000, held), false, 2}},
            test::hang_limit,
            false,
            2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::LeftParts left;
        std::map<std::string, const Part*> parts;
        std::map<std::string, int> tries;
        for (const Part& part : c.parts) {
            const std::string name = core::upload_part_name();
            const core::RemoteFolder& folder = part.on_other ? other : share();
            std::ofstream(m_root / folder.address / folder.share / name) << "half";
            left.record({folder, name, false});
            parts[name] = &part;
        }
        std::stop_source stop;
        int made = 0;
        const auto make_remote = [&](const core::JobControl&) -> std::unique_ptr<core::RemoteFileOps> {
            ++made;
            auto remote = std::make_unique<test::LocalRemote>(m_root);
            remote->intercept = [&](const std::string& operation,
                                    const std::string& name) -> std::optional<core::Result<core::Done>> {
                if (operation != "remove" || !parts.contains(name))
                    return std::nullopt;
                const Answers& answers = parts.at(name)->answers;
                const auto k = static_cast<std::size_t>(tries[name]++);
                if (c.stop_at_try && tries[name] == *c.stop_at_try)
                    stop.request_stop();
                if (k < answers.size())
                    return answers[k];
                return std::nullopt;
            };
            return remote;
        };
        const auto started = Clock::now();
        const std::size_t still = core::remove_every_left_part_until(make_remote,
            core::JobControl(stop.get_token()),
            started + c.limit,
            left);
        const auto ended = Clock::now();

        std::size_t kept = 0;
        int most_tries = 0;
        for (const auto& [name, part] : parts) {
            SCOPED_TRACE(name);
            const core::RemoteFolder& folder = part->on_other ? other : share();
            EXPECT_EQ(fs::exists(m_root / folder.address / folder.share / name), !part->removed);
            EXPECT_EQ(left.in(folder).empty(), part->removed) << "a part not removed stays recorded";
            if (part->tries) {
                EXPECT_EQ(tries[name], *part->tries);
            }
            most_tries = std::max(most_tries, tries[name]);
            kept += part->removed ? 0 : 1;
        }
        EXPECT_EQ(still, kept);
        EXPECT_EQ(made, most_tries) << "each try through file operations of its own";
        if (c.until_limit) {
            EXPECT_GE(ended - started, c.limit) << "tried until the limit";
            EXPECT_GT(most_tries, 1);
            EXPECT_LT(ended - started, c.limit + test::hang_limit) << "and no longer";
        } else {
            EXPECT_LT(ended - started, c.limit) << "done before the limit";
        }
    }
}

// The parts a stopped batch left go in one removal, and a server that stops answering ends it after one silence,
// through the conversation and through one smbclient per command alike: every part is then recorded for the sweep,
// and no command waits for that server again.
TEST(PartRemoval, ASilentServerEndsTheRemovalOfManyPartsAtOnceAndEveryPartIsRecorded)
{
    constexpr std::chrono::milliseconds limit{300};
    struct Case {
        const char* name;
        core::RemoteFolder folder;
    };
    const Case cases[] = {
        {"the conversation", {"127.0.0.1", "Public", {}, std::nullopt}},
        // smbclient's conversation cannot carry a folder of that name.
        {"one smbclient per command", {"127.0.0.1", "Public", {"odd;name"}, std::nullopt}},
    };
    const fs::path root = fs::temp_directory_path() / ("zorvik-silent-parts-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::SilentSmbclient silent(root);
        // Each start of the stand-in is counted.
        std::string counting(test::silent_smbclient);
        counting.insert(counting.find('\n') + 1, "echo started >> \"$ZORVIK_FAKE_SERVER/../starts\"\n");
        std::ofstream(root / "bin" / "smbclient") << counting;
        std::vector<std::string> names;
        for (int i = 0; i < 6; ++i)
            names.push_back(core::upload_part_name());
        core::LeftParts left;
        core::SmbclientFileOps ops(core::JobControl{}, limit);
        EXPECT_EQ(core::remove_parts(ops, c.folder, names, left), names.size());
        std::set<std::string> recorded;
        for (const core::LeftPart& part : left.in(c.folder))
            recorded.insert(part.name);
        EXPECT_EQ(recorded, std::set<std::string>(names.begin(), names.end())) << "every part is recorded";
        std::ifstream starts(root / "starts");
        std::size_t started = 0;
        for (std::string line; std::getline(starts, line);)
            ++started;
        EXPECT_EQ(started, 1U) << "smbclient is started for the silent server once";
    }
}

} // namespace upload_parts_test
