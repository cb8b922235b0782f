#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/smbclient/smbclient_sessions.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "lib/sharing/transfer_jobs.h"
#include "support/bench_skip.h"
#include "support/file_trees.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::SambaBench;
using Sums = std::map<std::string, std::string>;

constexpr const char* batches_inner_marker = "ZORVIK_SAMBA_BATCHES_INNER";
constexpr const char* batches_inner_filter = "SambaTransfersOfBatchesInside.*";
/// How this program's temporary files start: a download's part file and an upload's file on its way.
constexpr const char* temporary_start = ".zorvik-";

/// `count` files of varied sizes and bytes in `folder`, every tenth in a folder inside; with `large_every`, every
/// such file is 32 MiB, long enough to be caught half-way.
void write_batch(const fs::path& folder, int count, std::size_t size_step, int large_every = 0)
{
    for (int i = 0; i < count; ++i) {
        const fs::path path = (i % 10 == 9 ? folder / "inner" : folder) / ("file " + std::to_string(i) + ".bin");
        const auto index = static_cast<std::size_t>(i);
        const bool large = large_every > 0 && i % large_every == large_every - 1;
        std::string bytes(large ? 32 * 1024 * 1024 : (index * size_step) % (size_step * 97) + 1, '\0');
        for (std::size_t b = 0; b < bytes.size(); ++b)
            bytes[b] = static_cast<char>((b * 131 + index * 17 + b / 4096) & 0xff);
        test::write_text_file(path, bytes);
    }
}

/// `sums` as they read from the folder that holds `folder`.
Sums inside(const std::string& folder, const Sums& sums)
{
    Sums moved{{folder, "/"}};
    for (const auto& [name, sum] : sums)
        moved[folder + "/" + name] = sum;
    return moved;
}

/// Half-way through a batch arriving in `folders`: at least `arrived` files there under their own names, and one
/// of this program's temporary files past 1 MiB, a file on its way; or, should a fast transfer let the large files
/// slip by between two looks, four times as many files there.
bool half_way(const std::vector<fs::path>& folders, std::size_t arrived)
{
    std::size_t whole = 0;
    bool on_its_way = false;
    for (const fs::path& folder : folders) {
        whole += test::file_count(folder, temporary_start);
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code size_error;
            on_its_way = on_its_way
                || (it->path().filename().string().starts_with(temporary_start) && it->is_regular_file(size_error)
                    && it->file_size(size_error) > 1024 * 1024 && !size_error);
        }
    }
    return (whole >= arrived && on_its_way) || whole >= 4 * arrived;
}

/// `count` small files of varied sizes (1 to about 4 KiB) and bytes straight in `folder`; their names.
std::vector<std::string> write_small_files(const fs::path& folder, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("note " + std::to_string(i) + ".txt");
        const auto index = static_cast<std::size_t>(i);
        std::string bytes((index * 389) % 4093 + 1, '\0');
        for (std::size_t b = 0; b < bytes.size(); ++b)
            bytes[b] = static_cast<char>((b * 131 + index * 17) & 0xff);
        test::write_text_file(folder / names.back(), bytes);
    }
    return names;
}

TEST(SambaTransfersOfBatches, EveryFileArrivesWholeOrNotAtAllOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    test::SambaRunOptions options;
    options.wait = std::chrono::minutes(9);
    const test::InnerRun run = test::run_self_in_samba_namespace(batches_inner_marker, batches_inner_filter, options);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, batches_inner_filter)) << run.output;
}

class SambaTransfersOfBatchesInside : public test::SambaBenchSuite<SambaTransfersOfBatchesInside>
{
public:
    static constexpr const char* bench_marker = batches_inner_marker;
    static constexpr const char* local_prefix = "zorvik-batches-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    /// How a paste ended, as the shares window and the Transfers window see it.
    struct Ended {
        /// What the shares window is told.
        core::PasteResult result;
        /// The job's row in the Transfers window.
        std::optional<lib::TransferRow> row;
        /// From the Cancel to the job's end.
        std::chrono::milliseconds after_cancel{0};
    };

    /// Pastes as the shares window does: a job of the program's transfer list, the one the Transfers window shows,
    /// whose end reaches the window through the event loop. With `stop_when`, the job is cancelled as the Transfers
    /// window's Cancel does, once that holds.
    Ended paste(const core::PasteRequest& request, const std::function<bool()>& stop_when = {})
    {
        core::TransferList& list = core::TransferList::shared();
        QObject window;
        std::optional<core::PasteResult> told;
        const std::uint64_t id = lib::start_paste_transfer(request.cut ? "Moving" : "Copying",
            request,
            core::make_remote_file_ops,
            QPointer<QObject>(&window),
            [&told](const core::PasteResult& result) {
                told = result;
            });
        const auto job_ended = [&list, id] {
            const auto job = list.job(id);
            return !job || !job->unfinished();
        };
        Ended ended;
        if (stop_when) {
            bool stop = false;
            EXPECT_TRUE(test::wait_for(
                [&] {
                    stop = stop_when();
                    return stop || job_ended();
                },
                5min));
            EXPECT_TRUE(stop) << "the transfer ended before it could be stopped half-way";
            const auto asked = std::chrono::steady_clock::now();
            list.cancel_transfer(id);
            EXPECT_TRUE(test::wait_for(job_ended, 1min));
            ended.after_cancel =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        }
        const bool reached = test::wait_for(
            [&] {
                QCoreApplication::processEvents();
                return told.has_value();
            },
            8min);
        EXPECT_TRUE(reached) << "the end reaches the window";
        if (reached)
            ended.result = *told;
        for (const lib::TransferRow& row : lib::transfer_rows_model(list)) {
            if (row.job_id == static_cast<int>(id))
                ended.row = row;
        }
        return ended;
    }

    const core::RemoteFolder m_public{SambaBench::address, "Public", {}, std::nullopt};
};

// Thousands of files go down and up through the transfer list, every one whole and under its own name, and nothing
// else arrives.
TEST_F(SambaTransfersOfBatchesInside, ThousandsOfFilesGoDownAndUpWhole)
{
    // Through one smbclient conversation per share two thousand files take moments. One smbclient per command
    // starts a program for each file (two going up), a good part of a second each on a busy machine, so there a
    // smaller batch keeps the bench short.
    const int count = core::SmbclientSessions::fits(m_public) ? 2000 : 30;
    write_batch(public_folder() / "many", count, 113);
    test::open_to_everyone(public_folder());
    const Sums original = test::tree_checksums(public_folder() / "many");
    ASSERT_EQ(test::file_count(public_folder() / "many"), static_cast<std::size_t>(count));
    const fs::path down = m_local / "down";
    fs::create_directories(down);
    fs::create_directories(public_folder() / "up");
    test::open_to_everyone(public_folder() / "up");
    const core::RemoteFolder up{SambaBench::address, "Public", {"up"}, std::nullopt};
    struct Case {
        const char* name;
        core::PasteRequest request;
        std::function<Sums()> arrived;
    };
    const Case cases[] = {
        {"down",
            {m_public, {{"many", true}}, {}, down, {}, false},
            [&] {
                return test::tree_checksums(down);
            }},
        {"up again",
            {down, {{"many", true}}, {}, up, {}, false},
            [&] {
                return test::tree_checksums(public_folder() / "up");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto started = std::chrono::steady_clock::now();
        const Ended ended = paste(c.request);
        std::cout << c.name << ": " << (std::chrono::steady_clock::now() - started) / 1ms << " ms\n";
        EXPECT_TRUE(ended.result.outcome.succeeded);
        EXPECT_EQ(ended.result.outcome.text, "Pasted 1 item.");
        ASSERT_TRUE(ended.row);
        EXPECT_EQ(ended.row->state, static_cast<int>(core::TransferState::Finished));
        EXPECT_EQ(ended.row->detail_text.toStdString(), "Finished. Pasted 1 item.");
        const Sums arrived = c.arrived();
        EXPECT_EQ(arrived.size(), original.size() + 1);
        for (const auto& [name, sum] : inside("many", original)) {
            SCOPED_TRACE(name);
            const auto found = arrived.find(name);
            ASSERT_NE(found, arrived.end()) << "every file arrived";
            EXPECT_EQ(found->second, sum) << "whole";
        }
        EXPECT_EQ(test::tree_checksums(public_folder() / "many"), original) << "the source stays as it was";
    }
}

// Files picked one by one (select all, then Copy) go down and up in the batches of a folder's files, and every one
// arrives whole under its own name. How long that takes beside one smbclient session is the samba_transfer
// benchmark's "picked" cases.
TEST_F(SambaTransfersOfBatchesInside, PickedFilesGoDownAndUpWhole)
{
    constexpr int count = 1000;
    const std::vector<std::string> names = write_small_files(public_folder() / "picked", count);
    test::open_to_everyone(public_folder());
    const Sums original = test::tree_checksums(public_folder() / "picked");
    std::vector<core::CopyItem> picked;
    for (const std::string& name : names)
        picked.push_back({name, false});
    const fs::path down = m_local / "down";
    fs::create_directories(down);
    fs::create_directories(public_folder() / "up");
    test::open_to_everyone(public_folder() / "up");
    struct Case {
        const char* name;
        core::PasteRequest request;
        fs::path arrived;
    };
    const Case cases[] = {
        {"down",
            {core::RemoteFolder{SambaBench::address, "Public", {"picked"}, std::nullopt}, picked, {}, down, {}, false},
            down},
        {"up",
            {down, picked, {}, core::RemoteFolder{SambaBench::address, "Public", {"up"}, std::nullopt}, {}, false},
            public_folder() / "up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended ended = paste(c.request);
        EXPECT_TRUE(ended.result.outcome.succeeded) << ended.result.outcome.text;
        EXPECT_EQ(ended.result.outcome.text, "Pasted 1000 items.");
        EXPECT_EQ(test::tree_checksums(c.arrived), original) << "every file arrived whole, and nothing else";
        EXPECT_EQ(test::tree_checksums(public_folder() / "picked"), original) << "the source stays as it was";
    }
}

// A batch stopped half-way leaves every file that arrived whole under its own name, and neither a partial file
// under a real name nor a temporary file, whichever way it went; a stopped move keeps its whole source. The stop
// takes effect at once, even in the middle of a file.
TEST_F(SambaTransfersOfBatchesInside, ABatchCancelledHalfWayLeavesNoPartialFileUnderAFinalName)
{
    constexpr int count = 60;
    constexpr std::size_t arrived_before_stop = 6;
    const fs::path local_from = m_local / "from";
    const fs::path local_to = m_local / "to";
    struct Case {
        const char* name;
        bool up;
        bool cut;
    };
    for (const Case& c : {Case{"a copy up", true, false},
             Case{"a move up", true, true},
             Case{"a copy down", false, false},
             Case{"a move down", false, true}}) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(local_from);
        fs::remove_all(local_to);
        fs::create_directories(local_to);
        const fs::path source = c.up ? local_from : public_folder();
        const fs::path destination = c.up ? public_folder() : local_to;
        write_batch(source / "batch", count, 613, 12);
        test::open_to_everyone(public_folder());
        const Sums source_before = test::tree_checksums(source);
        const auto work_before = test::work_folders_of(::getpid());

        const core::PasteRequest request = c.up
            ? core::PasteRequest{local_from, {{"batch", true}}, {}, m_public, {}, c.cut}
            : core::PasteRequest{m_public, {{"batch", true}}, {}, local_to, {}, c.cut};
        // A download arrives in a work folder first; an upload straight into the share, under a temporary name.
        const Ended ended = paste(request, [&] {
            return half_way(c.up ? std::vector<fs::path>{destination} : test::work_folders_of(::getpid()),
                arrived_before_stop);
        });
        std::cout << c.name << ": ended " << ended.after_cancel.count() << " ms after the Cancel\n";
        // A busy machine takes a few seconds to stop the copy; never the rest of the batch.
        EXPECT_LE(ended.after_cancel, 10s) << "the Cancel takes effect at once";
        EXPECT_EQ(ended.result.outcome.text, "Cancelled.");
        ASSERT_TRUE(ended.row);
        EXPECT_EQ(ended.row->state, static_cast<int>(core::TransferState::Cancelled));

        const Sums there = test::tree_checksums(destination);
        EXPECT_LT(test::file_count(destination), static_cast<std::size_t>(count)) << "stopped half-way";
        for (const auto& [name, sum] : there) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(fs::path(name).filename().string().starts_with(temporary_start)) << "no temporary file";
            const auto found = source_before.find(name);
            ASSERT_NE(found, source_before.end()) << "only files of the batch";
            EXPECT_EQ(sum, found->second) << "whole, or not there";
        }
        EXPECT_EQ(test::tree_checksums(source), source_before) << "the source is whole";
        EXPECT_EQ(test::work_folders_of(::getpid()), work_before) << "the work folder went with the transfer";
    }
}

} // namespace
