#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/share_copy.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/system/folder_entries.h"
#include "support/bench_skip.h"
#include "support/deadline_worker.h"
#include "support/file_trees.h"
#include "support/program_run.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using test::SambaBench;
using UnreadableSums = std::map<std::string, std::string>;

constexpr const char* unreadable_inner_marker = "ZORVIK_SAMBA_UNREADABLE_INNER";
constexpr const char* unreadable_inner_filter = "SambaUnreadableInside.*";
/// Set for the paste a case runs as a user who cannot read every file: the local folder the items come from, where
/// they go (a local folder, or empty for the server's folder "into"), "1" for a move, and the picked items, each on
/// a line of its own, a folder's name ending in "/".
constexpr const char* unreadable_child_from = "ZORVIK_UNREADABLE_FROM";
constexpr const char* unreadable_child_to = "ZORVIK_UNREADABLE_TO";
constexpr const char* unreadable_child_cut = "ZORVIK_UNREADABLE_CUT";
constexpr const char* unreadable_child_items = "ZORVIK_UNREADABLE_ITEMS";
/// The user the paste runs as: the server's guests are this user too, and it owns the local folders.
constexpr unsigned unreadable_user_id = 65534;

const core::RemoteFolder unreadable_into{SambaBench::address, "Public", {"into"}, std::nullopt};

/// The twelve picked items: nine files (one large enough to go alone), a file the user may not read, a folder
/// holding one, and a name no folder may hold.
std::vector<core::CopyItem> unreadable_picked_items()
{
    return {{"f1.txt", false},
        {"f2.txt", false},
        {"f3.txt", false},
        {"LDocs", true},
        {"f4.txt", false},
        {"f5.txt", false},
        {"secret.txt", false},
        {"f6.txt", false},
        {"trail ", false},
        {"f7.txt", false},
        {"f8.txt", false},
        {"f9.txt", false}};
}

TEST(SambaUnreadableSources, AFileTheUserCannotReadIsRefusedByNameOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    if (core::program_missing({"/usr/bin/setpriv"}, {}))
        SKIP_OR_FAIL_BENCH() << "setpriv (util-linux) is missing";
    test::SambaRunOptions options;
    options.wait = std::chrono::minutes(6);
    const test::InnerRun run =
        test::run_self_in_samba_namespace(unreadable_inner_marker, unreadable_inner_filter, options);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, unreadable_inner_filter)) << run.output;
}

/// Runs one paste on a worker of a transfer list of its own; `work` is the paste.
core::TransferOutcome run_unreadable_paste(
    const std::function<core::TransferOutcome(const core::TransferContext&)>& work)
{
    core::TransferList list;
    const auto id = list.add_transfer("Copying");
    core::TransferOutcome outcome;
    test::DeadlineWorker worker(
        [&] {
            (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                outcome = work(transfer);
                return outcome;
            });
        },
        [&] {
            list.cancel_transfer(id);
        });
    EXPECT_TRUE(worker.join_within(std::chrono::minutes(4))) << "the paste ends";
    return outcome;
}

// The paste of a case, run as the user who cannot read every file: prints what a copy gave ("count=", and a
// "refused=" line with each refused item's name and sentence) or what a move's result said ("outcome=").
TEST(SambaUnreadableInBenchChild, PastesAsAUserWhoCannotReadEveryFile)
{
    const char* from = std::getenv(unreadable_child_from);
    const char* to = std::getenv(unreadable_child_to);
    const char* cut = std::getenv(unreadable_child_cut);
    const char* picked = std::getenv(unreadable_child_items);
    if (!from || !to || !cut || !picked)
        GTEST_SKIP() << "runs only as a bench case's own process";
    ASSERT_EQ(::geteuid(), unreadable_user_id) << "the paste runs as a user who cannot read every file";
    const auto ops = core::make_remote_file_ops(core::JobControl{});
    const core::CopyPlace source{fs::path(from)};
    const core::CopyPlace destination =
        std::string(to).empty() ? core::CopyPlace(unreadable_into) : core::CopyPlace(fs::path(to));
    std::vector<core::CopyItem> items;
    std::istringstream lines(picked);
    std::string line;
    while (std::getline(lines, line)) {
        const bool folder = line.ends_with('/');
        items.push_back({folder ? line.substr(0, line.size() - 1) : line, folder});
    }
    if (std::string(cut) == "1") {
        const core::TransferOutcome outcome = run_unreadable_paste([&](const core::TransferContext& transfer) {
            return core::run_paste(transfer, *ops, {source, items, {}, destination, {}, true}).outcome;
        });
        std::cout << "outcome=" << outcome.text << "\n";
        std::cout << "succeeded=" << outcome.succeeded << std::endl;
        return;
    }
    core::CopiedCount copied{std::nullopt, "not run"};
    (void)run_unreadable_paste([&](const core::TransferContext& transfer) {
        copied = core::copy_items(transfer, *ops, source, items, destination, {});
        return core::TransferOutcome{copied.ok(), copied.error};
    });
    if (!copied.ok()) {
        std::cout << "stopped=" << copied.error << std::endl;
        return;
    }
    std::cout << "count=" << copied.value->count << "\n";
    for (const core::RefusedItem& item : copied.value->refused)
        std::cout << "refused=" << item.name << "\t" << item.sentence() << "\n";
    const bool secret_picked = std::any_of(items.begin(), items.end(), [](const core::CopyItem& item) {
        return item.name == "secret.txt";
    });
    if (secret_picked && std::holds_alternative<core::RemoteFolder>(destination)) {
        // The file itself, sent straight through the file operations, fails as a file that cannot be read here.
        const auto sent = ops->put_files({{fs::path(from) / "secret.txt", "straight.txt"}}, unreadable_into, {});
        std::cout << "put=" << sent.front().error << "\t" << (sent.front().failure == core::Failure::refused) << "\n";
    }
    std::cout.flush();
}

class SambaUnreadableInside : public test::SambaBenchSuite<SambaUnreadableInside>
{
public:
    static constexpr const char* bench_marker = unreadable_inner_marker;
    static constexpr const char* local_prefix = "zorvik-unreadable-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    /// Gives everything below `folder`, and it, to the user the paste runs as.
    static void give_to_paste_user(const fs::path& folder)
    {
        ASSERT_EQ(::chown(folder.c_str(), unreadable_user_id, unreadable_user_id), 0) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            ASSERT_EQ(::lchown(entry.path().c_str(), unreadable_user_id, unreadable_user_id), 0) << entry.path();
    }

    /// Runs the case's paste as the user who cannot read every file (`SambaUnreadableInBenchChild`), with a home,
    /// cache and temporary folder of its own below `m_local`; its printed lines.
    [[nodiscard]] std::string
    paste_as_user(const fs::path& from, const std::string& to, bool cut, const std::vector<core::CopyItem>& items) const
    {
        const fs::path home = m_local / "home";
        for (const char* folder : {"home", "home/run", "home/cache", "home/tmp"}) {
            fs::create_directories(m_local / folder);
            fs::permissions(m_local / folder, fs::perms::owner_all);
        }
        give_to_paste_user(home);
        auto environment = QProcessEnvironment::systemEnvironment();
        const auto set = [&environment](const char* name, const std::string& value) {
            environment.insert(QString::fromLatin1(name), QString::fromStdString(value));
        };
        set(unreadable_child_from, from.string());
        set(unreadable_child_to, to);
        set(unreadable_child_cut, cut ? "1" : "0");
        std::string picked;
        for (const core::CopyItem& item : items)
            picked += item.name + (item.is_folder ? "/\n" : "\n");
        set(unreadable_child_items, picked);
        set("HOME", home.string());
        set("XDG_RUNTIME_DIR", (home / "run").string());
        set("XDG_CACHE_HOME", (home / "cache").string());
        set("TMPDIR", (home / "tmp").string());
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        const std::string user = std::to_string(unreadable_user_id);
        const test::ProgramResult run = test::run_program("/usr/bin/setpriv",
            {"--reuid=" + user,
                "--regid=" + user,
                "--clear-groups",
                "--inh-caps=-all",
                "--",
                QCoreApplication::applicationFilePath().toStdString(),
                "--gtest_filter=SambaUnreadableInBenchChild.PastesAsAUserWhoCannotReadEveryFile"},
            environment,
            5 * test::hang_limit_ms);
        EXPECT_TRUE(run.finished && run.exit_code == 0) << run.out << run.err;
        return run.out;
    }
};

/// The lines of `output` that begin with `key` and "=", without it.
std::vector<std::string> printed_values(const std::string& output, const std::string& key)
{
    std::vector<std::string> values;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with(key + "="))
            values.push_back(line.substr(key.size() + 1));
    }
    return values;
}

/// The four ways each case pastes its picked items: copied or moved, up to the server or between two folders of
/// this computer.
struct PasteWay {
    const char* name;
    bool to_server;
    bool cut;
};
const PasteWay paste_ways[] = {
    {"a copy up to the server", true, false},
    {"a move up to the server", true, true},
    {"a copy between two folders of this computer", false, false},
    {"a move between two folders of this computer", false, true},
};

// Twelve picked items, pasted by a user who may not read a picked file ("secret.txt") nor a file inside a picked
// folder ("LDocs/b.txt"), one item named with a space at its end among them: those three stay behind, each named
// with what could not be done with it, and the other nine arrive whole, up to the real server and between two
// folders of this computer, copied or moved. Nothing is left of a refused item where the items went (no hidden
// folder on the server, no empty folder here), and the source of a move keeps exactly the refused items.
TEST_F(SambaUnreadableInside, AFileTheUserCannotReadIsRefusedByNameAndTheOtherPickedItemsGo)
{
    const std::string folder_refused = "\"LDocs/b.txt\" could not be read.";
    const std::string file_refused = "\"secret.txt\" could not be read.";
    const std::string name_refused = "\"trail \" could not be copied: that name cannot be used here.";
    const std::vector<std::string> refused_lines{"LDocs\t" + folder_refused,
        "secret.txt\t" + file_refused,
        "trail \t" + name_refused};
    // Two refused for one reason take one sentence; the name refused by its own words keeps its sentence.
    const std::string moved_text =
        "Moved 9 items. 2 items could not be read: \"LDocs/b.txt\" and \"secret.txt\". " + name_refused;
    const std::set<std::string> refused_tops{"LDocs", "secret.txt", "trail "};
    const fs::path source = m_local / "here";
    const fs::path local_destination = m_local / "to";
    const std::vector<core::CopyItem> items = unreadable_picked_items();
    for (const PasteWay& c : paste_ways) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(source);
        fs::remove_all(local_destination);
        fs::create_directories(local_destination);
        fs::create_directories(public_folder() / "into");
        for (int i = 1; i <= 9; ++i) {
            const std::string name = "f" + std::to_string(i) + ".txt";
            // Small ones go in batches; a larger one alone.
            test::write_text_file(source / name, std::string(i == 4 ? 300'000 : 1000 + i, static_cast<char>('a' + i)));
        }
        test::write_text_file(source / "secret.txt", "a picked file this user may not read");
        test::write_text_file(source / "LDocs" / "a.txt", "docs a");
        test::write_text_file(source / "LDocs" / "b.txt", "docs b, which this user may not read");
        test::write_text_file(source / "LDocs" / "sub" / "c.txt", "docs c");
        test::write_text_file(source / "trail ", "a name that ends in a space");
        test::open_to_everyone(public_folder());
        give_to_paste_user(source);
        give_to_paste_user(local_destination);
        fs::permissions(source / "secret.txt", fs::perms::none);
        fs::permissions(source / "LDocs" / "b.txt", fs::perms::none);
        const UnreadableSums before = test::tree_checksums(source);
        const fs::path destination = c.to_server ? public_folder() / "into" : local_destination;
        ASSERT_TRUE(test::tree_checksums(destination).empty());

        const std::string printed =
            paste_as_user(source, c.to_server ? std::string() : local_destination.string(), c.cut, items);
        if (c.cut) {
            EXPECT_EQ(printed_values(printed, "outcome"), std::vector<std::string>{moved_text}) << printed;
            EXPECT_EQ(printed_values(printed, "succeeded"), std::vector<std::string>{"1"}) << printed;
        } else {
            EXPECT_EQ(printed_values(printed, "count"), std::vector<std::string>{"9"}) << printed;
            EXPECT_EQ(printed_values(printed, "refused"), refused_lines) << printed;
        }
        if (c.to_server && !c.cut) {
            EXPECT_EQ(printed_values(printed, "put"), std::vector<std::string>{"That file could not be read.\t1"})
                << printed;
        }

        UnreadableSums went;
        UnreadableSums stayed;
        for (const auto& [name, sum] : before)
            (refused_tops.contains(name.substr(0, name.find('/'))) ? stayed : went)[name] = sum;
        EXPECT_EQ(test::tree_checksums(destination), went)
            << "every other item arrived whole, and nothing of a refused one: no hidden folder, no empty folder";
        EXPECT_EQ(test::tree_checksums(source), c.cut ? stayed : before)
            << "a copy leaves its source as it was; a move leaves the refused items whole";
        if (c.to_server) {
            for (const auto& [name, sum] : test::tree_checksums(public_folder()))
                EXPECT_FALSE(name.find(".zorvik-") != std::string::npos) << name << " is left on the server";
        }
    }
}

// A picked folder holding a folder the user may not look into stays behind on its own, named by that folder, and
// the other picked item goes, copied or moved, up to the real server and between two folders of this computer.
TEST_F(SambaUnreadableInside, AFolderTheUserCannotListIsRefusedByNameAndTheOtherPickedItemGoes)
{
    const std::string refused = "\"LSub/locked\" could not be read.";
    const std::vector<core::CopyItem> items{{"e.txt", false}, {"LSub", true}};
    const fs::path source = m_local / "here";
    const fs::path local_destination = m_local / "to";
    for (const PasteWay& c : paste_ways) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(source);
        fs::remove_all(local_destination);
        fs::create_directories(local_destination);
        fs::create_directories(public_folder() / "into");
        test::write_text_file(source / "e.txt", "the other picked item");
        test::write_text_file(source / "LSub" / "a.txt", "lsub a");
        test::write_text_file(source / "LSub" / "locked" / "c.txt", "inside a folder this user may not look into");
        test::open_to_everyone(public_folder());
        give_to_paste_user(source);
        give_to_paste_user(local_destination);
        fs::permissions(source / "LSub" / "locked", fs::perms::none);
        const UnreadableSums before = test::tree_checksums(source);
        const fs::path destination = c.to_server ? public_folder() / "into" : local_destination;

        const std::string printed =
            paste_as_user(source, c.to_server ? std::string() : local_destination.string(), c.cut, items);
        if (c.cut) {
            EXPECT_EQ(printed_values(printed, "outcome"), std::vector<std::string>{"Moved 1 item. " + refused})
                << printed;
        } else {
            EXPECT_EQ(printed_values(printed, "count"), std::vector<std::string>{"1"}) << printed;
            EXPECT_EQ(printed_values(printed, "refused"), std::vector<std::string>{"LSub\t" + refused}) << printed;
        }
        UnreadableSums went;
        UnreadableSums stayed;
        for (const auto& [name, sum] : before)
            (name.starts_with("LSub") ? stayed : went)[name] = sum;
        EXPECT_EQ(test::tree_checksums(destination), went) << "the other item arrived whole, and nothing of LSub";
        EXPECT_EQ(test::tree_checksums(source), c.cut ? stayed : before)
            << "a copy leaves its source as it was; a move leaves the refused folder whole";
        fs::permissions(source / "LSub" / "locked", fs::perms::owner_all);
    }
}

} // namespace
