#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/share_texts.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/transfer_texts.h"
#include "lib/sharing/share_rows.h"
#include "lib/sharing/transfer_jobs.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace
{

std::string text(const QString& value)
{
    return value.toStdString();
}

TEST(ShareItemRows, ComputersSharesAndItems)
{
    const std::vector<core::ComputerEntry> computers{
        {"a", "Office PC", "192.168.1.21", {{"Music", "", ""}}, false, "nas", ""},
        {"b", "Den", "192.168.1.22", {{"A", "", ""}, {"B", "", ""}}, false, "", ""},
        {"c", "Locked", "192.168.1.23", {}, false, "", ""},
    };
    const auto computer_rows = lib::share_item_rows(computers);
    ASSERT_EQ(computer_rows.size(), 3U);
    EXPECT_EQ(text(computer_rows[0].detail_text), "1 shared folder");
    EXPECT_EQ(text(computer_rows[1].detail_text), "2 shared folders");
    EXPECT_EQ(text(computer_rows[2].detail_text), "Needs a password");
    EXPECT_EQ(text(computer_rows[0].second_text), "nas") << "a computer's kind word picks its picture";
    EXPECT_EQ(text(computer_rows[1].name_text), "Den");
    EXPECT_TRUE(computer_rows[2].opens_inward);

    const auto share_rows =
        lib::share_item_rows(std::vector<core::ShareEntry>{{"Music", "", ""}, {"Films", "Big ones", ""}});
    EXPECT_EQ(text(share_rows[0].detail_text), "Shared folder");
    EXPECT_EQ(text(share_rows[1].detail_text), "Big ones");
    EXPECT_TRUE(share_rows[0].second_text.isEmpty());
    EXPECT_TRUE(share_rows[1].opens_inward);

    const auto item_rows = lib::share_item_rows(
        std::vector<core::FolderItem>{{"Live", 4096, true}, {"song.mp3", 2621440, false}, {"README", 10, false}});
    EXPECT_EQ(text(item_rows[0].detail_text), "Folder");
    EXPECT_TRUE(item_rows[0].second_text.isEmpty());
    EXPECT_TRUE(item_rows[0].opens_inward);
    EXPECT_EQ(text(item_rows[1].detail_text), "2.5 MB");
    EXPECT_EQ(text(item_rows[1].second_text), "audio");
    EXPECT_FALSE(item_rows[1].opens_inward);
    EXPECT_EQ(text(item_rows[2].detail_text), "10 bytes");
    EXPECT_TRUE(item_rows[2].second_text.isEmpty());
    for (const auto& row : item_rows) {
        EXPECT_FALSE(row.flag_two);
        EXPECT_FALSE(row.flag_three);
    }

    EXPECT_TRUE(lib::share_item_rows(std::vector<core::ComputerEntry>{}).empty());
    EXPECT_TRUE(lib::share_item_rows(std::vector<core::FolderItem>{}).empty());
}

TEST(ShareItemRows, RepeatedKindsAndSizesKeepEachRowsOwnTexts)
{
    const auto rows = lib::share_item_rows(std::vector<core::FolderItem>{{"a.mp3", 10, false},
        {"b.txt", 10, false},
        {"c.MP3", 2048, false},
        {"d", 10, false},
        {"e.mp3", 2048, false},
        {"f.txt", 0, false}});
    struct Expected {
        const char* name;
        const char* detail;
        const char* kind;
    };
    const Expected expected[] = {{"a.mp3", "10 bytes", "audio"},
        {"b.txt", "10 bytes", "text"},
        {"c.MP3", "2 KB", "audio"},
        {"d", "10 bytes", ""},
        {"e.mp3", "2 KB", "audio"},
        {"f.txt", "0 bytes", "text"}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(expected[index].name);
        EXPECT_EQ(text(rows[index].name_text), expected[index].name);
        EXPECT_EQ(text(rows[index].detail_text), expected[index].detail);
        EXPECT_EQ(text(rows[index].second_text), expected[index].kind);
    }
}

TEST(ShareRows, AccessWordsAndFolderRows)
{
    struct Case {
        const char* name;
        bool everyone;
        bool change;
        const char* words;
    };
    const Case cases[] = {
        {"open and writable", true, true, "Anyone on the network, can change files"},
        {"sign-in and read-only", false, false, "People who sign in, can only read"},
        {"open and read-only", true, false, "Anyone on the network, can only read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(lib::share_access_words(c.everyone, c.change)), c.words);
    }

    const core::LocalShare mine{"Documents", "/home/study/Documents", true, false, true};
    const lib::LocalShareRow local = lib::local_share_row(mine);
    EXPECT_EQ(text(local.access_text), "Anyone on the network, can only read");
    EXPECT_EQ(text(local.folder_path), "/home/study/Documents");
    EXPECT_TRUE(local.share_flag);

    const auto entries = lib::local_share_rows({mine});
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0], (core::ShareEntry{"Documents", "Shared from this computer", "/home/study/Documents"}));
}

TEST(ShareRows, HostileNamesAreCopiedLiterally)
{
    const std::string huge(10000, 'n');
    const std::string markup = "<b>bold</b>&amp;";
    const std::string control = std::string("a\x01\x1b[31m\x7f", 8) + "\xC2\x85";
    const std::string broken = "\xFF\xFE";
    for (const std::string& name : {huge, markup, control, broken, std::string()}) {
        SCOPED_TRACE(name.substr(0, 20));
        const core::ComputerEntry computer{name, name, name, {{name, name, name}}, false, "", ""};
        const auto rows = lib::share_item_rows(std::vector<core::ComputerEntry>{computer});
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows[0].name_text, QString::fromStdString(name));
        const auto item = lib::share_item_rows(std::vector<core::FolderItem>{{name, 1, false}});
        EXPECT_EQ(item[0].name_text, QString::fromStdString(name));
    }
}

TEST(TransferRows, ProgressStateAndActivity)
{
    using core::TransferState;
    const auto job = [](TransferState state,
                         bool paused,
                         std::uint64_t id,
                         std::uint64_t done,
                         std::uint64_t piece,
                         std::uint64_t total,
                         bool inexact) {
        core::TransferJob made;
        made.title = "t";
        made.state = state;
        made.pause_flag->store(paused);
        made.id = id;
        made.done_bytes = done;
        made.piece_bytes = piece;
        made.total_bytes = total;
        made.total_inexact = inexact;
        return made;
    };
    struct Case {
        const char* name;
        core::TransferJob job;
        float progress;
        int state;
        bool active;
    };
    const Case cases[] = {
        {"waiting", job(TransferState::Waiting, false, 1, 0, 0, 100, false), 0.0F, 0, true},
        {"paused waiting job stays active", job(TransferState::Waiting, true, 2, 0, 0, 100, false), 0.0F, 5, true},
        {"running half way, two counters", job(TransferState::Running, false, 3, 30, 20, 100, false), 0.5F, 1, true},
        {"running with total still counted", job(TransferState::Running, false, 4, 30, 0, 100, true), -1.0F, 1, true},
        {"running without a total", job(TransferState::Running, false, 5, 30, 0, 0, false), -1.0F, 1, true},
        {"running past the total", job(TransferState::Running, false, 6, 300, 0, 100, false), 1.0F, 1, true},
        {"counters at their limit",
            job(TransferState::Running, false, 7, UINT64_MAX, UINT64_MAX, 5, false),
            1.0F,
            1,
            true},
        {"paused running job", job(TransferState::Running, true, 8, 25, 0, 100, false), 0.25F, 5, true},
        {"finished", job(TransferState::Finished, true, 9, 0, 0, 0, true), 1.0F, 2, false},
        {"not done", job(TransferState::NotDone, false, 10, 50, 0, 100, false), 0.0F, 3, false},
        {"cancelled with a pause asked", job(TransferState::Cancelled, true, 11, 50, 0, 100, false), 0.0F, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const lib::TransferRow row = lib::transfer_row(lib::transfer_row_texts(c.job, "log line"));
        EXPECT_FLOAT_EQ(row.progress, c.progress);
        EXPECT_EQ(row.state, c.state);
        EXPECT_EQ(row.is_active, c.active);
        EXPECT_EQ(row.job_id, static_cast<int>(c.job.id));
        EXPECT_EQ(text(row.detail_text), "log line");
        EXPECT_EQ(text(row.title_text), "t");
    }
}

// A copy of unknown size sweeps its strip while bytes come; once nothing has come for a while its track rests, so a
// row whose words stand still draws nothing. A copy whose size is known keeps its share, and a paused one its strip.
TEST(TransferRows, AStalledCopyOfUnknownSizeRestsItsStrip)
{
    const auto now = std::chrono::steady_clock::now();
    const auto job = [now](std::chrono::seconds since_moved, std::uint64_t total, bool paused) {
        core::TransferJob made;
        made.state = core::TransferState::Running;
        made.started = now - std::chrono::minutes(1);
        made.moved_at = now - since_moved;
        made.done_bytes = 100;
        made.total_bytes = total;
        made.pause_flag->store(paused);
        return made;
    };
    struct Case {
        const char* name;
        core::TransferJob job;
        float progress;
    };
    const Case cases[] = {
        {"bytes came a moment ago, size unknown", job(std::chrono::seconds(1), 0, false), -1.0F},
        {"nothing came for a while, size unknown", job(core::stalled_after, 0, false), 0.0F},
        {"nothing came for a while, size known", job(std::chrono::seconds(60), 400, false), 0.25F},
        {"paused, size unknown", job(std::chrono::seconds(60), 0, true), -1.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(lib::transfer_row_texts(c.job, "log line", now).progress, c.progress);
        EXPECT_FLOAT_EQ(lib::transfer_row_texts(c.job, "log line").progress, core::transfer_progress(c.job))
            << "without a time, the job's own progress";
    }
}

TEST(FolderItemRows, OnlySelectedRowsInModelOrder)
{
    std::vector<lib::ShareItemRow> rows(4);
    rows[0].name_text = QStringLiteral("a");
    rows[1].name_text = QStringLiteral("dir");
    rows[1].opens_inward = true;
    rows[1].flag_three = true;
    rows[2].name_text = QStringLiteral("b");
    rows[2].flag_two = true;
    rows[3].name_text = QStringLiteral("c");
    rows[3].flag_three = true;
    const auto picked = lib::folder_item_rows(rows);
    ASSERT_EQ(picked.size(), 2U);
    EXPECT_EQ(picked[0], std::make_pair(QStringLiteral("dir"), true));
    EXPECT_EQ(picked[1], std::make_pair(QStringLiteral("c"), false));
    rows[1].flag_three = rows[3].flag_three = false;
    EXPECT_TRUE(lib::folder_item_rows(rows).empty());
}

} // namespace

TEST(TransferRows, TheWindowsRowsFollowTheList)
{
    core::TransferList list;
    const auto finished = list.add_transfer("Copying 2 items");
    (void)list.run_transfer(finished, [](const core::TransferContext& transfer) {
        transfer.add_total_bytes(2048, true);
        return core::TransferOutcome{true, "2 items copied."};
    });
    const auto waiting = list.add_transfer("Moving 1 item");
    const auto paused = list.add_transfer("Copying photo.jpg");
    list.set_transfer_paused(paused, true);
    struct Case {
        const char* name;
        std::size_t row;
        const char* title;
        const char* detail;
        float progress;
        int state;
        bool active;
    };
    const Case cases[] = {
        {"finished", 0, "Copying 2 items", "Finished. 2 items copied.", 1.0F, 2, false},
        {"waiting", 1, "Moving 1 item", "Waiting for another transfer to finish", 0.0F, 0, true},
        {"paused while waiting", 2, "Copying photo.jpg", "Paused (waiting)", 0.0F, 5, true},
    };
    const auto rows = lib::transfer_rows_model(list);
    ASSERT_EQ(rows.size(), 3U);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& row = rows[c.row];
        EXPECT_EQ(text(row.title_text), c.title);
        EXPECT_EQ(text(row.detail_text), c.detail);
        EXPECT_FLOAT_EQ(row.progress, c.progress);
        EXPECT_EQ(row.state, c.state);
        EXPECT_EQ(row.is_active, c.active);
    }
    EXPECT_EQ(rows[1].job_id, static_cast<int>(waiting));
    list.cancel_all_transfers();
}

// Getting items of another computer ready for the clipboard, for a Copy or a Cut, pastes nothing: its row does not
// say that anything was pasted.
TEST(TransferRows, ItemsGotReadyForTheClipboardAreNotCalledPasted)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "copy");
        const std::uint64_t id = lib::start_clipboard_copy_transfer(cut ? "Moving a.txt" : "Getting a.txt",
            folder,
            {{"a.txt", false}},
            cut,
            core::make_remote_file_ops,
            {},
            {});
        core::TransferList& list = core::TransferList::shared();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (list.job(id) && list.job(id)->unfinished() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::optional<lib::TransferRow> row;
        for (const lib::TransferRow& each : lib::transfer_rows_model(list)) {
            if (each.job_id == static_cast<int>(id))
                row = each;
        }
        ASSERT_TRUE(row);
        EXPECT_EQ(row->state, static_cast<int>(core::TransferState::Finished));
        EXPECT_EQ(text(row->detail_text), "Finished.");
    }
    core::TransferList::shared().clear_finished_transfers();
}
