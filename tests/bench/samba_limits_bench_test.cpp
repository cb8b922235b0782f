#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/transfer_texts.h"
#include "lib/sharing/transfer_jobs.h"
#include "support/bench_skip.h"
#include "support/file_trees.h"
#include "support/program_run.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/scoped_env.h"
#include "support/window_paste.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <linux/tcp.h>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace samba_limits_bench
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::SambaBench;
using Sums = std::map<std::string, std::string>;

constexpr const char* limits_inner_marker = "ZORVIK_SAMBA_LIMITS_INNER";
/// How this program's temporary names start: a download's part, an upload's part, a new folder on its way.
constexpr const char* temporary_start = ".zorvik-";

/// `count` files of `size` bytes each in `folder`, every one with bytes of its own.
void write_files(const fs::path& folder, int count, std::size_t size)
{
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        std::string bytes(size, '\0');
        for (std::size_t b = 0; b < bytes.size(); ++b)
            bytes[b] = static_cast<char>((b * 131 + index * 17 + b / 251) & 0xff);
        char name[32];
        std::snprintf(name, sizeof name, "file %05d.bin", i);
        test::write_text_file(folder / name, bytes);
    }
}

/// The bytes of the files at or below each of `places`, but for those named `skipped`.
std::uint64_t bytes_below(const std::vector<fs::path>& places, const std::string& skipped = {})
{
    std::uint64_t total = 0;
    for (const fs::path& place : places) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
            std::error_code size_error;
            // A link is not counted: smbclient writes a download through a link to its part.
            if (it->is_regular_file(size_error) && !it->is_symlink(size_error) && it->path().filename() != skipped)
                total += it->file_size(size_error);
        }
    }
    return total;
}

/// The paths below `folder` that hold one of this program's temporary names.
std::vector<std::string> temporary_names_below(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& [name, sum] : test::tree_checksums(folder)) {
        for (const fs::path& part : fs::path(name)) {
            if (part.string().starts_with(temporary_start))
                found.push_back(name);
        }
    }
    return found;
}

/// Runs the inner cases `filter` selects in a namespace of their own. The cases that wait out the program's limit on a
/// silent server run apart from the rest, so that neither run comes near a bench's time limit.
void run_inside(const char* filter)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    // The bench serves a share on a disk of 3 MB for these cases.
    const test::ScopedEnv small_share("ZORVIK_SAMBA_SMALL_SHARE", std::string("1"));
    test::SambaRunOptions options;
    options.wait = std::chrono::minutes(35);
    const test::InnerRun run = test::run_self_in_samba_namespace(limits_inner_marker, filter, options);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, filter)) << run.output;
}

TEST(SambaLimits, FullSharesLongPausesAndCancelsOnARealServerInItsOwnNamespace)
{
    run_inside("SambaLimitsInside.*-SambaLimitsInside.AServerThatStopsAnsweringEndsTheCopyWithWords");
}

TEST(SambaLimits, AServerThatStopsAnsweringEndsTheCopyOnARealServerInItsOwnNamespace)
{
    run_inside("SambaLimitsInside.AServerThatStopsAnsweringEndsTheCopyWithWords");
}

class SambaLimitsInside : public test::SambaBenchSuite<SambaLimitsInside>
{
public:
    static constexpr const char* bench_marker = limits_inner_marker;
    static constexpr const char* local_prefix = "zorvik-limits-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    void SetUp() override
    {
        SambaBenchSuite::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        empty_small();
    }
    void TearDown() override
    {
        SambaBenchSuite::TearDown();
        empty_small();
    }

    /// The local folder behind the server's Small share, a disk of 3 MB.
    [[nodiscard]] static fs::path small_folder()
    {
        return s_bench->share_folder("small");
    }
    static void empty_small()
    {
        if (!s_bench)
            return;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(small_folder(), ignored))
            fs::remove_all(entry.path(), ignored);
    }

    const core::RemoteFolder m_public{SambaBench::address, "Public", {}, std::nullopt};
    const core::RemoteFolder m_small{SambaBench::address, "Small", {}, std::nullopt};
};

// A share that fills up under a paste: the paste says so, no file stays under its own name unless it is whole, no
// part is left, and a move keeps every source that is not whole on the server.
TEST_F(SambaLimitsInside, AFullShareIsToldAndKeepsNoShortFile)
{
    struct Case {
        const char* name;
        /// The item picked in m_local / "from".
        const char* item;
        std::function<void(const fs::path&)> write;
        bool cut;
    };
    const Case cases[] = {
        {"one 8 MB file",
            "big.bin",
            [](const fs::path& from) {
                test::write_big_file(from / "big.bin", 8);
            },
            false},
        {"a folder of 1,500 files",
            "many",
            [](const fs::path& from) {
                write_files(from / "many", 1500, 4096);
            },
            false},
        {"a move of a folder of 3,000 files",
            "moving",
            [](const fs::path& from) {
                write_files(from / "moving", 3000, 1024);
            },
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_small();
        const fs::path from = m_local / "from";
        fs::remove_all(from);
        c.write(from);
        const Sums source_before = test::tree_checksums(from);
        ASSERT_TRUE(test::tree_checksums(small_folder()).empty());

        test::WindowPaste paste({from, {{c.item, fs::is_directory(from / c.item)}}, {}, m_small, {}, c.cut});
        const core::PasteResult result = paste.told(8min);
        const Sums there = test::tree_checksums(small_folder());
        const Sums source_after = test::tree_checksums(from);
        // Each file on the share is whole (as its source was), or short; each source that went had its whole copy
        // there.
        std::size_t whole = 0;
        std::size_t short_files = 0;
        std::size_t strangers = 0;
        for (const auto& [name, sum] : there) {
            const auto source = source_before.find(name);
            if (source == source_before.end())
                ++strangers;
            else if (sum != "/")
                ++(sum == source->second ? whole : short_files);
        }
        std::size_t lost = 0;
        std::size_t changed = 0;
        for (const auto& [name, sum] : source_before) {
            const auto kept = source_after.find(name);
            const auto copy = there.find(name);
            if (kept == source_after.end())
                lost += copy == there.end() || copy->second != sum ? 1 : 0;
            else
                changed += kept->second != sum ? 1 : 0;
        }
        std::cout << c.name << ": \"" << result.outcome.text << "\"; on the share " << whole << " whole files, "
                  << short_files << " short, " << strangers << " others; " << source_after.size() << " of "
                  << source_before.size() << " sources left here\n";

        EXPECT_FALSE(result.outcome.succeeded) << "a full share is no success";
        EXPECT_NE(result.outcome.text.find("The other computer has no room left."), std::string::npos)
            << result.outcome.text;
        EXPECT_EQ(short_files, 0u) << "no short file under its own name";
        EXPECT_EQ(temporary_names_below(small_folder()), std::vector<std::string>{}) << "no part is left";
        EXPECT_EQ(strangers, 0u) << "only items of the paste";
        EXPECT_EQ(lost, 0u) << "a source goes only once its whole copy is on the share";
        EXPECT_EQ(changed, 0u) << "a source that stays is unchanged";
        if (!c.cut) {
            EXPECT_EQ(source_after, source_before) << "a copy keeps every source";
        }
    }
}

// A pause far longer than smbclient's own request limit (20 s unless told otherwise) and as long as the program's
// limit on a server that stopped answering, up and down at once: after each transfer's own Resume, and after
// "Resume all", both files arrive whole. Paused time is never the other computer's silence.
TEST_F(SambaLimitsInside, ALongPauseResumesAndFinishesWhole)
{
    constexpr std::size_t megabytes = 1024;
    constexpr std::uint64_t bytes = std::uint64_t{megabytes} * 1024 * 1024;
    constexpr auto pause_length = std::chrono::duration_cast<std::chrono::seconds>(core::smbclient_answer_limit);
    test::write_big_file(m_local / "from" / "up.bin", megabytes);
    test::write_big_file(public_folder() / "down.bin", megabytes);
    test::open_to_everyone(public_folder());
    const std::string sum = test::tree_checksums(m_local / "from").at("up.bin");
    ASSERT_EQ(test::tree_checksums(public_folder()).at("down.bin"), sum);
    const fs::path to = m_local / "to";
    // Everything that arrived so far, under any name: the upload on the share, the download here and in the work
    // folders.
    const auto arrived_up = [] {
        return bytes_below({public_folder()}, "down.bin");
    };
    const auto arrived_down = [&] {
        std::vector<fs::path> places = test::work_folders_of(::getpid());
        places.push_back(to);
        return bytes_below(places);
    };
    for (const bool resume_all : {false, true}) {
        SCOPED_TRACE(resume_all ? "Resume all" : "each its own Resume");
        fs::remove_all(to);
        fs::create_directories(to);
        fs::remove(public_folder() / "up.bin");
        // What the case before left (told in its line).
        for (const std::string& part : temporary_names_below(public_folder()))
            fs::remove_all(public_folder() / part);
        core::TransferList& list = core::TransferList::shared();
        test::WindowPaste up({m_local / "from", {{"up.bin", false}}, {}, m_public, {}, false});
        test::WindowPaste down({m_public, {{"down.bin", false}}, {}, to, {}, false});
        ASSERT_TRUE(test::wait_for(
            [&] {
                return arrived_up() > bytes / 8 && arrived_down() > bytes / 8;
            },
            5min))
            << "both got under way";
        if (resume_all) {
            list.pause_all_transfers(true);
        } else {
            list.set_transfer_paused(up.id(), true);
            list.set_transfer_paused(down.id(), true);
        }
        // What was on its way when the Pause came settles first.
        std::uint64_t at_pause = 0;
        ASSERT_TRUE(test::wait_for(
            [&] {
                const std::uint64_t now = arrived_up() + arrived_down();
                const bool settled = now == at_pause;
                at_pause = now;
                std::this_thread::sleep_for(500ms);
                return settled;
            },
            1min));
        std::this_thread::sleep_for(pause_length);
        const std::uint64_t after_pause = arrived_up() + arrived_down();
        EXPECT_EQ(after_pause, at_pause) << "nothing moved during the pause";
        // Both were caught on their way, as the transfer list tells it.
        for (const std::uint64_t id : {up.id(), down.id()}) {
            const auto job = list.job(id);
            ASSERT_TRUE(job.has_value());
            EXPECT_EQ(job->state, core::TransferState::Running) << "paused half-way: " << job->message;
        }
        std::cout << (resume_all ? "Resume all" : "own Resume") << ": paused " << pause_length / 1s << " s at "
                  << arrived_up() / (1024 * 1024) << " MiB up and " << arrived_down() / (1024 * 1024) << " MiB down of "
                  << megabytes << " each\n";
        if (resume_all) {
            list.pause_all_transfers(false);
        } else {
            list.set_transfer_paused(up.id(), false);
            list.set_transfer_paused(down.id(), false);
        }
        const core::PasteResult up_result = up.told(8min);
        const core::PasteResult down_result = down.told(8min);
        std::cout << "up: \"" << up_result.outcome.text << "\", down: \"" << down_result.outcome.text << "\"\n";
        EXPECT_TRUE(up_result.outcome.succeeded) << up_result.outcome.text;
        EXPECT_TRUE(down_result.outcome.succeeded) << down_result.outcome.text;
        EXPECT_EQ(test::tree_checksums(public_folder()), (Sums{{"down.bin", sum}, {"up.bin", sum}}))
            << "the upload whole, nothing else left on the share";
        EXPECT_EQ(test::tree_checksums(to), (Sums{{"down.bin", sum}})) << "the download whole, nothing else here";
        EXPECT_EQ(test::tree_checksums(m_local / "from"), (Sums{{"up.bin", sum}})) << "the source as it was";
        EXPECT_EQ(bytes_below(test::work_folders_of(::getpid())), 0U) << "no work copy is left";
    }
}

/// The processes smbd started for its connections.
std::vector<long> connection_processes(long server)
{
    std::vector<long> children;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(server) + "/task", error)) {
        std::ifstream list(task.path() / "children");
        for (long child = 0; list >> child;)
            children.push_back(child);
    }
    return children;
}

// An upload whose connection breaks half-way (the server's process for it killed) fails, and its part goes from
// the server: the next command goes through a new connection.
TEST_F(SambaLimitsInside, AnUploadWhoseConnectionBreaksLeavesNoPart)
{
    test::write_big_file(m_local / "from" / "big.bin", 1024);
    const Sums source = test::tree_checksums(m_local / "from");
    test::WindowPaste paste({m_local / "from", {{"big.bin", false}}, {}, m_public, {}, false});
    ASSERT_TRUE(test::wait_for(
        [&] {
            return bytes_below({public_folder()}) > 64 * 1024 * 1024 || paste.ended();
        },
        5min));
    std::size_t killed = 0;
    for (const long child : connection_processes(s_bench->server_id()))
        killed += ::kill(static_cast<pid_t>(child), SIGKILL) == 0 ? 1 : 0;
    const core::PasteResult result = paste.told(8min);
    std::cout << "connections killed: " << killed << "; \"" << result.outcome.text
              << "\"; on the share: " << test::tree_checksums(public_folder()).size() << " items\n";
    EXPECT_GT(killed, 0U);
    EXPECT_FALSE(result.outcome.succeeded);
    EXPECT_EQ(test::tree_checksums(public_folder()), Sums{}) << "no part is left, nothing under its own name";
    EXPECT_EQ(test::tree_checksums(m_local / "from"), source);
}

/// Makes the bench's server stop answering, as a computer taken off the network does, until `answer_again`: its
/// processes stopped (SIGSTOP, the main one first so it starts no new one), or every packet to and from its address
/// dropped in the namespace. The connections stay open either way; nothing tells smbclient they are gone.
class ServerStall
{
public:
    enum class Kind { ProcessesStopped, PacketsDropped };

    ServerStall(Kind kind, long server)
        : m_kind(kind)
    {
        if (kind == Kind::ProcessesStopped) {
            m_stopped.push_back(server);
            for (const long child : connection_processes(server))
                m_stopped.push_back(child);
            for (const long id : m_stopped)
                (void)::kill(static_cast<pid_t>(id), SIGSTOP);
            return;
        }
        const std::string address = SambaBench::address;
        for (const std::string& command : {std::string("add table inet zorvikstall"),
                 std::string("add chain inet zorvikstall out { type filter hook output priority 0; }"),
                 "add rule inet zorvikstall out ip daddr " + address + " tcp dport 445 drop",
                 "add rule inet zorvikstall out ip saddr " + address + " tcp sport 445 drop"}) {
            const test::ProgramResult added = nft(command);
            EXPECT_EQ(added.exit_code, 0) << command << ": " << added.err;
        }
    }
    ServerStall(const ServerStall&) = delete;
    ServerStall& operator=(const ServerStall&) = delete;
    ~ServerStall()
    {
        answer_again();
    }

    void answer_again()
    {
        if (m_kind == Kind::ProcessesStopped) {
            for (auto it = m_stopped.rbegin(); it != m_stopped.rend(); ++it)
                (void)::kill(static_cast<pid_t>(*it), SIGCONT);
            m_stopped.clear();
        } else if (!m_ended) {
            (void)nft("delete table inet zorvikstall");
        }
        m_ended = true;
    }

private:
    /// Runs nft (which the test's PATH may not reach) with the words of `command`: it joins its arguments again.
    static test::ProgramResult nft(const std::string& command)
    {
        std::vector<std::string> words;
        std::istringstream split(command);
        for (std::string word; split >> word;)
            words.push_back(word);
        return test::run_program(fs::exists("/usr/sbin/nft") ? "/usr/sbin/nft" : "nft", words);
    }

    Kind m_kind;
    std::vector<long> m_stopped;
    bool m_ended = false;
};

// A server that stops answering under a download and an upload at once, its processes stopped or its packets
// dropped, ends both copies with words that say so after the program's limit, not sooner and not an hour later, and
// leaves nothing under a final name on either side; meanwhile the Transfers rows say they wait for the other
// computer, with no speed and no time left. A server that answers again within the limit lets both finish whole.
TEST_F(SambaLimitsInside, AServerThatStopsAnsweringEndsTheCopyWithWords)
{
    constexpr std::size_t megabytes = 1024;
    constexpr std::uint64_t bytes = std::uint64_t{megabytes} * 1024 * 1024;
    const auto limit = std::chrono::duration_cast<std::chrono::seconds>(core::smbclient_answer_limit);
    test::write_big_file(m_local / "from" / "up.bin", megabytes);
    test::write_big_file(public_folder() / "down.bin", megabytes);
    test::open_to_everyone(public_folder());
    const std::string sum = test::tree_checksums(m_local / "from").at("up.bin");
    const fs::path to = m_local / "to";
    const auto arrived_up = [] {
        return bytes_below({public_folder()}, "down.bin");
    };
    const auto arrived_down = [&] {
        std::vector<fs::path> places = test::work_folders_of(::getpid());
        places.push_back(to);
        return bytes_below(places);
    };
    struct Case {
        const char* name;
        ServerStall::Kind kind;
        /// How long the server is silent; none for as long as the copies last.
        std::optional<std::chrono::seconds> silent_for;
    };
    const Case cases[] = {
        {"its processes stopped", ServerStall::Kind::ProcessesStopped, std::nullopt},
        {"its packets dropped", ServerStall::Kind::PacketsDropped, std::nullopt},
        {"its packets dropped for a third of the limit", ServerStall::Kind::PacketsDropped, limit / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(to);
        fs::create_directories(to);
        fs::remove(public_folder() / "up.bin");
        // What the case before left (told in its line).
        for (const std::string& part : temporary_names_below(public_folder()))
            fs::remove_all(public_folder() / part);
        core::TransferList& list = core::TransferList::shared();
        test::WindowPaste up({m_local / "from", {{"up.bin", false}}, {}, m_public, {}, false});
        test::WindowPaste down({m_public, {{"down.bin", false}}, {}, to, {}, false});
        ASSERT_TRUE(test::wait_for(
            [&] {
                return (arrived_up() > bytes / 8 && arrived_down() > bytes / 8) || up.ended() || down.ended();
            },
            5min))
            << "both got under way";
        auto stall = std::make_unique<ServerStall>(c.kind, s_bench->server_id());
        const auto stalled = std::chrono::steady_clock::now();
        const std::uint64_t up_at_stall = arrived_up();
        const std::uint64_t down_at_stall = arrived_down();
        ASSERT_FALSE(up.ended() || down.ended()) << "both were caught on their way";

        // The rows as the Transfers window shows them, once a second, until both copies ended (or the server answers
        // again).
        struct Seen {
            std::string last;
            std::string waiting;
            std::string with_speed_after_the_stall;
            std::optional<std::chrono::steady_clock::duration> ended;
        };
        std::map<std::uint64_t, Seen> seen{{up.id(), {}}, {down.id(), {}}};
        auto next_look = stalled;
        const auto look = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (now < next_look)
                return false;
            // About as often as the window refreshes them.
            next_look = now + 250ms;
            for (const core::TransferJob& job : list.transfer_rows()) {
                const auto found = seen.find(job.id);
                if (found == seen.end())
                    continue;
                Seen& row = found->second;
                if (!job.unfinished()) {
                    if (!row.ended)
                        row.ended = now - stalled;
                    continue;
                }
                row.last = core::transfer_summary_text(job, now);
                if (row.last.find("waiting for the other computer") != std::string::npos && row.waiting.empty())
                    row.waiting = row.last;
                if (now - stalled > 2 * core::stalled_after && row.last.find("/s") != std::string::npos)
                    row.with_speed_after_the_stall = row.last;
            }
            return seen[up.id()].ended && seen[down.id()].ended;
        };
        const auto wait_until = c.silent_for ? stalled + *c.silent_for : stalled + 2 * limit + 2min;
        (void)test::wait_for(
            [&] {
                return look() || std::chrono::steady_clock::now() > wait_until;
            },
            2 * limit + 3min);
        const std::uint64_t up_at_answer = arrived_up();
        const std::uint64_t down_at_answer = arrived_down();
        stall->answer_again();
        const core::PasteResult up_result = up.told(8min);
        const core::PasteResult down_result = down.told(8min);
        next_look = std::chrono::steady_clock::now();
        (void)look();
        const auto seconds = [](const std::optional<std::chrono::steady_clock::duration>& took) {
            return took ? std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(*took).count() / 1000.0)
                        : std::string("-");
        };
        const Sums share_after = test::tree_checksums(public_folder());
        std::cout << c.name << ": stalled at " << up_at_stall / (1024 * 1024) << " MiB up and "
                  << down_at_stall / (1024 * 1024) << " MiB down, " << up_at_answer / (1024 * 1024) << " and "
                  << down_at_answer / (1024 * 1024) << " MiB when the server answered again; up ended after "
                  << seconds(seen[up.id()].ended) << " s: \"" << up_result.outcome.text << "\", down after "
                  << seconds(seen[down.id()].ended) << " s: \"" << down_result.outcome.text << "\"\n"
                  << "  rows: up \"" << seen[up.id()].waiting << "\" / \"" << seen[up.id()].last << "\", down \""
                  << seen[down.id()].waiting << "\" / \"" << seen[down.id()].last << "\"\n"
                  << "  left once the server answered again: " << temporary_names_below(public_folder()).size()
                  << " parts on the share, " << temporary_names_below(to).size() << " here, "
                  << bytes_below(test::work_folders_of(::getpid())) << " bytes in work folders\n";

        EXPECT_EQ(test::tree_checksums(m_local / "from"), (Sums{{"up.bin", sum}})) << "the source here as it was";
        EXPECT_EQ(share_after.at("down.bin"), sum) << "the source on the share as it was";
        if (c.silent_for) {
            EXPECT_TRUE(up_result.outcome.succeeded) << up_result.outcome.text;
            EXPECT_TRUE(down_result.outcome.succeeded) << down_result.outcome.text;
            EXPECT_EQ(share_after, (Sums{{"down.bin", sum}, {"up.bin", sum}})) << "the upload whole, nothing else";
            EXPECT_EQ(test::tree_checksums(to), (Sums{{"down.bin", sum}})) << "the download whole, nothing else";
            continue;
        }
        for (const auto& [result, id] : {std::pair{&up_result, up.id()}, std::pair{&down_result, down.id()}}) {
            SCOPED_TRACE(id == up.id() ? "up" : "down");
            const Seen& row = seen[id];
            EXPECT_FALSE(result->outcome.succeeded);
            EXPECT_NE(result->outcome.text.find(core::stopped_answering_text), std::string::npos)
                << result->outcome.text;
            ASSERT_TRUE(row.ended.has_value()) << "ended with the server still silent";
            // Less a moment: the server stops answering while the stall is being made.
            EXPECT_GE(*row.ended, limit - 1s) << "a silence shorter than the limit cuts nothing";
            // The command under way waits out the limit, and one more command (the removal of an upload's part)
            // may wait for it in a new connection.
            EXPECT_LE(*row.ended, 2 * limit + 1min) << "ends within the limit, not an hour later";
            EXPECT_NE(row.waiting, "") << "the row says it waits for the other computer";
            EXPECT_EQ(row.with_speed_after_the_stall, "") << "no speed or time left while nothing comes";
        }
        EXPECT_EQ(share_after.count("up.bin"), 0u) << "nothing under the upload's final name";
        EXPECT_EQ(test::tree_checksums(to).count("down.bin"), 0u) << "nothing under the download's final name";
        EXPECT_EQ(temporary_names_below(to), std::vector<std::string>{}) << "no download part here";
    }
}

/// The TCP connection of process `id`, taken into this process (pidfd_getfd), so its kernel's figures can be read
/// here; -1 when it has none or cannot be reached.
int connection_of(long id)
{
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(id), 0));
    if (process < 0)
        return -1;
    int found = -1;
    std::error_code error;
    for (fs::directory_iterator it("/proc/" + std::to_string(id) + "/fd", error), end; found < 0 && !error && it != end;
         it.increment(error)) {
        std::error_code link_error;
        if (!fs::read_symlink(it->path(), link_error).string().starts_with("socket:"))
            continue;
        const int copy =
            static_cast<int>(::syscall(SYS_pidfd_getfd, process, std::stoi(it->path().filename().string()), 0));
        tcp_info info{};
        socklen_t length = sizeof info;
        if (copy >= 0 && ::getsockopt(copy, IPPROTO_TCP, TCP_INFO, &info, &length) == 0)
            found = copy;
        else if (copy >= 0)
            ::close(copy);
    }
    ::close(process);
    return found;
}

/// The bytes the other end's kernel acknowledged on `connection` so far.
std::uint64_t bytes_acknowledged(int connection)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    return ::getsockopt(connection, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 ? info.tcpi_bytes_acked : 0;
}

/// The smbclient processes this process started.
std::vector<long> own_smbclients()
{
    std::vector<long> found;
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        std::ifstream stat(it->path() / "stat");
        std::string id, name, state;
        long parent = 0;
        if (stat >> id >> name >> state >> parent && parent == ::getpid() && name == "(smbclient)")
            found.push_back(std::stol(id));
    }
    return found;
}

// An upload's count is never ahead of what the server's kernel took, with a server that takes nothing more (its
// processes stopped, its packets dropped) as with one that takes all: each count the upload reports against the
// bytes of its connection that the server acknowledged right after. Prints the peak of the two figures' difference,
// and the file arrives whole once the server answers again.
TEST_F(SambaLimitsInside, AnUploadsCountIsNeverAheadOfWhatTheServerTook)
{
    constexpr std::size_t megabytes = 512;
    test::write_big_file(m_local / "from" / "count.bin", megabytes);
    test::open_to_everyone(public_folder());
    const std::string sum = test::tree_checksums(m_local / "from").at("count.bin");
    struct Case {
        const char* name;
        ServerStall::Kind kind;
    };
    const Case cases[] = {
        {"its processes stopped", ServerStall::Kind::ProcessesStopped},
        {"its packets dropped", ServerStall::Kind::PacketsDropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(public_folder() / "count.bin");
        core::SmbclientFileOps ops(core::JobControl{});
        // The upload's conversation, once it started: the kernel's figures of its connection count from its start,
        // its sign-in's few kilobytes too, as the upload's count of a new conversation does.
        const std::vector<long> earlier = own_smbclients();
        std::atomic<int> connection = -1;
        const auto server_took = [&] {
            return bytes_acknowledged(connection);
        };
        std::mutex lock;
        bool stalled = false;
        std::int64_t ahead_flowing = std::numeric_limits<std::int64_t>::min();
        std::int64_t ahead_stalled = std::numeric_limits<std::int64_t>::min();
        std::uint64_t reports = 0;
        const core::TransferProgress progress = [&](std::uint64_t count) {
            if (connection < 0)
                return;
            const std::int64_t ahead = static_cast<std::int64_t>(count) - static_cast<std::int64_t>(server_took());
            const std::lock_guard hold(lock);
            std::int64_t& peak = stalled ? ahead_stalled : ahead_flowing;
            peak = std::max(peak, ahead);
            ++reports;
        };
        core::Result<core::Done> sent{std::nullopt, {}};
        std::thread upload([&] {
            sent = ops.put(m_local / "from" / "count.bin", m_public, "count.bin", progress);
        });
        EXPECT_TRUE(test::wait_for(
            [&] {
                for (const long smbclient : own_smbclients()) {
                    if (std::find(earlier.begin(), earlier.end(), smbclient) == earlier.end())
                        connection = connection_of(smbclient);
                }
                return connection >= 0;
            },
            1min))
            << "the upload's conversation started";
        EXPECT_TRUE(test::wait_for(
            [&] {
                std::error_code error;
                return fs::file_size(public_folder() / "count.bin", error) > 64 * 1024 * 1024 && !error;
            },
            5min));
        auto stall = std::make_unique<ServerStall>(c.kind, s_bench->server_id());
        {
            const std::lock_guard hold(lock);
            stalled = true;
        }
        // A measuring window: the count looks at smbclient's connection twice a second.
        std::this_thread::sleep_for(3s);
        const std::uint64_t acknowledged = server_took();
        stall->answer_again();
        upload.join();
        if (connection >= 0)
            ::close(connection);
        const auto shown = [](std::int64_t peak) {
            return peak == std::numeric_limits<std::int64_t>::min() ? std::string("(no report)") : std::to_string(peak);
        };
        std::cout << c.name << ": the count at most " << shown(ahead_flowing) << " bytes ahead of the server while it "
                  << "took the file, at most " << shown(ahead_stalled) << " while it took nothing more ("
                  << acknowledged / (1024 * 1024) << " MiB taken by then), " << reports << " reports\n";
        EXPECT_TRUE(sent.ok()) << sent.error;
        EXPECT_LE(ahead_flowing, 0);
        EXPECT_LE(ahead_stalled, 0);
        EXPECT_EQ(test::tree_checksums(public_folder()).at("count.bin"), sum) << "whole once the server answered";
        fs::remove(public_folder() / "count.bin");
    }
}

// The count of a long upload batch shared by two conversations is never ahead of what the server's kernel took of
// both their connections, its files' counts never go back, and every file arrives whole. Prints the peak of the two
// figures' difference.
TEST_F(SambaLimitsInside, ASharedUploadBatchsCountIsNeverAheadOfWhatTheServerTook)
{
    // Large enough for a look at smbclient's counts while a file goes, and a batch long enough to be shared.
    constexpr int count = 300;
    constexpr std::size_t size = 256 * 1024;
    write_files(m_local / "shared", count, size);
    test::open_to_everyone(public_folder());
    const Sums sums = test::tree_checksums(m_local / "shared");
    std::vector<core::FileToSend> files;
    for (const auto& [name, sum] : sums)
        files.push_back({m_local / "shared" / name, name});
    const std::vector<long> earlier = own_smbclients();
    // Each conversation's connection, once its smbclient connected; taken into this process, so its figures outlive
    // it. An smbclient just started has none yet, and is looked at again.
    std::mutex lock;
    std::map<long, int> connections;
    const auto server_took = [&] {
        for (const long smbclient : own_smbclients()) {
            if (std::find(earlier.begin(), earlier.end(), smbclient) == earlier.end()
                && (!connections.count(smbclient) || connections[smbclient] < 0))
                connections[smbclient] = connection_of(smbclient);
        }
        std::uint64_t took = 0;
        for (const auto& [smbclient, connection] : connections)
            took += connection >= 0 ? bytes_acknowledged(connection) : 0;
        return took;
    };
    std::vector<std::uint64_t> reported(files.size(), 0);
    std::uint64_t counted = 0;
    std::int64_t ahead = std::numeric_limits<std::int64_t>::min();
    std::vector<std::string> gone_back;
    const core::BatchProgress progress = [&](std::size_t index, std::uint64_t bytes) {
        const std::lock_guard hold(lock);
        if (bytes < reported.at(index))
            gone_back.push_back(files[index].name);
        counted = counted - reported[index] + bytes;
        reported[index] = bytes;
        ahead = std::max(ahead, static_cast<std::int64_t>(counted) - static_cast<std::int64_t>(server_took()));
    };
    core::SmbclientFileOps ops(core::JobControl{});
    const auto results = ops.put_files(files, m_public, progress);
    std::size_t conversations = 0;
    {
        const std::lock_guard hold(lock);
        for (const auto& [smbclient, connection] : connections) {
            if (connection >= 0) {
                ++conversations;
                ::close(connection);
            }
        }
    }
    std::cout << "a shared batch of " << count << " files: the count at most " << ahead
              << " bytes ahead of the server, through " << conversations << " conversations\n";
    for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_TRUE(results[i].ok()) << files[i].name << ": " << results[i].error;
    EXPECT_EQ(conversations, 2U) << "both conversations sent files";
    EXPECT_LE(ahead, 0);
    EXPECT_EQ(gone_back, std::vector<std::string>{}) << "no file's count goes back";
    EXPECT_EQ(counted, static_cast<std::uint64_t>(count) * size) << "every file counted whole at the end";
    EXPECT_EQ(test::tree_checksums(public_folder()), sums) << "every file whole, nothing else";
}

// Cancel in the middle of a batch of small files ends the copy at once, up and down: no new file starts after it,
// and no part is left.
TEST_F(SambaLimitsInside, CancelInsideABatchStartsNoNewFile)
{
    constexpr int count = 5000;
    constexpr std::size_t before_cancel = 100;
    const fs::path from = m_local / "from";
    const fs::path to = m_local / "to";
    write_files(from / "five", count, 1024);
    write_files(public_folder() / "five", count, 1024);
    test::open_to_everyone(public_folder());
    const Sums source = test::tree_checksums(from / "five");
    ASSERT_EQ(test::tree_checksums(public_folder() / "five"), source);
    struct Case {
        const char* name;
        core::PasteRequest request;
        /// Where the files arrive, under their own names or not.
        std::function<std::vector<fs::path>()> arrival;
        /// Where the copy lies once the paste has ended.
        fs::path placed;
        /// The most files that may come once the Cancel is asked: an upload's file goes from its own command; a
        /// download's smbclient holds the commands sent ahead of this program's reading of its answers (64) and runs
        /// them until the program reads the next answer and stops it, which at this computer's own speed is a few
        /// dozen small files. A Cancel that let the batch run would bring the rest of its 512.
        std::size_t at_most_after;
    };
    const Case cases[] = {
        {"up",
            {from,
                {{"five", true}},
                {},
                core::RemoteFolder{SambaBench::address, "Public", {"up"}, std::nullopt},
                {},
                false},
            [] {
                return std::vector<fs::path>{public_folder() / "up"};
            },
            public_folder() / "up",
            3},
        {"down",
            {m_public, {{"five", true}}, {}, to, {}, false},
            [&] {
                std::vector<fs::path> places = test::work_folders_of(::getpid());
                places.push_back(to);
                return places;
            },
            to,
            65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(to);
        fs::create_directories(to);
        fs::remove_all(public_folder() / "up");
        fs::create_directories(public_folder() / "up");
        test::open_to_everyone(public_folder() / "up");
        // Files that have started: those bytes have reached, under their own names or as parts (a download's files
        // are made, empty, a little before their turn, and the links that stand for them in the work folder are no
        // files). Every source file holds bytes.
        const auto arrived = [&] {
            std::size_t files = 0;
            for (const fs::path& place : c.arrival()) {
                std::error_code error;
                for (fs::recursive_directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
                    std::error_code kind_error;
                    if (it->is_symlink(kind_error) || !it->is_regular_file(kind_error))
                        continue;
                    files += it->file_size(kind_error) > 0 ? 1 : 0;
                }
            }
            return files;
        };
        test::WindowPaste paste(c.request);
        ASSERT_TRUE(test::wait_for(
            [&] {
                return arrived() >= before_cancel || paste.ended();
            },
            5min));
        // Counted once the Cancel is asked: every file that came before it is there by then.
        core::TransferList::shared().cancel_transfer(paste.id());
        const std::size_t at_cancel = arrived();
        std::size_t most = at_cancel;
        EXPECT_TRUE(test::wait_for(
            [&] {
                most = std::max(most, arrived());
                return paste.ended();
            },
            1min))
            << "the Cancel takes hold";
        const core::PasteResult result = paste.told(8min);
        const Sums there = test::tree_checksums(c.placed);
        std::cout << c.name << ": " << at_cancel << " files at the Cancel, at most " << most << " after it, "
                  << there.size() << " items placed; \"" << result.outcome.text << "\"\n";
        EXPECT_LT(at_cancel, std::size_t{512}) << "the Cancel came inside the first batch";
        EXPECT_LE(most, at_cancel + c.at_most_after) << "no new file starts after the Cancel";
        EXPECT_EQ(result.outcome.text, "Cancelled.");
        EXPECT_EQ(temporary_names_below(c.placed), std::vector<std::string>{}) << "no part is left";
        for (const auto& [name, sum] : there) {
            SCOPED_TRACE(name);
            const std::string inside = fs::relative(fs::path(name), "five").string();
            if (name == "five")
                continue;
            const auto found = source.find(inside);
            ASSERT_NE(found, source.end()) << "only files of the paste";
            EXPECT_EQ(sum, found->second) << "whole, or not there";
        }
        EXPECT_EQ(test::tree_checksums(from / "five"), source) << "the sources stay as they were";
        EXPECT_EQ(test::tree_checksums(public_folder() / "five"), source) << "the sources stay as they were";
    }
}

} // namespace samba_limits_bench
