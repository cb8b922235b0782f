#include "core/sharing/smbclient/smbclient_session.h"
#include "core/system/job_control.h"
#include "support/answering_smbclient.h"
#include "support/deadline_worker.h"
#include "support/scoped_env.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

// The answer of one command of a conversation: a status where smbclient reports one fails it, and a command that
// reports a whole file fails without that report.
TEST(SmbclientSession, AnswerFailures)
{
    struct Case {
        const char* name;
        const char* answer;
        const char* success_mark;
        bool fails;
    };
    const Case cases[] = {
        {"empty answer", "", "", false},
        {"listing",
            "  .    D 0  Mon\n  a.txt    N 5  Mon\n\n\t\t1 blocks of size 1024. 1 blocks available\n",
            "",
            false},
        {"a listed name that looks like a status", "  NT_STATUS_ACCESS_DENIED.txt   N 1  Mon\n", "", false},
        {"status line", "NT_STATUS_OBJECT_NAME_NOT_FOUND opening remote file \\x\n", "", true},
        {"cd refusal", "cd \\x\\: NT_STATUS_OBJECT_NAME_NOT_FOUND\n", "", true},
        {"whole file", "getting file \\a of size 5 as download (1 KiloBytes/sec)\n", "getting file", false},
        {"a whole file whose name looks like a status",
            "getting file \\NT_STATUS_report.txt of size 5 as download (1 KiloBytes/sec)\n",
            "getting file",
            false},
        {"a file sent up whose name looks like a status",
            "putting file upload as \\NT_STATUS_report.txt (1 kb/s) (average 1 kb/s)\n",
            "putting file",
            false},
        {"a failure for a name that looks like a status",
            "NT_STATUS_ACCESS_DENIED opening remote file \\NT_STATUS_report.txt\n",
            "",
            true},
        {"local file refused", "Error opening local file download\n", "getting file", true},
        {"put of a missing file", "upload does not exist\n", "putting file", true},
        {"whole file but a status too",
            "getting file \\a of size 5 as download\nNT_STATUS_CONNECTION_RESET closing remote file\n",
            "getting file",
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> failure = core::smbclient_answer_failure(c.answer, c.success_mark);
        EXPECT_EQ(failure.has_value(), c.fails);
        if (failure) {
            EXPECT_FALSE(failure->empty());
        }
    }
}

/// Stands in for smbclient in a conversation: "ls" answers with one listing row, and each "lcd" is refused in
/// smbclient's words; from the second refusal on, the line comes in two pieces 0.3 s apart, cut where
/// $ZORVIK_FAKE_SPLIT says: after that many bytes, after the mark ("mark"), inside the word after it ("word"), or
/// before the line's end ("end").
constexpr const char* splitting_smbclient = R"sh(#!/bin/sh
refusals=0
while IFS= read -r line; do
    case "$line" in
        ls) printf '  a.txt                               A        5  Mon Dec 14 10:00:00 2026\n' ;;
        "lcd "*)
            refusal="chdir to ${line#lcd } failed (Not a directory)"
            refusals=$((refusals + 1))
            if [ $refusals = 1 ]; then printf '%s\n' "$refusal"; continue; fi
            marked="chdir to ${line#lcd } "
            case "$ZORVIK_FAKE_SPLIT" in
                mark) cut=${#marked} ;;
                word) cut=$((${#marked} + 3)) ;;
                end) cut=${#refusal} ;;
                *) cut=$ZORVIK_FAKE_SPLIT ;;
            esac
            printf '%s' "$refusal" | head -c "$cut"
            sleep 0.3
            printf '%s\n' "$refusal" | tail -c +$((cut + 1)) ;;
    esac
done
)sh";

// The refusal that ends each answer may reach this program in two pieces, wherever smbclient's output is cut: the
// answer is read whole once the rest has come, and the next one after it.
TEST(SmbclientSession, AnEndMarkInTwoPiecesEndsItsAnswer)
{
    namespace fs = std::filesystem;
    using namespace std::chrono_literals;
    const fs::path folder = fs::temp_directory_path() / ("zorvik-smbclient-split-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "work");
    std::ofstream(folder / "bin" / "smbclient") << splitting_smbclient;
    fs::permissions(folder / "bin" / "smbclient", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    for (const char* split : {"5", "mark", "word", "end"}) {
        SCOPED_TRACE(split);
        test::ScopedEnv cut("ZORVIK_FAKE_SPLIT", std::string(split));
        std::vector<core::Result<std::string>> answers;
        // A conversation belongs to the thread that opened it. Its job gives up before the limit on a silent
        // server, so an answer never found fails here soon.
        std::stop_source give_up;
        test::DeadlineWorker worker([&] {
            auto session = core::SmbclientSession::open({"127.0.0.1", "Public", {}, std::nullopt},
                folder / "work",
                core::JobControl(give_up.get_token()));
            ASSERT_TRUE(session.ok()) << session.error;
            const auto until = std::chrono::steady_clock::now() + 10s;
            const auto watch = [until, &give_up](std::int64_t) {
                if (std::chrono::steady_clock::now() >= until)
                    give_up.request_stop();
            };
            for (int i = 0; i < 2; ++i)
                answers.push_back((*session.value)->run("ls", watch));
        });
        ASSERT_TRUE(worker.join_within(60s));
        ASSERT_EQ(answers.size(), 2U);
        for (const auto& answer : answers) {
            ASSERT_TRUE(answer.ok()) << answer.error;
            EXPECT_NE(answer.value->find("a.txt"), std::string::npos);
            EXPECT_EQ(answer.value->find("chdir"), std::string::npos) << "the refusal is no part of the answer";
        }
    }
    fs::remove_all(folder);
}

// A conversation that stood idle longer than the answer limit between two commands (the user looked at a folder
// for a while) answers the next one: each command's silence counts from its own start, not from the last answer.
TEST(SmbclientSession, AnIdleSpellLongerThanTheLimitCutsNoLaterCommand)
{
    namespace fs = std::filesystem;
    using namespace std::chrono_literals;
    constexpr std::chrono::milliseconds limit{1000};
    const fs::path folder = fs::temp_directory_path() / ("zorvik-smbclient-idle-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "work");
    {
        const test::AnsweringSmbclient fake(folder);
        std::ofstream(fake.server() / "a.txt") << "alpha";
        std::vector<core::Result<std::string>> answers;
        test::DeadlineWorker worker([&] {
            auto session = core::SmbclientSession::open({"127.0.0.1", "Public", {}, std::nullopt},
                folder / "work",
                core::JobControl{},
                limit);
            ASSERT_TRUE(session.ok()) << session.error;
            answers.push_back((*session.value)->run("ls"));
            // Idle for longer than the limit, with no command under way.
            const auto idle_until = std::chrono::steady_clock::now() + limit + limit / 2;
            while (std::chrono::steady_clock::now() < idle_until)
                std::this_thread::sleep_for(10ms);
            answers.push_back((*session.value)->run("ls"));
        });
        ASSERT_TRUE(worker.join_within(60s));
        ASSERT_EQ(answers.size(), 2U);
        for (const auto& answer : answers) {
            ASSERT_TRUE(answer.ok()) << answer.error;
            EXPECT_NE(answer.value->find("a.txt"), std::string::npos);
        }
    }
    fs::remove_all(folder);
}

} // namespace
