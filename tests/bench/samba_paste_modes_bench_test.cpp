#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/move_record.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "support/bench_skip.h"
#include "support/deadline_worker.h"
#include "support/file_trees.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/scoped_env.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using test::SambaBench;

constexpr const char* modes_inner_marker = "ZORVIK_SAMBA_PASTE_MODES_INNER";
constexpr const char* modes_inner_filter = "SambaPasteModesInside.*";

const core::RemoteFolder modes_public{SambaBench::address, "Public", {}, std::nullopt};

/// Runs one paste on a worker of a transfer list of its own, as the shares window does.
core::PasteResult run_modes_paste(core::RemoteFileOps& ops, const core::PasteRequest& request)
{
    core::TransferList list;
    const auto id = list.add_transfer(request.cut ? "Moving" : "Copying");
    core::PasteResult result;
    // A paste that hangs fails its test: the deadline cancels it, and it is then waited for.
    test::DeadlineWorker worker(
        [&] {
            // The operations of this job, which its Cancel stops; they live until its clean-ups are done.
            std::unique_ptr<core::RemoteFileOps> job_ops;
            (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                job_ops = ops.with_control(transfer.control());
                result = core::run_paste(transfer, *job_ops, request);
                return result.outcome;
            });
        },
        [&] {
            list.cancel_transfer(id);
        });
    EXPECT_TRUE(worker.join_within(std::chrono::minutes(5)));
    return result;
}

/// Every file and folder below `folder` by its path there, with its mode.
std::map<std::string, mode_t> tree_modes(const fs::path& folder)
{
    std::map<std::string, mode_t> modes;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        struct stat info {
        };
        if (::lstat(it->path().c_str(), &info) == 0)
            modes[fs::relative(it->path(), folder).string()] = info.st_mode & 07777;
    }
    return modes;
}

TEST(SambaPasteModes, PastedFilesTakeTheUsualModesOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run = test::run_self_in_samba_namespace(modes_inner_marker, modes_inner_filter);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, modes_inner_filter)) << run.output;
}

class SambaPasteModesInside : public test::SambaBenchSuite<SambaPasteModesInside>
{
public:
    static constexpr const char* bench_marker = modes_inner_marker;
    static constexpr const char* local_prefix = "zorvik-modes-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    void SetUp() override
    {
        SambaBenchSuite::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_old_mask = ::umask(022);
    }
    void TearDown() override
    {
        ::umask(m_old_mask);
        SambaBenchSuite::TearDown();
    }

    std::unique_ptr<core::RemoteFileOps> m_ops = core::make_remote_file_ops(core::JobControl{});
    mode_t m_old_mask = 022;
};

// Under umask 022 every file that comes down from the server, straight or through the clipboard folder of a Copy
// or a Cut, and moved or copied, arrives as 0644 and every folder as 0755, whole; the clipboard folder itself stays
// its owner's alone.
TEST_F(SambaPasteModesInside, DownloadsArriveAs0644UnderUmask022)
{
    const test::ScopedEnv cache("XDG_CACHE_HOME", (m_local / "cache").string());
    const std::vector<core::CopyItem> items{{"song.mp3", false}, {"album", true}, {"big.bin", false}};
    const std::map<std::string, mode_t> usual{{"song.mp3", 0644},
        {"album", 0755},
        {"album/track.mp3", 0644},
        {"album/inner", 0755},
        {"album/inner/note.txt", 0644},
        {"big.bin", 0644}};
    struct Case {
        const char* name;
        bool cut;
        std::function<core::PasteResult(const fs::path& into)> paste;
    };
    const Case cases[] = {
        {"a copy down",
            false,
            [&](const fs::path& into) {
                return run_modes_paste(*m_ops, {modes_public, items, {}, into, {}, false});
            }},
        {"a move down",
            true,
            [&](const fs::path& into) {
                return run_modes_paste(*m_ops, {modes_public, items, {}, into, {}, true});
            }},
        {"a Copy pasted from the clipboard folder",
            false,
            [&](const fs::path& into) {
                const auto copies = core::local_paths_for_clipboard({}, *m_ops, modes_public, items);
                EXPECT_TRUE(copies.ok()) << copies.error;
                core::PasteRequest request{{}, {}, copies.value.value_or(std::vector<fs::path>{}), into, {}, false};
                return run_modes_paste(*m_ops, request);
            }},
        {"a Cut pasted from the copies it fetched",
            true,
            [&](const fs::path& into) {
                const auto recorded = core::record_move_sources({}, *m_ops, modes_public, items);
                const auto copies = core::local_paths_for_clipboard({}, *m_ops, modes_public, items);
                EXPECT_TRUE(recorded.ok() && copies.ok()) << recorded.error << copies.error;
                core::PasteRequest request{modes_public, items, {}, into, {}, true};
                if (recorded.ok() && copies.ok())
                    request.fetched_cut = core::FetchedCut{copies.value->front().parent_path(), recorded.value->items};
                return run_modes_paste(*m_ops, request);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        // As the server's own files may be: readable by their owner alone there.
        test::write_text_file(public_folder() / "song.mp3", "la la la");
        test::write_text_file(public_folder() / "album" / "track.mp3", "track");
        test::write_text_file(public_folder() / "album" / "inner" / "note.txt", "note");
        test::write_big_file(public_folder() / "big.bin", 3);
        test::open_to_everyone(public_folder());
        const auto before = test::tree_checksums(public_folder());
        const fs::path into = m_local / "into";
        fs::remove_all(into);
        fs::create_directories(into);

        const core::PasteResult result = c.paste(into);
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(test::tree_checksums(into), before) << "every file arrived whole";
        EXPECT_EQ(tree_modes(into), usual);
        if (c.cut)
            EXPECT_TRUE(test::tree_checksums(public_folder()).empty()) << "the move took everything";
        else
            EXPECT_EQ(test::tree_checksums(public_folder()), before) << "the copy left its source as it was";
    }
    const fs::path clipboard = m_local / "cache" / "zorvik-network-manager" / "clipboard";
    EXPECT_EQ(tree_modes(clipboard.parent_path())["clipboard"], 0700U) << "the program's own folder stays private";
}

} // namespace
