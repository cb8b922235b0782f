#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "local_remote_case.h"
#include "support/deadline_worker.h"
#include "support/event_wait.h"
#include "support/file_trees.h"
#include "support/program_run.h"
#include "support/wait_limits.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using core::CopyItem;
using Tree = std::map<std::string, std::string>;

/// Whether this process holds one of `paths` open.
bool one_open_here(const std::vector<fs::path>& paths)
{
    std::error_code error;
    for (fs::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error)) {
        std::error_code link_error;
        const fs::path target = fs::read_symlink(it->path(), link_error);
        for (const fs::path& path : paths) {
            if (target == path)
                return true;
        }
    }
    return false;
}

/// The last-write time of `path`.
timespec written_at(const fs::path& path)
{
    struct stat info {
    };
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mtim;
}

/// Puts the last-write time of `path` back to `time`.
void write_time_back(const fs::path& path, const timespec& time)
{
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class SwappedItems : public test::LocalRemoteCase
{
protected:
    SwappedItems()
        : LocalRemoteCase("zorvik-swaps-")
    {
    }
};

// What another program does to a picked item between the copy's look at it and its reading, up to another computer
// and between two folders of this computer: a folder put aside for a link to a folder outside (before it is walked,
// or once its first file is open), a file put aside for a pipe or a device, a file rewritten in place at its size,
// and one appended to with its last-write time put back. What the copy sends is what it looked at: nothing from
// outside arrives, a pipe or device is refused by name at once, a changed file is refused by name with nothing of it
// left where the items went, and the other items go.
TEST_F(SwappedItems, WhatArrivesIsWhatTheCopyLookedAt)
{
    enum class Way { Up, Here };
    enum class Change { FolderToLink, FileToPipe, FileToDevice, Rewritten, AppendedTimeBack };
    struct Case {
        const char* name;
        Way way;
        Change change;
        std::vector<CopyItem> picked;
        /// The files whose first opening is the cue for the change (below `here()`).
        std::vector<std::string> cue;
        std::string text;
        /// The picked items that do not arrive as they were looked at, and arrive not at all.
        std::set<std::string> left;
    };
    const std::vector<CopyItem> folder_second{{"a.txt", false}, {"Docs", true}, {"z.txt", false}};
    const std::vector<CopyItem> folder_first{{"Docs", true}, {"z.txt", false}};
    // A file put aside comes after the cue; one that changes is the first, which a paused copy here holds open.
    const std::vector<CopyItem> files{{"a.txt", false}, {"b.txt", false}, {"z.txt", false}};
    const std::vector<CopyItem> changing_first{{"b.txt", false}, {"a.txt", false}, {"z.txt", false}};
    const std::vector<std::string> docs{"Docs/d1.txt", "Docs/d2.txt", "Docs/d3.txt"};
    const std::string cannot_read = "Pasted 2 items. \"b.txt\" could not be read.";
    const std::string changed = "Pasted 2 items. \"b.txt\" changed while it was being copied.";
    const Case cases[] = {
        {"up, a picked folder swapped before it is walked",
            Way::Up,
            Change::FolderToLink,
            folder_second,
            {"a.txt"},
            "Pasted 3 items.",
            {"Docs"}},
        {"here, a picked folder swapped before it is walked",
            Way::Here,
            Change::FolderToLink,
            folder_second,
            {"a.txt"},
            "Pasted 3 items.",
            {"Docs"}},
        {"up, a picked folder swapped once its first file is open",
            Way::Up,
            Change::FolderToLink,
            folder_first,
            docs,
            "Pasted 2 items.",
            {}},
        {"here, a picked folder swapped once its first file is open",
            Way::Here,
            Change::FolderToLink,
            folder_first,
            docs,
            "Pasted 2 items.",
            {}},
        {"up, a file swapped for a pipe", Way::Up, Change::FileToPipe, files, {"a.txt"}, cannot_read, {"b.txt"}},
        {"here, a file swapped for a pipe", Way::Here, Change::FileToPipe, files, {"a.txt"}, cannot_read, {"b.txt"}},
        {"up, a file swapped for a device", Way::Up, Change::FileToDevice, files, {"a.txt"}, cannot_read, {"b.txt"}},
        {"here, a file swapped for a device",
            Way::Here,
            Change::FileToDevice,
            files,
            {"a.txt"},
            cannot_read,
            {"b.txt"}},
        {"up, a file rewritten in place at its size",
            Way::Up,
            Change::Rewritten,
            changing_first,
            {"b.txt"},
            changed,
            {"b.txt"}},
        {"here, a file rewritten in place at its size",
            Way::Here,
            Change::Rewritten,
            changing_first,
            {"b.txt"},
            changed,
            {"b.txt"}},
        {"up, a file appended to with its last-write time put back",
            Way::Up,
            Change::AppendedTimeBack,
            changing_first,
            {"b.txt"},
            changed,
            {"b.txt"}},
        {"here, a file appended to with its last-write time put back",
            Way::Here,
            Change::AppendedTimeBack,
            changing_first,
            {"b.txt"},
            changed,
            {"b.txt"}},
    };
    const fs::path there = m_root / "there";
    const fs::path outside = m_root / "outside";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& place : {here(), share_path(), there, outside, m_root / "aside"}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
        const fs::path destination = c.way == Way::Up ? share_path() : there;
        test::write_text_file(here() / "a.txt", "first");
        test::write_text_file(here() / "b.txt", std::string(4096, 'b'));
        test::write_text_file(here() / "z.txt", "last");
        for (const char* name : {"d1.txt", "d2.txt", "d3.txt"}) {
            test::write_text_file(here() / "Docs" / name, std::string("picked ") + name);
            test::write_text_file(outside / name, std::string("outside ") + name);
        }
        test::write_text_file(outside / "secret.txt", "never picked");
        // A change any time later shows in the last-write time, however coarse its clock.
        const timespec long_ago[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (here() / "b.txt").c_str(), long_ago, 0), 0);
        const Tree picked = test::entries_with_contents(here());

        const auto change = [&] {
            const fs::path b = here() / "b.txt";
            switch (c.change) {
            case Change::FolderToLink:
                fs::rename(here() / "Docs", m_root / "aside" / "Docs");
                fs::create_directory_symlink(outside, here() / "Docs");
                break;
            case Change::FileToPipe:
                fs::rename(b, m_root / "aside" / "b.txt");
                ASSERT_EQ(::mkfifo(b.c_str(), 0600), 0);
                break;
            case Change::FileToDevice:
                fs::rename(b, m_root / "aside" / "b.txt");
                // The numbers of /dev/zero, which never ends; a link to it would be passed over.
                ASSERT_EQ(::mknod(b.c_str(), S_IFCHR | 0600, ::makedev(1, 5)), 0) << std::strerror(errno);
                break;
            case Change::Rewritten: {
                std::fstream rewrite(b, std::ios::binary | std::ios::in | std::ios::out);
                rewrite << std::string(4096, 'r');
                break;
            }
            case Change::AppendedTimeBack: {
                const timespec before = written_at(b);
                std::ofstream(b, std::ios::binary | std::ios::app) << "written meanwhile";
                write_time_back(b, before);
                break;
            }
            }
        };

        core::PasteResult result;
        const core::CopyPlace to = c.way == Way::Up ? core::CopyPlace(share()) : core::CopyPlace(there);
        core::TransferList list;
        const auto id = list.add_transfer("paste");
        bool changed_once = false;
        if (c.way == Way::Up) {
            // The sending of the cue has opened it, and reads it next.
            m_remote->intercept = [&](const std::string& operation,
                                      const std::string& name) -> std::optional<core::Result<core::Done>> {
                const bool cue = std::any_of(c.cue.begin(), c.cue.end(), [&name](const std::string& file) {
                    return fs::path(file).filename() == name;
                });
                if (operation == "put" && cue && !changed_once) {
                    changed_once = true;
                    // A program started now, while the sending holds the folder and the file open, holds neither.
                    const test::ProgramResult listed = test::run_program("/bin/sh", {"-c", "ls -l /proc/$$/fd"});
                    EXPECT_TRUE(listed.finished) << listed.err;
                    EXPECT_EQ(listed.out.find(here().string()), std::string::npos) << listed.out;
                    change();
                }
                return std::nullopt;
            };
        }
        test::DeadlineWorker worker(
            [&] {
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    // Paused once it runs, a copy here waits before its first chunk holding the cue open.
                    if (c.way == Way::Here)
                        list.set_transfer_paused(id, true);
                    result = core::run_paste(transfer, *m_remote, {here(), c.picked, {}, to, {}, false});
                    return result.outcome;
                });
            },
            [&] {
                list.cancel_transfer(id);
            });
        if (c.way == Way::Here) {
            std::vector<fs::path> cue;
            for (const std::string& file : c.cue)
                cue.push_back(here() / file);
            EXPECT_TRUE(test::wait_until([&] {
                return one_open_here(cue);
            })) << "the copy opens its cue";
            change();
            list.set_transfer_paused(id, false);
        }
        ASSERT_TRUE(worker.join_within(test::hang_limit)) << "the paste ends";
        m_remote->intercept = nullptr;
        EXPECT_TRUE(c.way == Way::Here || changed_once) << "the change came on its cue";
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);

        Tree expected;
        for (const auto& [name, contents] : picked) {
            const std::string top = name.substr(0, name.find('/'));
            const bool was_picked = std::any_of(c.picked.begin(), c.picked.end(), [&top](const CopyItem& item) {
                return item.name == top;
            });
            if (was_picked && !c.left.contains(top))
                expected[name] = contents;
        }
        EXPECT_EQ(test::entries_with_contents(destination), expected)
            << "what arrived is what was picked, whole, and nothing from outside nor of a changed file";
    }
}

} // namespace
