#include "core/sharing/local_reads.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "support/answering_smbclient.h"
#include "support/process_files.h"
#include "support/scoped_env.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

/// The two ways the file operations reach a share: one conversation with smbclient, or (for a folder whose name the
/// conversation cannot carry) one smbclient per command.
struct Runner {
    const char* name;
    core::RemoteFolder folder;
};
const Runner both_runners[] = {{"the conversation", {"127.0.0.1", "Public", {}, std::nullopt}},
    {"one smbclient per command", {"127.0.0.1", "Public", {"odd;name"}, std::nullopt}}};

class SmbclientFileOpsRunners : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("zorvik-smbclient-runners-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        for (const char* name : {"bin", "server", "down", "up"})
            fs::create_directories(m_folder / name);
        std::ofstream(m_folder / "bin" / "smbclient") << test::answering_smbclient;
        fs::permissions(m_folder / "bin" / "smbclient", fs::perms::owner_all);
    }
    void TearDown() override
    {
        fs::remove_all(m_folder);
    }

    /// Puts files "a.txt" and "c.txt" on the server, with their names as their contents, and nothing else.
    void fill_server()
    {
        fs::remove_all(m_folder / "server");
        fs::remove_all(m_folder / "down");
        fs::create_directory(m_folder / "server");
        fs::create_directory(m_folder / "down");
        fs::remove(m_folder / "commands");
        for (const char* name : {"a.txt", "c.txt"})
            std::ofstream(m_folder / "server" / name) << name;
    }

    [[nodiscard]] std::string server_file(const std::string& name) const
    {
        return test::read_process_file((m_folder / "server" / name).string());
    }

    fs::path m_folder;
};

/// "ok" or the sentence of each result, in order.
template <typename Results>
std::vector<std::string> outcomes(const Results& results)
{
    std::vector<std::string> words;
    for (const auto& result : results)
        words.push_back(result.ok() ? "ok" : result.error);
    return words;
}

// A list of commands runs the same through the conversation and through one smbclient per command: a command
// that fails in the middle fails alone, with its own sentence, and the ones after it still run.
TEST_F(SmbclientFileOpsRunners, AFailureInTheMiddleOfAListAnswersTheSameInBothRunners)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    std::ofstream(m_folder / "up" / "a.txt") << "new a";
    std::ofstream(m_folder / "up" / "c.txt") << "new c";
    const std::string gone = "That file or folder is no longer there.";
    const std::vector<std::string> middle_fails = {"ok", gone, "ok"};
    for (const Runner& runner : both_runners) {
        SCOPED_TRACE(runner.name);
        core::SmbclientFileOps ops(core::JobControl{});
        {
            SCOPED_TRACE("downloads");
            fill_server();
            const auto results = ops.fetch_files(runner.folder,
                {{"a.txt", m_folder / "down" / "a.txt"},
                    {"gone.txt", m_folder / "down" / "gone.txt"},
                    {"c.txt", m_folder / "down" / "c.txt"}},
                {});
            EXPECT_EQ(outcomes(results), middle_fails);
            EXPECT_TRUE(results[1].vanished());
            EXPECT_EQ(test::read_process_file((m_folder / "down" / "a.txt").string()), "a.txt");
            EXPECT_EQ(test::read_process_file((m_folder / "down" / "c.txt").string()), "c.txt");
            EXPECT_FALSE(fs::exists(m_folder / "down" / "gone.txt"));
            EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "down"), fs::directory_iterator()), 2)
                << "no part file is left";
        }
        {
            SCOPED_TRACE("uploads");
            fill_server();
            const auto results = ops.put_files({{m_folder / "up" / "a.txt", "a.txt"},
                                                   {m_folder / "up" / "a.txt", "gone.txt"},
                                                   {m_folder / "up" / "c.txt", "c.txt"}},
                runner.folder,
                {});
            EXPECT_EQ(outcomes(results), middle_fails);
            EXPECT_EQ(server_file("a.txt"), "new a");
            EXPECT_EQ(server_file("c.txt"), "new c");
        }
        {
            SCOPED_TRACE("renames");
            fill_server();
            const auto results =
                ops.rename_all(runner.folder, {{"a.txt", "a2.txt"}, {"gone.txt", "b2.txt"}, {"c.txt", "c2.txt"}});
            EXPECT_EQ(outcomes(results), middle_fails);
            EXPECT_TRUE(results[1].vanished());
            EXPECT_EQ(server_file("a2.txt"), "a.txt");
            EXPECT_EQ(server_file("c2.txt"), "c.txt");
        }
        {
            SCOPED_TRACE("deletes");
            fill_server();
            const auto results = ops.remove_files(runner.folder, {"a.txt", "gone.txt", "c.txt"});
            EXPECT_EQ(outcomes(results), middle_fails);
            EXPECT_FALSE(fs::exists(m_folder / "server" / "a.txt"));
            EXPECT_FALSE(fs::exists(m_folder / "server" / "c.txt"));
        }
        {
            SCOPED_TRACE("a name no command may take is refused unsent");
            fill_server();
            const auto results = ops.remove_files(runner.folder, {"a.txt", "odd\"name", "c.txt"});
            EXPECT_EQ(outcomes(results), (std::vector<std::string>{"ok", core::smbclient_unsafe_name_text, "ok"}));
            EXPECT_EQ(test::read_process_file((m_folder / "commands").string()).find("odd"), std::string::npos);
        }
    }
}

// Files put into a folder made in the share are renamed out of it into the folder it is in, through either runner
// and whether the renames wait or go on beside: each under its checked names, a rename onto a name taken fails
// alone and leaves its file where it was, and a name no command may take is refused unsent. The folder then goes
// only with what is left in it.
TEST_F(SmbclientFileOpsRunners, FilesPutIntoAFolderAreRenamedOutOfIt)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    std::ofstream(m_folder / "up" / "b.txt") << "new b";
    std::ofstream(m_folder / "up" / "d.txt") << "new d";
    const std::vector<std::string> expected = {"ok",
        "Something with that name is already there.",
        core::smbclient_unsafe_name_text};
    for (const Runner& runner : both_runners) {
        for (const bool beside : {false, true}) {
            SCOPED_TRACE(std::string(runner.name) + (beside ? ", beside" : ", waited for"));
            core::SmbclientFileOps ops(core::JobControl{});
            fill_server();
            ASSERT_TRUE(ops.make_folder(runner.folder, "arriving").ok());
            core::RemoteFolder arriving = runner.folder;
            arriving.folders.push_back("arriving");
            const auto sent =
                ops.put_files({{m_folder / "up" / "b.txt", "b part"}, {m_folder / "up" / "d.txt", "d part"}},
                    arriving,
                    {});
            EXPECT_EQ(outcomes(sent), (std::vector<std::string>{"ok", "ok"}));
            EXPECT_EQ(server_file("arriving/b part"), "new b");
            const std::vector<std::pair<std::string, std::string>> renames = {{"b part", "b.txt"},
                {"d part", "a.txt"},
                {"d part", "odd\"name"}};
            const auto renamed = beside ? ops.start_rename_all_out_of(runner.folder, "arriving", renames)()
                                        : ops.rename_all_out_of(runner.folder, "arriving", renames);
            EXPECT_EQ(outcomes(renamed), expected);
            EXPECT_EQ(server_file("b.txt"), "new b");
            EXPECT_EQ(server_file("a.txt"), "a.txt") << "a name taken keeps its file";
            EXPECT_EQ(server_file("arriving/d part"), "new d");
            EXPECT_FALSE(fs::exists(m_folder / "server" / "arriving" / "b part"));
            EXPECT_EQ(test::read_process_file((m_folder / "commands").string()).find("odd"), std::string::npos);
            EXPECT_FALSE(ops.remove_empty_folder(runner.folder, "arriving").ok()) << "it still holds a file";
            EXPECT_TRUE(ops.remove(runner.folder, "arriving", true).ok());
            EXPECT_FALSE(fs::exists(m_folder / "server" / "arriving"));
        }
    }
}

// An upload sends the very file it opened and looked at: a file swapped for a link to another one after that (by
// the stand-in, just before it reads) still sends its own bytes, never those the link leads to, and its local name
// enters no command. Inside a folder of the share, through either runner.
TEST_F(SmbclientFileOpsRunners, AFileSwappedForALinkAfterItsCheckSendsItsOwnBytes)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    const fs::path local = m_folder / "up" / "a.txt";
    const fs::path outside = m_folder / "outside.txt";
    std::ofstream(outside) << "outside";
    test::ScopedEnv swap_at("ZORVIK_FAKE_SWAP_AT", local.string());
    test::ScopedEnv swap_to("ZORVIK_FAKE_SWAP_TO", outside.string());
    const Runner inside_a_folder[] = {{"the conversation", {"127.0.0.1", "Public", {"docs"}, std::nullopt}},
        {"one smbclient per command", {"127.0.0.1", "Public", {"docs", "odd;name"}, std::nullopt}}};
    for (const Runner& runner : inside_a_folder) {
        SCOPED_TRACE(runner.name);
        fill_server();
        fs::remove(local);
        std::ofstream(local) << "own bytes";
        core::SmbclientFileOps ops(core::JobControl{});
        const auto results = ops.put_files({{local, "a.txt"}}, runner.folder, {});
        EXPECT_EQ(outcomes(results), std::vector<std::string>{"ok"});
        EXPECT_TRUE(fs::is_symlink(local)) << "the stand-in swapped the file";
        EXPECT_EQ(server_file("a.txt"), "own bytes");
        EXPECT_EQ(test::read_process_file((m_folder / "commands").string()).find(local.string()), std::string::npos)
            << "the local name enters no command";
    }
}

// A Cancel told as a file of a batch is answered ends the batch there: no file starts after it, in either runner and
// either way, and the files after it fail as cancelled.
TEST_F(SmbclientFileOpsRunners, ACancelBetweenTwoFilesOfABatchStartsNoMore)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    test::ScopedEnv delay("ZORVIK_FAKE_DELAY", std::string("0.03"));
    constexpr std::size_t count = 20;
    constexpr std::size_t cancelled_at = 2;
    std::ofstream(m_folder / "up" / "a.txt") << "new a";
    for (const Runner& runner : both_runners) {
        for (const bool up : {false, true}) {
            SCOPED_TRACE(std::string(runner.name) + (up ? ", up" : ", down"));
            fill_server();
            std::vector<core::FileToFetch> downloads;
            std::vector<core::FileToSend> uploads;
            for (std::size_t i = 0; i < count; ++i) {
                const std::string name = "f" + std::to_string(i) + ".txt";
                std::ofstream(m_folder / "server" / name) << name;
                downloads.push_back({name, m_folder / "down" / name});
                uploads.push_back({m_folder / "up" / "a.txt", name});
            }
            // Cancelled once the report of a file past the first two comes.
            std::stop_source cancel;
            const core::BatchProgress progress = [&](std::size_t index, std::uint64_t) {
                if (index >= cancelled_at)
                    cancel.request_stop();
            };
            core::SmbclientFileOps ops(core::JobControl(cancel.get_token()));
            const auto results = up ? ops.put_files(uploads, runner.folder, progress)
                                    : ops.fetch_files(runner.folder, downloads, progress);
            ASSERT_EQ(results.size(), count);
            for (std::size_t i = 0; i < count; ++i) {
                SCOPED_TRACE(i);
                if (i < cancelled_at) {
                    EXPECT_TRUE(results[i].ok()) << results[i].error;
                } else if (i > cancelled_at) {
                    EXPECT_TRUE(results[i].cancelled()) << results[i].error;
                }
            }
            std::ifstream log(m_folder / "commands");
            std::size_t started = 0;
            for (std::string line; std::getline(log, line);)
                started += line.starts_with(up ? "put " : "reget ") ? 1 : 0;
            EXPECT_LE(started, cancelled_at + 2) << "no file starts after the Cancel";
        }
    }
}

// A long batch of downloads is shared by two conversations, every other file through the second one: each file is
// asked for once and comes whole, under its own name or through a part. Where the server lets only one conversation
// in, the first one brings them all.
TEST_F(SmbclientFileOpsRunners, ALongBatchOfDownloadsIsSharedByTwoConversations)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    constexpr std::size_t count = 300;
    struct Case {
        const char* name;
        const char* most_conversations;
        std::size_t conversations_in;
    };
    const Case cases[] = {{"two conversations", "", 2}, {"the server lets one conversation in", "1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedEnv most("ZORVIK_FAKE_MOST_CONVERSATIONS", std::string(c.most_conversations));
        fill_server();
        fs::remove(m_folder / "runs");
        std::vector<core::FileToFetch> downloads;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = "f" + std::to_string(i) + ".txt";
            std::ofstream(m_folder / "server" / name) << name;
            // Straight under its own name, or through a part that takes the name once whole.
            downloads.push_back({name, m_folder / "down" / name, {}, i % 3 == 0});
        }
        std::vector<std::uint64_t> reported(count, 0);
        const core::BatchProgress progress = [&](std::size_t index, std::uint64_t bytes) {
            reported.at(index) = bytes;
        };
        core::SmbclientFileOps ops(core::JobControl{});
        const auto results = ops.fetch_files(both_runners[0].folder, downloads, progress);
        ASSERT_EQ(results.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(downloads[i].name);
            EXPECT_TRUE(results[i].ok()) << results[i].error;
            EXPECT_EQ(test::read_process_file(downloads[i].target.string()), downloads[i].name);
            EXPECT_EQ(reported[i], downloads[i].name.size()) << "its last report is the whole file";
        }
        EXPECT_EQ(static_cast<std::size_t>(
                      std::distance(fs::directory_iterator(m_folder / "down"), fs::directory_iterator())),
            count)
            << "no part file is left";
        std::ifstream log(m_folder / "commands");
        std::vector<std::string> asked;
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("reget "))
                asked.push_back(line.substr(6, line.find(' ', 6) - 6));
        }
        std::sort(asked.begin(), asked.end());
        std::vector<std::string> every_name;
        for (const core::FileToFetch& download : downloads)
            every_name.push_back(download.name);
        std::sort(every_name.begin(), every_name.end());
        EXPECT_EQ(asked, every_name) << "each file is asked for once";
        std::ifstream runs(m_folder / "runs");
        std::size_t conversations = 0;
        for (std::string line; std::getline(runs, line);)
            conversations += line == "conversation" ? 1 : 0;
        EXPECT_GE(conversations, c.conversations_in);
        EXPECT_LE(conversations, std::size_t{2}) << "one start for each conversation";
    }
}

/// The names the stand-in was asked to "put", in the order asked, from its log of commands.
std::vector<std::string> names_put(const fs::path& log_file)
{
    std::ifstream log(log_file);
    std::vector<std::string> names;
    for (std::string line; std::getline(log, line);) {
        if (line.starts_with("put "))
            names.push_back(line.substr(line.rfind(' ') + 1));
    }
    return names;
}

/// How many conversations the stand-in began, from its log of runs.
std::size_t conversations_begun(const fs::path& runs_file)
{
    std::ifstream runs(runs_file);
    std::size_t conversations = 0;
    for (std::string line; std::getline(runs, line);)
        conversations += line == "conversation" ? 1 : 0;
    return conversations;
}

// A few large files make a batch worth a second conversation, and so do the deletes of large files: each
// conversation keeps only the next file waiting, so both take some of them and every file still comes whole. A few
// small files, or deletes of files of no known size, stay with the first conversation.
TEST_F(SmbclientFileOpsRunners, AFewLargeFilesAreSharedByTwoConversationsOneFileAhead)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    // Each command takes a while, as a large file's does.
    test::ScopedEnv delay("ZORVIK_FAKE_DELAY", std::string("0.2"));
    constexpr std::size_t count = 8;
    constexpr std::uint64_t large = 32 * 1024 * 1024;
    struct Case {
        const char* name;
        bool deletes;
        /// Each file's size as its listing told it (the stand-in's own files are small).
        std::uint64_t size;
        std::size_t conversations;
    };
    const Case cases[] = {
        {"large downloads", false, large, 2},
        {"small downloads", false, 4096, 1},
        {"deletes of large files", true, large, 2},
        {"deletes of no known size", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_server();
        fs::remove(m_folder / "runs");
        fs::remove(m_folder / "commands-by");
        std::vector<core::FileToFetch> downloads;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = "big" + std::to_string(i) + ".bin";
            std::ofstream(m_folder / "server" / name) << name;
            downloads.push_back({name, m_folder / "down" / name, {}, true, c.size});
            names.push_back(name);
        }
        core::SmbclientFileOps ops(core::JobControl{});
        const auto results = c.deletes
            ? ops.remove_files(both_runners[0].folder, names, c.size * count)
            : ops.fetch_files(both_runners[0].folder, downloads, [](std::size_t, std::uint64_t) {});
        EXPECT_EQ(outcomes(results), std::vector<std::string>(count, "ok"));
        for (const core::FileToFetch& download : downloads) {
            SCOPED_TRACE(download.name);
            if (c.deletes)
                EXPECT_FALSE(fs::exists(m_folder / "server" / download.name));
            else
                EXPECT_EQ(test::read_process_file(download.target.string()), download.name);
        }
        // Which stand-in ran each file's command.
        std::ifstream log(m_folder / "commands-by");
        std::map<std::string, std::size_t> files_by;
        std::size_t commands = 0;
        for (std::string line; std::getline(log, line);) {
            const std::string command = line.substr(line.find(' ') + 1);
            if (command.starts_with(c.deletes ? "del " : "reget ")) {
                ++files_by[line.substr(0, line.find(' '))];
                ++commands;
            }
        }
        EXPECT_EQ(commands, count) << "each file once";
        EXPECT_EQ(files_by.size(), c.conversations) << "the conversations that took files";
        EXPECT_EQ(conversations_begun(m_folder / "runs"), c.conversations);
    }
}

// A long batch of uploads is shared by two conversations, as a download's: each file is sent once and lands whole,
// its count never goes back nor past its size and ends at its size, and each local file is closed once its answer
// came. Where the server lets only one conversation in, the first one sends them all.
TEST_F(SmbclientFileOpsRunners, ALongBatchOfUploadsIsSharedByTwoConversations)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    constexpr std::size_t count = 300;
    std::vector<core::FileToSend> uploads;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = "f" + std::to_string(i) + ".txt";
        std::ofstream(m_folder / "up" / name) << "the contents of " << name;
        uploads.push_back({m_folder / "up" / name, name});
    }
    struct Case {
        const char* name;
        const char* most_conversations;
        std::size_t conversations_in;
    };
    const Case cases[] = {{"two conversations", "", 2}, {"the server lets one conversation in", "1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedEnv most("ZORVIK_FAKE_MOST_CONVERSATIONS", std::string(c.most_conversations));
        fill_server();
        fs::remove(m_folder / "runs");
        std::mutex lock;
        std::vector<std::uint64_t> reported(count, 0);
        std::vector<std::string> wrong;
        const core::BatchProgress progress = [&](std::size_t index, std::uint64_t bytes) {
            const std::lock_guard hold(lock);
            const std::uint64_t size = fs::file_size(uploads.at(index).source);
            if (bytes < reported[index] || bytes > size)
                wrong.push_back(
                    uploads[index].name + ": " + std::to_string(reported[index]) + " then " + std::to_string(bytes));
            reported[index] = bytes;
        };
        core::SmbclientFileOps ops(core::JobControl{});
        const auto results = ops.put_files(uploads, both_runners[0].folder, progress);
        ASSERT_EQ(results.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(uploads[i].name);
            EXPECT_TRUE(results[i].ok()) << results[i].error;
            EXPECT_EQ(server_file(uploads[i].name), test::read_process_file(uploads[i].source.string()));
            EXPECT_EQ(reported[i], fs::file_size(uploads[i].source)) << "its last report is the whole file";
        }
        EXPECT_EQ(wrong, std::vector<std::string>{}) << "no count goes back or past its file";
        std::vector<std::string> asked = names_put(m_folder / "commands");
        std::sort(asked.begin(), asked.end());
        std::vector<std::string> every_name;
        for (const core::FileToSend& upload : uploads)
            every_name.push_back(upload.name);
        std::sort(every_name.begin(), every_name.end());
        EXPECT_EQ(asked, every_name) << "each file is sent once";
        const std::size_t conversations = conversations_begun(m_folder / "runs");
        EXPECT_GE(conversations, c.conversations_in);
        EXPECT_LE(conversations, std::size_t{2}) << "one start for each conversation";
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
            std::error_code link_error;
            const fs::path target = fs::read_symlink(entry.path(), link_error);
            EXPECT_FALSE(target.parent_path() == m_folder / "up") << target << " is still open";
        }
    }
}

// Each conversation of a shared upload batch counts its files by what its own smbclient sent: no file is counted
// whole before it is whole on the server, while both conversations' counts are looked at in turn.
TEST_F(SmbclientFileOpsRunners, EachConversationOfASharedUploadBatchCountsItsOwnSmbclient)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    // Longer than a look of the batch's watch: each file is looked at while it waits to go.
    test::ScopedEnv delay("ZORVIK_FAKE_DELAY", std::string("0.15"));
    constexpr std::size_t count = 256;
    constexpr std::size_t size = 4096;
    std::ofstream(m_folder / "up" / "a.bin") << std::string(size, 'a');
    std::vector<core::FileToSend> uploads;
    for (std::size_t i = 0; i < count; ++i)
        uploads.push_back({m_folder / "up" / "a.bin", "f" + std::to_string(i) + ".bin"});
    fill_server();
    fs::remove(m_folder / "runs");
    std::mutex lock;
    std::vector<std::string> early;
    const core::BatchProgress progress = [&](std::size_t index, std::uint64_t bytes) {
        std::error_code error;
        const auto there = fs::file_size(m_folder / "server" / uploads.at(index).name, error);
        const std::lock_guard hold(lock);
        if (bytes == size && (error || there != size))
            early.push_back(uploads[index].name);
    };
    core::SmbclientFileOps ops(core::JobControl{});
    const auto results = ops.put_files(uploads, both_runners[0].folder, progress);
    EXPECT_EQ(outcomes(results), std::vector<std::string>(count, "ok"));
    EXPECT_EQ(conversations_begun(m_folder / "runs"), 2U) << "both conversations took part";
    EXPECT_EQ(early, std::vector<std::string>{}) << "no file is counted whole before it is";
}

// A Cancel in a long upload batch shared by two conversations ends both at once: no smbclient of the batch runs on,
// no file starts after it in either, and every file after those under way fails as cancelled.
TEST_F(SmbclientFileOpsRunners, ACancelOfASharedUploadBatchEndsBothConversations)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    test::ScopedEnv delay("ZORVIK_FAKE_DELAY", std::string("0.02"));
    constexpr std::size_t count = 300;
    constexpr std::size_t done_at_cancel = 40;
    std::ofstream(m_folder / "up" / "a.txt") << "new a";
    std::vector<core::FileToSend> uploads;
    for (std::size_t i = 0; i < count; ++i)
        uploads.push_back({m_folder / "up" / "a.txt", "f" + std::to_string(i) + ".txt"});
    fill_server();
    fs::remove(m_folder / "runs");
    std::stop_source cancel;
    std::mutex lock;
    std::vector<long> at_cancel;
    // Cancelled once that many files are on the server, whichever conversation sent them.
    const core::BatchProgress progress = [&](std::size_t, std::uint64_t) {
        const std::lock_guard hold(lock);
        if (cancel.stop_requested())
            return;
        const auto there = std::distance(fs::directory_iterator(m_folder / "server"), fs::directory_iterator());
        if (static_cast<std::size_t>(there) >= done_at_cancel + 2) {
            at_cancel = test::running_own_smbclients();
            cancel.request_stop();
        }
    };
    core::SmbclientFileOps ops(core::JobControl(cancel.get_token()));
    const auto results = ops.put_files(uploads, both_runners[0].folder, progress);
    ASSERT_EQ(results.size(), count);
    EXPECT_EQ(conversations_begun(m_folder / "runs"), 2U) << "both conversations took part";
    EXPECT_EQ(at_cancel.size(), 2U) << "both ran at the Cancel";
    const auto remaining = test::running_own_smbclients();
    for (const long id : at_cancel)
        EXPECT_EQ(std::count(remaining.begin(), remaining.end(), id), 0) << "smbclient " << id << " still runs";
    const std::size_t sent = static_cast<std::size_t>(
        std::count_if(results.begin(), results.end(), [](const core::Result<core::Done>& result) {
            return result.ok();
        }));
    const std::size_t cancelled = static_cast<std::size_t>(
        std::count_if(results.begin(), results.end(), [](const core::Result<core::Done>& result) {
            return result.cancelled();
        }));
    EXPECT_GT(sent, 0U);
    EXPECT_LT(sent, count) << "the Cancel came before the end";
    EXPECT_EQ(sent + cancelled, count) << "every other file fails as cancelled";
    EXPECT_LE(names_put(m_folder / "commands").size(), sent + 2 * 2) << "no file starts after the Cancel";
}

// A connection that breaks under an upload ends the conversation: smbclient would go on failing every command, so
// the part left could not be removed; the next command opens a new conversation, which removes it.
TEST_F(SmbclientFileOpsRunners, ABrokenConnectionEndsTheConversationAndTheNextCommandRemovesThePart)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    std::ofstream(m_folder / "up" / "a.txt") << "drop under way";
    fill_server();
    const core::RemoteFolder folder{"127.0.0.1", "Public", {}, std::nullopt};
    core::SmbclientFileOps ops(core::JobControl{});
    const std::string part = core::upload_part_name();
    const auto sent = ops.put(m_folder / "up" / "a.txt", folder, part, {});
    EXPECT_FALSE(sent.ok());
    EXPECT_EQ(server_file(part), "dr") << "what arrived before the connection broke";
    const auto removed = ops.remove(folder, part, false);
    EXPECT_TRUE(removed.ok()) << removed.error;
    EXPECT_FALSE(fs::exists(m_folder / "server" / part)) << "no part is left";
}

// A local file that is not there when its sending opens it is its own failure, told apart from an item missing on
// the other computer, in either runner, and the other files of its batch go.
TEST_F(SmbclientFileOpsRunners, ALocalFileGoneAsItIsOpenedIsRefusedAlone)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    std::ofstream(m_folder / "up" / "a.txt") << "new a";
    for (const Runner& runner : both_runners) {
        SCOPED_TRACE(runner.name);
        fill_server();
        core::SmbclientFileOps ops(core::JobControl{});
        const auto results =
            ops.put_files({{m_folder / "up" / "a.txt", "a.txt"}, {m_folder / "up" / "missing.txt", "b.txt"}},
                runner.folder,
                {});
        ASSERT_EQ(results.size(), 2U);
        EXPECT_TRUE(results[0].ok()) << results[0].error;
        EXPECT_EQ(results[1].error, core::local_file_gone_text);
        EXPECT_EQ(results[1].failure, core::Failure::local_gone);
        EXPECT_EQ(server_file("a.txt"), "new a");
    }
}

// A file sent under a part's name takes its own name only once whole where it landed: one that arrived short while
// smbclient said nothing of it fails, in either runner, and the others of its batch stand.
TEST_F(SmbclientFileOpsRunners, APartThatArrivedShortFails)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    std::ofstream(m_folder / "up" / "a.txt") << "new a";
    std::ofstream(m_folder / "up" / "b.txt") << "cut short";
    for (const Runner& runner : both_runners) {
        SCOPED_TRACE(runner.name);
        fill_server();
        core::SmbclientFileOps ops(core::JobControl{});
        const std::vector<core::FileToSend> parts{{m_folder / "up" / "a.txt", core::upload_part_name()},
            {m_folder / "up" / "b.txt", core::upload_part_name()},
            {m_folder / "up" / "a.txt", core::upload_part_name()}};
        const auto results = ops.put_files(parts, runner.folder, {});
        EXPECT_EQ(outcomes(results), (std::vector<std::string>{"ok", "The file did not come across whole.", "ok"}));
        EXPECT_EQ(server_file(parts[0].name), "new a");
        EXPECT_EQ(server_file(parts[1].name), "cu") << "what arrived is left to the caller, which removes it";
        EXPECT_EQ(server_file(parts[2].name), "new a");
        EXPECT_EQ(ops.put(m_folder / "up" / "b.txt", runner.folder, core::upload_part_name(), {}).error,
            "The file did not come across whole.")
            << "one file alone is checked too";
    }
}

// Parts whose check cannot list them where they landed (the server refuses the listing, as a drop box does) are
// not known to be whole: none counts as sent, in either runner, so none takes its own name.
TEST_F(SmbclientFileOpsRunners, PartsWhoseListingIsRefusedAreNotCountedAsSent)
{
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    test::ScopedEnv denied("ZORVIK_FAKE_LIST_DENIED", "1");
    std::ofstream(m_folder / "up" / "a.txt") << "new a";
    std::ofstream(m_folder / "up" / "b.txt") << "new b";
    for (const Runner& runner : both_runners) {
        SCOPED_TRACE(runner.name);
        fill_server();
        core::SmbclientFileOps ops(core::JobControl{});
        const std::vector<core::FileToSend> parts{{m_folder / "up" / "a.txt", core::upload_part_name()},
            {m_folder / "up" / "b.txt", core::upload_part_name()}};
        const auto results = ops.put_files(parts, runner.folder, {});
        ASSERT_EQ(results.size(), parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(parts[i].name);
            EXPECT_FALSE(results[i].ok()) << "counted as sent without being seen whole";
            EXPECT_FALSE(results[i].error.empty());
            EXPECT_TRUE(fs::exists(m_folder / "server" / parts[i].name)) << "what arrived is left to the caller";
        }
        EXPECT_FALSE(ops.put(m_folder / "up" / "a.txt", runner.folder, core::upload_part_name(), {}).ok())
            << "one file alone is checked too";
    }
}

/// Set in the fresh process the test below starts for the test inside it.
constexpr const char* fresh_process_marker = "ZORVIK_TEST_FRESH_SMBCLIENT_PROCESS";

class SmbclientFileOpsRunnersInside : public SmbclientFileOpsRunners
{
};

// The inner half of the next test, in a process of its own: its first look for smbclient finds none.
TEST_F(SmbclientFileOpsRunnersInside, SmbclientInstalledAfterTheFirstLookIsTalkedTo)
{
    if (!std::getenv(fresh_process_marker))
        GTEST_SKIP() << "runs only in the fresh process the next test starts";
    fill_server();
    fs::remove(m_folder / "runs");
    const fs::path target = m_folder / "down" / "a.txt";
    {
        const test::ScopedEnv no_programs("PATH", std::string("/nonexistent-zorvik"));
        core::SmbclientFileOps ops(core::JobControl{});
        EXPECT_FALSE(ops.fetch(both_runners[0].folder, "a.txt", target, {}).ok()) << "no smbclient yet";
    }
    const char* path = std::getenv("PATH");
    const test::ScopedEnv on_path("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    const test::ScopedEnv server("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    core::SmbclientFileOps ops(core::JobControl{});
    const core::Result<core::Done> fetched = ops.fetch(both_runners[0].folder, "a.txt", target, {});
    ASSERT_TRUE(fetched.ok()) << fetched.error;
    EXPECT_EQ(test::read_process_file(target.string()), "a.txt");
    std::ifstream runs(m_folder / "runs");
    std::string first;
    std::getline(runs, first);
    EXPECT_EQ(first, "conversation") << "smbclient, there now, is talked to in a conversation";
}

// Whether smbclient is there is looked up each time, not once for the process: smbclient installed while the
// program runs is talked to from then on, and a test that hides it first leaves the tests after it unchanged.
TEST_F(SmbclientFileOpsRunners, SmbclientInstalledWhileTheProgramRunsIsTalkedTo)
{
    if (std::getenv(fresh_process_marker))
        GTEST_SKIP() << "the outer half";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(fresh_process_marker), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
        {QStringLiteral("--gtest_filter=SmbclientFileOpsRunnersInside.*")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the inner test ends";
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
