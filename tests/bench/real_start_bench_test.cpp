#include "core/link/peer_book.h"
#include "support/bench_skip.h"
#include "support/program_run.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The program itself, started without --demo, inside a network and PID namespace of its own.

namespace
{

TEST(RealStartBench, FirstRunStepsAndLinkListeningOfARealStart)
{
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH()
            << "needs root and unshare to make a network namespace; the real-network mode never runs outside one";
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool knows_a_computer;
        const char* icons_marker;
        const char* link_port;
    };
    const Case cases[] = {
        {"first start, no Link yet", {}, false, "1", "0"},
        {"start at login makes no shortcuts", {"--background"}, false, "0", "0"},
        {"a known Link computer: listens", {}, true, "1", "1"},
        {"--no-link never listens", {"--no-link"}, true, "1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir work;
        ASSERT_TRUE(work.isValid());
        const std::filesystem::path root(work.path().toStdString());
        if (c.knows_a_computer) {
            // Made as an older start made it: readable by every local user until the start narrows it.
            const auto data = root / "config" / "Zorvik Network Manager";
            std::filesystem::create_directories(data);
            std::filesystem::permissions(data,
                std::filesystem::perms::owner_all | std::filesystem::perms::group_read
                    | std::filesystem::perms::group_exec | std::filesystem::perms::others_read
                    | std::filesystem::perms::others_exec);
            core::PeerBook book;
            core::merge_peer(book, core::Peer{"Office PC", std::string(64, '1'), "192.0.2.10:47321", 1, 1, {}});
            ASSERT_FALSE(core::write_peer_book_json(book, core::peers_json_path(data)));
        }
        std::vector<std::string> arguments{"-n",
            "-p",
            "-f",
            "--kill-child",
            "sh",
            ZORVIK_BENCH_DIR "/start/real_start.sh",
            test::program_path(),
            root.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto result = test::run_program(QStandardPaths::findExecutable(QStringLiteral("unshare")).toStdString(),
            arguments,
            QProcessEnvironment::systemEnvironment(),
            60000);
        ASSERT_TRUE(result.finished) << result.out << result.err;
        ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
        const auto values = test::key_values(result.out);
        ASSERT_EQ(values.count("started"), 1U) << result.out;
        ASSERT_EQ(values.at("started"), "1") << result.out;
        EXPECT_EQ(values.at("icons_marker"), c.icons_marker);
        EXPECT_EQ(values.at("login_marker"), "1");
        EXPECT_EQ(values.at("tidy_marker"), "0") << "not an install for everyone";
        EXPECT_EQ(values.at("autostart"), "1") << "the first start turns start at login on";
        EXPECT_EQ(values.at("link_port"), c.link_port);
        EXPECT_EQ(values.at("data_mode"), "700") << "other local users may read the data folder";
    }
}

// A program asked to end by a logout, Ctrl+C or its terminal closing ends as its Quit does (exit code 0). Asked
// before its window shows (while the start waits for its first network snapshot), it starts no first-run step: no
// marker, record of made files, start-at-login entry, desktop or menu entry or icon is written. Asked once the
// first-run steps ran, it leaves their files as any first start does.
TEST(RealStartBench, AnEndSignalBeforeTheWindowShowsStartsNoFirstRunStep)
{
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH()
            << "needs root and unshare to make a network namespace; the real-network mode never runs outside one";
    struct Case {
        const char* name;
        const char* signal;
        /// "start": held in the start, before the window shows; "shown": once the first-run steps ran.
        const char* when;
    };
    const Case cases[] = {
        {"SIGTERM during the start", "TERM", "start"},
        {"SIGINT during the start", "INT", "start"},
        {"SIGHUP during the start", "HUP", "start"},
        {"SIGTERM once the window showed", "TERM", "shown"},
        {"SIGINT once the window showed", "INT", "shown"},
        {"SIGHUP once the window showed", "HUP", "shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir work;
        ASSERT_TRUE(work.isValid());
        const auto result = test::run_program(QStandardPaths::findExecutable(QStringLiteral("unshare")).toStdString(),
            {"-n",
                "-p",
                "-f",
                "--kill-child",
                "sh",
                ZORVIK_BENCH_DIR "/start/ended_start.sh",
                test::program_path(),
                work.path().toStdString(),
                c.signal,
                c.when,
                "--no-link"},
            QProcessEnvironment::systemEnvironment(),
            test::hang_limit_ms * 2);
        ASSERT_TRUE(result.finished) << result.out << result.err;
        ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
        const auto values = test::key_values(result.out);
        ASSERT_EQ(values.count("exit_code"), 1U) << result.out;
        EXPECT_EQ(values.at("reached"), "1") << result.out;
        EXPECT_EQ(values.at("exit_code"), "0") << "the program ends as its Quit does\n" << result.out;
        const bool shown = std::string(c.when) == "shown";
        EXPECT_EQ(values.at("markers"), shown ? "2" : "0") << result.out;
        EXPECT_EQ(values.at("made_record"), shown ? "1" : "0") << result.out;
        EXPECT_EQ(values.at("autostart"), shown ? "1" : "0") << result.out;
        if (shown) {
            EXPECT_NE(values.at("desktop_entries"), "0") << result.out;
            EXPECT_NE(values.at("entry_icons"), "0") << result.out;
        } else {
            EXPECT_EQ(values.at("desktop_entries"), "0") << result.out;
            EXPECT_EQ(values.at("entry_icons"), "0") << result.out;
        }
    }
}

} // namespace
