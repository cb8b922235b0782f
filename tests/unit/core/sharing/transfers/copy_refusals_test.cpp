#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/share_copy.h"
#include "core/sharing/transfers/transfer_list.h"
#include "local_remote_case.h"
#include "support/deadline_worker.h"
#include "support/event_wait.h"
#include "support/wait_limits.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using core::CopyItem;
using Tree = std::map<std::string, std::string>;

std::string contents_of(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void put_text(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Every file below `folder` with its contents, folders as "/" and anything else (a pipe) as "|".
Tree files_below(const fs::path& folder)
{
    Tree files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = fs::relative(it->path(), folder).string();
        // A pipe is never read: it would wait for a writer.
        files[name] = it->is_directory() ? "/" : it->is_regular_file() ? contents_of(it->path()) : "|";
    }
    return files;
}

/// The entries of `tree` at or below the names `tops` (`keep`), or all others.
Tree below_names(Tree tree, const std::set<std::string>& tops, bool keep)
{
    std::erase_if(tree, [&tops, keep](const auto& entry) {
        const std::string top = entry.first.substr(0, entry.first.find('/'));
        return tops.contains(top) != keep;
    });
    return tree;
}

/// Whether this process holds `path` open.
bool open_here(const fs::path& path)
{
    std::error_code error;
    for (fs::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error)) {
        std::error_code link_error;
        if (fs::read_symlink(it->path(), link_error) == path)
            return true;
    }
    return false;
}

class CopyRefusals : public test::LocalRemoteCase
{
protected:
    CopyRefusals()
        : LocalRemoteCase("zorvik-refusals-")
    {
    }
    void SetUp() override
    {
        LocalRemoteCase::SetUp();
        fs::create_directories(here());
        fs::create_directories(share_path());
        fs::create_directories(backup_path());
    }

    [[nodiscard]] fs::path backup_path() const
    {
        return m_root / "remote" / "10.0.0.9" / "Backup";
    }
    [[nodiscard]] static core::RemoteFolder backup()
    {
        return {"10.0.0.9", "Backup", {}, std::nullopt};
    }

    /// One paste as the shares window runs it, on a job of a transfer list of its own.
    core::PasteResult paste(const core::CopyPlace& source,
        const std::vector<CopyItem>& items,
        const core::CopyPlace& destination,
        bool cut,
        const core::ClashAnswers& answers = {})
    {
        core::TransferList list;
        const auto id = list.add_transfer("paste");
        core::PasteResult result;
        test::DeadlineWorker worker(
            [&] {
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    m_remote->control = transfer.control();
                    result = core::run_paste(transfer, *m_remote, {source, items, {}, destination, answers, cut});
                    return result.outcome;
                });
            },
            [&] {
                list.cancel_transfer(id);
            });
        EXPECT_TRUE(worker.join_within(test::hang_limit)) << "the paste ends";
        return result;
    }
};

// A picked item whose name no folder may hold, one that holds a file the server will not let this user read, one
// below which a folder cannot be listed, and one that went meanwhile: each stays behind on its own, named with what
// could not be done, and every other picked item goes, down, up and between two computers, copied or moved.
TEST_F(CopyRefusals, ARefusedItemIsNamedAndTheOtherPickedItemsGo)
{
    enum class Way { Down, Up, Across };
    struct Case {
        const char* name;
        Way way;
        bool cut;
        std::vector<CopyItem> picked;
        /// Below the source folder: what the server keeps from this user.
        std::set<std::string> denied;
        bool succeeded;
        std::string text;
        /// The picked items that must not arrive, and stay at the source of a move.
        std::set<std::string> refused;
    };
    const std::vector<CopyItem> picked{{"a.txt", false}, {"Docs", true}, {"trail ", false}, {"z.txt", false}};
    const std::string unreadable = "\"Docs/b.txt\" could not be read: that computer does not let you open it.";
    const std::string trailing = "\"trail \" could not be copied: that name cannot be used here.";
    const Case cases[] = {
        {"a copy down",
            Way::Down,
            false,
            picked,
            {"Docs/b.txt"},
            true,
            "Pasted 2 items. " + unreadable + " " + trailing,
            {"Docs", "trail "}},
        {"a move down",
            Way::Down,
            true,
            picked,
            {"Docs/b.txt"},
            true,
            "Moved 2 items. " + unreadable + " " + trailing,
            {"Docs", "trail "}},
        {"a move down of a folder with a folder inside that cannot be listed",
            Way::Down,
            true,
            {{"a.txt", false}, {"Docs", true}},
            {"Docs/sub"},
            true,
            "Moved 1 item. \"Docs/sub\" could not be read: that computer does not let you open it.",
            {"Docs"}},
        {"a copy down of an item that went meanwhile",
            Way::Down,
            false,
            {{"gone.txt", false}, {"z.txt", false}},
            {},
            true,
            "Pasted 1 item. \"gone.txt\" is no longer there.",
            {"gone.txt"}},
        {"a move down of one folder that cannot be read whole",
            Way::Down,
            true,
            {{"Docs", true}},
            {"Docs/b.txt"},
            false,
            unreadable + " Nothing was moved.",
            {"Docs"}},
        {"a copy up", Way::Up, false, picked, {}, true, "Pasted 3 items. " + trailing, {"trail "}},
        {"a move up", Way::Up, true, picked, {}, true, "Moved 3 items. " + trailing, {"trail "}},
        {"a copy between two other computers",
            Way::Across,
            false,
            picked,
            {"Docs/b.txt"},
            true,
            "Pasted 2 items. " + unreadable + " " + trailing,
            {"Docs", "trail "}},
        {"a move between two other computers",
            Way::Across,
            true,
            picked,
            {"Docs/b.txt"},
            true,
            "Moved 2 items. " + unreadable + " " + trailing,
            {"Docs", "trail "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& folder : {here(), share_path(), backup_path()}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        const fs::path source = c.way == Way::Up ? here() : share_path();
        const fs::path destination = c.way == Way::Down ? here() : c.way == Way::Up ? share_path() : backup_path();
        put_text(source / "a.txt", "first");
        put_text(source / "Docs" / "a.txt", "docs a");
        put_text(source / "Docs" / "b.txt", "docs b, kept from this user");
        put_text(source / "Docs" / "sub" / "c.txt", "docs c");
        put_text(source / "trail ", "a name that ends in a space");
        put_text(source / "z.txt", "last");
        m_remote->denied = [&](const fs::path& path) {
            return c.denied.contains(fs::relative(path, source).string());
        };
        const Tree before = files_below(source);
        const core::CopyPlace from = c.way == Way::Up ? core::CopyPlace(here()) : core::CopyPlace(share());
        const core::CopyPlace to = c.way == Way::Down ? core::CopyPlace(here())
            : c.way == Way::Up                        ? core::CopyPlace(share())
                                                      : core::CopyPlace(backup());

        const core::PasteResult result = paste(from, c.picked, to, c.cut);
        EXPECT_EQ(result.outcome.succeeded, c.succeeded);
        EXPECT_EQ(result.outcome.text, c.text);
        EXPECT_FALSE(result.outcome.cancelled());

        std::set<std::string> picked_names;
        for (const CopyItem& item : c.picked)
            picked_names.insert(item.name);
        std::set<std::string> not_picked;
        for (const auto& [name, contents] : before) {
            const std::string top = name.substr(0, name.find('/'));
            if (!picked_names.contains(top))
                not_picked.insert(top);
        }
        std::set<std::string> stayed = c.refused;
        stayed.insert(not_picked.begin(), not_picked.end());
        EXPECT_EQ(files_below(destination), below_names(before, stayed, false)) << "every other item arrived whole";
        if (c.cut)
            EXPECT_EQ(files_below(source), below_names(before, stayed, true)) << "a move takes only what arrived";
        else
            EXPECT_EQ(files_below(source), before) << "a copy leaves its source as it was";
    }
}

// A local item this computer cannot read (a pipe, which never ends, picked or inside a picked folder), that goes
// while the copy sends its batch, or that is gone for a moment as its sending opens it (back before anything looks
// again) stays behind on its own, named, and the other picked items go, up to another
// computer and between two folders of this computer, copied or moved: nothing of the refused item is left where
// the items went (no hidden folder there, no empty folder here), and a move keeps it at its source.
TEST_F(CopyRefusals, ALocalItemThatCannotBeReadIsNamedAndTheOtherPickedItemsGo)
{
    enum class Way { Up, Here };
    struct Case {
        const char* name;
        Way way;
        bool cut;
        std::vector<CopyItem> picked;
        /// The file the copy finds gone, deleted as the file before it is sent.
        std::string goes;
        std::string text;
        std::set<std::string> refused;
        /// The file gone for a moment as its sending opens it: put aside just before, and back just after.
        std::string back = {};
    };
    const std::vector<CopyItem> with_folder{{"a.txt", false}, {"Docs", true}, {"z.txt", false}};
    const std::string pipe_inside = "\"Docs/pipe\" could not be read.";
    const Case cases[] = {
        {"a copy up", Way::Up, false, with_folder, {}, "Pasted 2 items. " + pipe_inside, {"Docs"}},
        {"a move up", Way::Up, true, with_folder, {}, "Moved 2 items. " + pipe_inside, {"Docs"}},
        {"a copy here", Way::Here, false, with_folder, {}, "Pasted 2 items. " + pipe_inside, {"Docs"}},
        {"a move here", Way::Here, true, with_folder, {}, "Moved 2 items. " + pipe_inside, {"Docs"}},
        {"a copy up of a picked pipe",
            Way::Up,
            false,
            {{"a.txt", false}, {"fifo", false}},
            {},
            "Pasted 1 item. \"fifo\" could not be read.",
            {"fifo"}},
        {"a copy here of a picked pipe",
            Way::Here,
            false,
            {{"a.txt", false}, {"fifo", false}},
            {},
            "Pasted 1 item. \"fifo\" could not be read.",
            {"fifo"}},
        {"a copy up of a file that goes while its batch is sent",
            Way::Up,
            false,
            {{"a.txt", false}, {"b.txt", false}, {"z.txt", false}},
            "b.txt",
            "Pasted 2 items. \"b.txt\" is no longer there.",
            {"b.txt"}},
        {"a copy up of a picked file gone for a moment as it is sent",
            Way::Up,
            false,
            {{"a.txt", false}, {"b.txt", false}, {"z.txt", false}},
            {},
            "Pasted 2 items. \"b.txt\" is no longer there.",
            {"b.txt"},
            "b.txt"},
        {"a copy up of a file in a picked folder gone for a moment as it is sent",
            Way::Up,
            false,
            {{"a.txt", false}, {"Notes", true}, {"z.txt", false}},
            {},
            "Pasted 2 items. \"Notes/sub/back.txt\" is no longer there.",
            {"Notes"},
            "Notes/sub/back.txt"},
        {"a move up of a file in a picked folder gone for a moment as it is sent",
            Way::Up,
            true,
            {{"a.txt", false}, {"Notes", true}, {"z.txt", false}},
            {},
            "Moved 2 items. \"Notes/sub/back.txt\" is no longer there.",
            {"Notes"},
            "Notes/sub/back.txt"},
    };
    const fs::path there = m_root / "there";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& place : {here(), share_path(), there}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
        const fs::path destination = c.way == Way::Up ? share_path() : there;
        put_text(here() / "a.txt", "first");
        put_text(here() / "b.txt", "second");
        put_text(here() / "z.txt", "last");
        put_text(here() / "Docs" / "a.txt", "docs a");
        put_text(here() / "Docs" / "sub" / "c.txt", "docs c");
        put_text(here() / "Notes" / "a.txt", "notes a");
        put_text(here() / "Notes" / "sub" / "back.txt", "notes back");
        ASSERT_EQ(::mkfifo((here() / "Docs" / "pipe").c_str(), 0600), 0);
        ASSERT_EQ(::mkfifo((here() / "fifo").c_str(), 0600), 0);
        m_remote->intercept = [&c, this](const std::string& operation,
                                  const std::string& name) -> std::optional<core::Result<core::Done>> {
            // The file before the one that goes.
            if (!c.goes.empty() && operation == "put" && name == "a.txt")
                fs::remove(here() / c.goes);
            // Back once its sending found it gone.
            if (!c.back.empty() && operation == "put" && name == fs::path(c.back).filename().string())
                fs::rename(m_root / "aside", here() / c.back);
            return std::nullopt;
        };
        m_remote->before_open = [&c, this](const std::string& name) {
            if (!c.back.empty() && name == fs::path(c.back).filename().string())
                fs::rename(here() / c.back, m_root / "aside");
        };
        Tree before = files_below(here());
        const core::CopyPlace to = c.way == Way::Up ? core::CopyPlace(share()) : core::CopyPlace(there);

        const core::PasteResult result = paste(here(), c.picked, to, c.cut);
        m_remote->intercept = nullptr;
        m_remote->before_open = nullptr;
        EXPECT_TRUE(result.outcome.succeeded);
        EXPECT_EQ(result.outcome.text, c.text);

        if (!c.goes.empty())
            before.erase(c.goes);
        std::set<std::string> stayed = c.refused;
        for (const auto& [name, contents] : before) {
            const std::string top = name.substr(0, name.find('/'));
            if (std::none_of(c.picked.begin(), c.picked.end(), [&top](const CopyItem& item) {
                    return item.name == top;
                }))
                stayed.insert(top);
        }
        EXPECT_EQ(files_below(destination), below_names(before, stayed, false))
            << "every other item arrived whole, and nothing of the refused one";
        if (c.cut)
            EXPECT_EQ(files_below(here()), below_names(before, stayed, true)) << "a move takes only what arrived";
        else
            EXPECT_EQ(files_below(here()), before) << "a copy leaves its source as it was";
    }
}

/// `tree` with every long file shown by its size and a digest, so a failure prints a line, not megabytes.
Tree shortened(Tree tree)
{
    for (auto& [name, contents] : tree) {
        if (contents.size() > 64)
            contents =
                std::to_string(contents.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(contents));
    }
    return tree;
}

// A file written to while it goes up (appended to as its sending starts: picked alone, inside a picked folder, or
// replacing a file there) or while it is copied between two folders of this computer (appended to while the paused
// copy holds it open) stays behind on its own, named, and the other picked items go, copied or moved: nothing of it
// is left where the items went (no part, no hidden folder, no folder here), and a move keeps it at its source.
TEST_F(CopyRefusals, AFileWrittenToWhileItIsCopiedIsNamedAndTheOtherPickedItemsGo)
{
    enum class Way { Up, Here };
    struct Case {
        const char* name;
        Way way;
        bool cut;
        std::vector<CopyItem> picked;
        /// What the destination holds before, and the answers to the clashes.
        Tree there;
        core::ClashAnswers answers;
        std::string text;
        std::set<std::string> refused;
    };
    const std::string grown = "\"grow.bin\" changed while it was being copied.";
    const std::string grown_inside = "\"Docs/grow.bin\" changed while it was being copied.";
    // The copy here holds the first file it opens: the one that changes comes first.
    const std::vector<CopyItem> picked{{"grow.bin", false}, {"a.txt", false}, {"z.txt", false}};
    const std::vector<CopyItem> with_folder{{"Docs", true}, {"a.txt", false}, {"z.txt", false}};
    const Case cases[] = {
        {"a copy up of a picked file", Way::Up, false, picked, {}, {}, "Pasted 2 items. " + grown, {"grow.bin"}},
        {"a move up of a picked file", Way::Up, true, picked, {}, {}, "Moved 2 items. " + grown, {"grow.bin"}},
        {"a copy up of a picked file that replaces one there",
            Way::Up,
            false,
            picked,
            {{"grow.bin", "the old one"}},
            {{"grow.bin", core::ClashAnswer::Replace}},
            "Pasted 2 items. " + grown,
            {"grow.bin"}},
        {"a copy up of a folder that holds one",
            Way::Up,
            false,
            with_folder,
            {},
            {},
            "Pasted 2 items. " + grown_inside,
            {"Docs"}},
        {"a move up of a folder that holds one",
            Way::Up,
            true,
            with_folder,
            {},
            {},
            "Moved 2 items. " + grown_inside,
            {"Docs"}},
        {"a copy here of a picked file", Way::Here, false, picked, {}, {}, "Pasted 2 items. " + grown, {"grow.bin"}},
        {"a copy here of a folder that holds one",
            Way::Here,
            false,
            with_folder,
            {},
            {},
            "Pasted 2 items. " + grown_inside,
            {"Docs"}},
    };
    const fs::path there = m_root / "there";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& place : {here(), share_path(), there}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
        const fs::path destination = c.way == Way::Up ? share_path() : there;
        put_text(here() / "a.txt", "first");
        put_text(here() / "z.txt", "last");
        // Larger than a copy's chunk, so the copy here holds it open between two.
        const std::string grow_bytes(3 * 1024 * 1024, 'g');
        const bool in_folder = c.picked == with_folder;
        const fs::path grow = in_folder ? here() / "Docs" / "grow.bin" : here() / "grow.bin";
        put_text(grow, grow_bytes);
        if (in_folder) {
            fs::create_directories(here() / "Docs" / "sub");
            // Up, the folder's other files go in its batches; here, the copy must open the one that changes first.
            if (c.way == Way::Up) {
                put_text(here() / "Docs" / "a.txt", "docs a");
                put_text(here() / "Docs" / "sub" / "c.txt", "docs c");
            }
        }
        for (const auto& [name, contents] : c.there)
            put_text(destination / name, contents);
        const std::string appended = "written meanwhile";
        const auto append = [&grow, &appended] {
            std::ofstream(grow, std::ios::binary | std::ios::app) << appended;
        };
        m_remote->intercept = [&](const std::string& operation,
                                  const std::string& name) -> std::optional<core::Result<core::Done>> {
            if (operation == "put" && name == "grow.bin")
                append();
            return std::nullopt;
        };
        Tree before = files_below(here());
        before[fs::relative(grow, here()).string()] += appended;
        const Tree there_before = files_below(destination);
        const core::CopyPlace to = c.way == Way::Up ? core::CopyPlace(share()) : core::CopyPlace(there);

        core::PasteResult result;
        if (c.way == Way::Up) {
            result = paste(here(), c.picked, to, c.cut, c.answers);
        } else {
            // Paused once it runs, the copy waits before its first chunk holding the file open: it is written to then.
            core::TransferList list;
            const auto id = list.add_transfer("paste");
            test::DeadlineWorker worker(
                [&] {
                    (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                        m_remote->control = transfer.control();
                        list.set_transfer_paused(id, true);
                        result = core::run_paste(transfer, *m_remote, {here(), c.picked, {}, to, c.answers, c.cut});
                        return result.outcome;
                    });
                },
                [&] {
                    list.cancel_transfer(id);
                });
            EXPECT_TRUE(test::wait_until([&grow] {
                return open_here(grow);
            })) << "the copy opens the file";
            append();
            list.set_transfer_paused(id, false);
            EXPECT_TRUE(worker.join_within(test::hang_limit)) << "the paste ends";
        }
        m_remote->intercept = nullptr;
        EXPECT_TRUE(result.outcome.succeeded);
        EXPECT_EQ(result.outcome.text, c.text);

        Tree went = below_names(before, c.refused, false);
        std::erase_if(went, [&c](const auto& entry) {
            const std::string top = entry.first.substr(0, entry.first.find('/'));
            return std::none_of(c.picked.begin(), c.picked.end(), [&top](const CopyItem& item) {
                return item.name == top;
            });
        });
        Tree expected = there_before;
        expected.insert(went.begin(), went.end());
        EXPECT_EQ(shortened(files_below(destination)), shortened(expected))
            << "every other item arrived whole, nothing of the one that changed, and a file it would replace stays";
        EXPECT_EQ(shortened(files_below(here())), shortened(c.cut ? below_names(before, c.refused, true) : before))
            << "a copy leaves its source as it was; a move keeps the one that changed";
    }
}

// A file of the other computer written to once it came down (rewritten at the same size, appended to, or appended
// to with its last write put back; picked alone among a batch of small files, alone as a large one, the last of the
// picked files, inside a picked folder, or replacing a file here; copied or moved) stays behind on its own, named,
// and the other picked items arrive: nothing of it is left here under any name, a file it would replace stays as it
// was, and a move keeps it at its source, as it became. So too where the other computer lists times to the second,
// as smbclient does, and dates the files' writes by its own clock.
TEST_F(CopyRefusals, AFileChangedThereWhileItComesDownIsNamedAndTheOtherPickedItemsGo)
{
    enum class Change { Rewritten, Appended, AppendedTimePutBack };
    struct Case {
        const char* name;
        Change change;
        bool cut;
        std::vector<CopyItem> picked;
        /// The size of the file that changes: small ones come down in batches, large ones alone.
        std::size_t size;
        Tree there;
        core::ClashAnswers answers;
        std::string text;
        std::set<std::string> refused;
    };
    const std::string changed = "\"grow.bin\" changed while it was being copied.";
    const std::string changed_inside = "\"Docs/grow.bin\" changed while it was being copied.";
    const std::vector<CopyItem> picked{{"a.txt", false}, {"grow.bin", false}, {"z.txt", false}};
    const std::vector<CopyItem> with_folder{{"a.txt", false}, {"Docs", true}, {"z.txt", false}};
    const std::vector<CopyItem> changing_last{{"a.txt", false}, {"z.txt", false}, {"grow.bin", false}};
    constexpr std::size_t small = 4096;
    constexpr std::size_t large = 1024 * 1024;
    const Case cases[] = {
        {"a small picked file rewritten at its size, the last of the picked files",
            Change::Rewritten,
            false,
            changing_last,
            small,
            {},
            {},
            "Pasted 2 items. " + changed,
            {"grow.bin"}},
        {"a large picked file appended to, the last of the picked files",
            Change::Appended,
            false,
            changing_last,
            large,
            {},
            {},
            "Pasted 2 items. " + changed,
            {"grow.bin"}},
        {"a small picked file rewritten at its size",
            Change::Rewritten,
            false,
            picked,
            small,
            {},
            {},
            "Pasted 2 items. " + changed,
            {"grow.bin"}},
        {"a small picked file appended to",
            Change::Appended,
            false,
            picked,
            small,
            {},
            {},
            "Pasted 2 items. " + changed,
            {"grow.bin"}},
        {"a small picked file appended to with its last write put back",
            Change::AppendedTimePutBack,
            false,
            picked,
            small,
            {},
            {},
            "Pasted 2 items. " + changed,
            {"grow.bin"}},
        {"a large picked file rewritten at its size",
            Change::Rewritten,
            false,
            picked,
            large,
            {},
            {},
            "Pasted 2 items. " + changed,
            {"grow.bin"}},
        {"a picked file that replaces one here",
            Change::Rewritten,
            false,
            picked,
            small,
            {{"grow.bin", "the old one"}},
            {{"grow.bin", core::ClashAnswer::Replace}},
            "Pasted 2 items. " + changed,
            {"grow.bin"}},
        {"a file inside a picked folder",
            Change::Appended,
            false,
            with_folder,
            small,
            {},
            {},
            "Pasted 2 items. " + changed_inside,
            {"Docs"}},
        {"a move of a picked file",
            Change::AppendedTimePutBack,
            true,
            picked,
            large,
            {},
            {},
            "Moved 2 items. " + changed,
            {"grow.bin"}},
        {"a move of a folder that holds one",
            Change::Rewritten,
            true,
            with_folder,
            small,
            {},
            {},
            "Moved 2 items. " + changed_inside,
            {"Docs"}},
    };
    // Every case with times listed finer, and again to the second.
    std::vector<std::pair<bool, const Case*>> runs;
    for (const bool whole_seconds : {false, true}) {
        for (const Case& c : cases)
            runs.emplace_back(whole_seconds, &c);
    }
    for (const auto& [to_the_second, run] : runs) {
        const Case& c = *run;
        const bool whole_seconds = to_the_second;
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(whole_seconds ? "times listed to the second" : "times listed finer");
        m_remote->whole_seconds = whole_seconds;
        for (const fs::path& place : {here(), share_path()}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
        put_text(share_path() / "a.txt", "first");
        put_text(share_path() / "z.txt", "last");
        const bool in_folder = c.picked == with_folder;
        const fs::path grow = in_folder ? share_path() / "Docs" / "grow.bin" : share_path() / "grow.bin";
        put_text(grow, std::string(c.size, 'g'));
        if (in_folder) {
            put_text(share_path() / "Docs" / "a.txt", "docs a");
            put_text(share_path() / "Docs" / "sub" / "c.txt", "docs c");
        }
        for (const auto& [name, contents] : c.there)
            put_text(here() / name, contents);
        // The other computer's clock, which dates every write there: it starts at the beginning of a second, so a
        // write within that second shows no later time where times are listed to the second.
        const auto second = std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now());
        const auto started = std::chrono::steady_clock::now();
        const auto there_now = [&] {
            return second
                + std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::steady_clock::now() - started);
        };
        if (whole_seconds) {
            for (const auto& entry : fs::recursive_directory_iterator(share_path()))
                fs::last_write_time(entry.path(), second);
        }
        const auto change = [&] {
            std::error_code error;
            const auto written = fs::last_write_time(grow, error);
            if (c.change == Change::Rewritten) {
                std::fstream file(grow, std::ios::binary | std::ios::in | std::ios::out);
                file << "rewritten";
            } else {
                std::ofstream(grow, std::ios::binary | std::ios::app) << "written meanwhile";
            }
            if (c.change == Change::AppendedTimePutBack)
                fs::last_write_time(grow, written, error);
            else if (whole_seconds)
                fs::last_write_time(grow, there_now(), error);
        };
        const Tree source_before = files_below(share_path());
        // Once it came down, before anything looks at it again.
        m_remote->after_fetch = [&](const std::string& name) {
            if (name == "grow.bin")
                change();
        };
        const core::PasteResult result = paste(share(), c.picked, here(), c.cut, c.answers);
        m_remote->after_fetch = nullptr;
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);

        Tree expected = c.there;
        for (const auto& [name, contents] : below_names(source_before, c.refused, false))
            expected[name] = contents;
        EXPECT_EQ(shortened(files_below(here())), shortened(expected))
            << "every other item arrived whole, nothing of the one that changed, and a file it would replace stays";
        Tree source_expected = c.cut ? below_names(source_before, c.refused, true) : source_before;
        source_expected[fs::relative(grow, share_path()).string()] = contents_of(grow);
        EXPECT_EQ(shortened(files_below(share_path())), shortened(source_expected))
            << "a copy leaves its source as it became; a move keeps the one that changed";
    }
}

// smbclient tells times of last change to the second. A file of the other computer rewritten at its size while it
// comes down, in the second its listing showed (picked among a batch of small files, alone as a large one, inside a
// picked folder; copied or moved), leaves the listing after it unchanged, so only a fetch begun once that second is
// over there is vouched for by it: the file stays behind named, nothing of it is left here, and the other computer
// keeps it as it became, a move too. So too for a file a second older than the newest time its listing shows, which
// is fetched at once.
TEST_F(CopyRefusals, AFileRewrittenAtItsSizeInTheSecondItWasListedInIsNamed)
{
    struct Case {
        const char* name;
        bool cut;
        std::vector<CopyItem> picked;
        std::size_t size;
        /// The file was written a second before the others, and the other computer's clock is past its second.
        bool a_second_older;
        std::string text;
        std::set<std::string> refused;
    };
    const std::string changed = "\"grow.bin\" changed while it was being copied.";
    const std::string changed_inside = "\"Docs/grow.bin\" changed while it was being copied.";
    const std::vector<CopyItem> picked{{"a.txt", false}, {"grow.bin", false}, {"z.txt", false}};
    const std::vector<CopyItem> with_folder{{"a.txt", false}, {"Docs", true}, {"z.txt", false}};
    constexpr std::size_t small = 4096;
    constexpr std::size_t large = 1024 * 1024;
    const Case cases[] = {
        {"a copy of a small picked file", false, picked, small, false, "Pasted 2 items. " + changed, {"grow.bin"}},
        {"a copy of a large picked file", false, picked, large, false, "Pasted 2 items. " + changed, {"grow.bin"}},
        {"a copy of a folder that holds one",
            false,
            with_folder,
            large,
            false,
            "Pasted 2 items. " + changed_inside,
            {"Docs"}},
        {"a move of a large picked file", true, picked, large, false, "Moved 2 items. " + changed, {"grow.bin"}},
        {"a move of a small picked file", true, picked, small, false, "Moved 2 items. " + changed, {"grow.bin"}},
        {"a move of a folder that holds one",
            true,
            with_folder,
            small,
            false,
            "Moved 2 items. " + changed_inside,
            {"Docs"}},
        {"a copy of a large picked file a second older than the others",
            false,
            picked,
            large,
            true,
            "Pasted 2 items. " + changed,
            {"grow.bin"}},
    };
    m_remote->whole_seconds = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& place : {here(), share_path()}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
        // The other computer's clock, which dates every write there: the case starts it at the beginning of a
        // second, or of the second after the file's.
        const auto second = std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now());
        const auto started = std::chrono::steady_clock::now();
        const auto there_now = [&] {
            return second
                + std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::steady_clock::now() - started);
        };
        put_text(share_path() / "a.txt", "first");
        put_text(share_path() / "z.txt", "last");
        const bool in_folder = c.picked == with_folder;
        const fs::path grow = in_folder ? share_path() / "Docs" / "grow.bin" : share_path() / "grow.bin";
        put_text(grow, std::string(c.size, 'g'));
        if (in_folder)
            put_text(share_path() / "Docs" / "a.txt", "docs a");
        for (const auto& entry : fs::recursive_directory_iterator(share_path()))
            fs::last_write_time(entry.path(), second);
        if (c.a_second_older)
            fs::last_write_time(grow, second - std::chrono::seconds(1));
        const Tree source_before = files_below(share_path());
        // Its first and last bytes, the last still to come for a large one, at once.
        m_remote->while_fetched = [&](const std::string& name) {
            if (name != "grow.bin")
                return;
            const std::string bytes(std::min<std::size_t>(c.size / 2, 64 * 1024), 'n');
            std::fstream file(grow, std::ios::binary | std::ios::in | std::ios::out);
            file << bytes;
            file.seekp(static_cast<std::streamoff>(c.size - bytes.size()));
            file << bytes;
            file.close();
            fs::last_write_time(grow, there_now());
        };
        const core::PasteResult result = paste(share(), c.picked, here(), c.cut);
        m_remote->while_fetched = nullptr;
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);
        Tree expected;
        for (const auto& [name, contents] : below_names(source_before, c.refused, false))
            expected[name] = contents;
        EXPECT_EQ(shortened(files_below(here())), shortened(expected))
            << "every other item arrived whole, and nothing of the one that changed";
        const std::string became = contents_of(grow);
        EXPECT_EQ(became.size(), c.size);
        EXPECT_NE(became, std::string(c.size, 'g')) << "the other computer holds it as it became";
        Tree source_expected = c.cut ? below_names(source_before, c.refused, true) : source_before;
        source_expected[fs::relative(grow, share_path()).string()] = became;
        EXPECT_EQ(shortened(files_below(share_path())), shortened(source_expected))
            << "a copy leaves its source as it became; a move keeps the one that changed";
    }
}

// A file that another program cuts short on the server while it comes down ends its fetching in the words of a lost
// connection or of a file that did not come whole: it stays behind named as one that changed, nothing of it comes
// here, and the other picked items go, picked or inside a picked folder, small (in a batch) or large (alone), copied
// or moved. A file that was not cut keeps the words of its failure, which stop the whole copy.
TEST_F(CopyRefusals, AFileCutShortThereWhileItComesDownIsNamedAndTheOtherPickedItemsGo)
{
    struct Case {
        const char* name;
        bool cut_there;
        const char* answer;
        bool cut;
        std::vector<CopyItem> picked;
        std::size_t size;
        std::string text;
        std::set<std::string> refused;
    };
    const char* lost = "The connection to the other computer was lost.";
    const char* not_whole = "The file did not come across whole.";
    const std::string changed = "\"big.bin\" changed while it was being copied.";
    const std::string changed_inside = "\"Docs/big.bin\" changed while it was being copied.";
    const std::vector<CopyItem> picked{{"a.txt", false}, {"big.bin", false}, {"z.txt", false}};
    const std::vector<CopyItem> with_folder{{"a.txt", false}, {"Docs", true}, {"z.txt", false}};
    constexpr std::size_t small = 4096;
    constexpr std::size_t large = 1024 * 1024;
    const Case cases[] = {
        {"a large picked file, the connection words",
            true,
            lost,
            false,
            picked,
            large,
            "Pasted 2 items. " + changed,
            {"big.bin"}},
        {"a small picked file, the words of a file not whole",
            true,
            not_whole,
            false,
            picked,
            small,
            "Pasted 2 items. " + changed,
            {"big.bin"}},
        {"a file inside a picked folder",
            true,
            lost,
            false,
            with_folder,
            small,
            "Pasted 2 items. " + changed_inside,
            {"Docs"}},
        {"a move of a picked file", true, lost, true, picked, large, "Moved 2 items. " + changed, {"big.bin"}},
        {"a move of a folder that holds one",
            true,
            not_whole,
            true,
            with_folder,
            large,
            "Moved 2 items. " + changed_inside,
            {"Docs"}},
        {"a file not cut, with a lost connection", false, lost, false, picked, large, lost, {}},
        {"a file not cut, not whole", false, not_whole, true, with_folder, small, not_whole, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& place : {here(), share_path()}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
        put_text(share_path() / "a.txt", "first");
        put_text(share_path() / "z.txt", "last");
        const bool in_folder = c.picked == with_folder;
        const fs::path big = in_folder ? share_path() / "Docs" / "big.bin" : share_path() / "big.bin";
        put_text(big, std::string(c.size, 'b'));
        if (in_folder) {
            put_text(share_path() / "Docs" / "a.txt", "docs a");
            put_text(share_path() / "Docs" / "sub" / "c.txt", "docs c");
        }
        const Tree source_before = files_below(share_path());
        // Its fetching fails as smbclient's does once the server cut it short under it.
        m_remote->intercept = [&](const std::string& operation,
                                  const std::string& name) -> std::optional<core::Result<core::Done>> {
            if (operation != "fetch" || name != "big.bin")
                return std::nullopt;
            if (c.cut_there)
                fs::resize_file(big, c.size / 4);
            return core::failed<core::Done>(c.answer);
        };
        const core::PasteResult result = paste(share(), c.picked, here(), c.cut);
        m_remote->intercept = nullptr;
        EXPECT_EQ(result.outcome.succeeded, !c.refused.empty()) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);
        EXPECT_FALSE(files_below(here()).contains(fs::relative(big, share_path()).string()))
            << "nothing of it came here";
        Tree source_expected = source_before;
        source_expected[fs::relative(big, share_path()).string()] = contents_of(big);
        if (c.refused.empty()) {
            EXPECT_EQ(shortened(files_below(share_path())), shortened(source_expected)) << "the source stays";
            continue;
        }
        EXPECT_EQ(shortened(files_below(here())), shortened(below_names(source_before, c.refused, false)))
            << "every other item arrived whole";
        if (c.cut)
            source_expected = below_names(source_expected, c.refused, true);
        EXPECT_EQ(shortened(files_below(share_path())), shortened(source_expected))
            << "a copy leaves its source as it became; a move keeps the one cut short";
    }
}

// Once the transfer was cancelled, a step that fails for any reason, one that would refuse its item alone among
// them, is the cancel: on each path of an upload (a file sent alone to replace one, a new folder and what goes into
// it, a folder merged into, a batch of new files), of a download (a picked file, a file in a folder, a folder's
// listing) and of the local copy that places what came down, the copy answers "Cancelled." as a cancel.
TEST_F(CopyRefusals, AFailureAfterACancelIsTheCancelOnEveryPath)
{
    enum class Way { Down, Up };
    constexpr const char* any_part = ".zorvik-";
    struct Case {
        const char* name;
        Way way;
        std::vector<CopyItem> picked;
        /// What the destination holds before, by path.
        Tree there;
        core::ClashAnswers answers;
        /// The operation of the other computer that cancels the transfer and then fails, and the name it is about
        /// (`any_part` for any of the program's temporary names); "fetched" cancels once the file came down, and
        /// fails nothing.
        std::string operation;
        std::string about;
        core::Failure kind;
    };
    const std::vector<CopyItem> replacing{{"a.txt", false}};
    const Tree replaced{{"a.txt", "old"}};
    const core::ClashAnswers replace{{"a.txt", core::ClashAnswer::Replace}};
    const std::vector<CopyItem> folder{{"Docs", true}};
    const std::vector<CopyItem> batch{{"b1.txt", false}, {"b2.txt", false}};
    const Case cases[] = {
        {"put_file: sending a file that replaces one",
            Way::Up,
            replacing,
            replaced,
            replace,
            "put",
            "a.txt",
            core::Failure::other},
        {"put_file: removing the file it replaces",
            Way::Up,
            replacing,
            replaced,
            replace,
            "remove",
            "a.txt",
            core::Failure::other},
        {"put_file: renaming the file that replaces one",
            Way::Up,
            replacing,
            replaced,
            replace,
            "rename",
            "a.txt",
            core::Failure::other},
        {"put_tree: making a new folder", Way::Up, folder, {}, {}, "make_folder", any_part, core::Failure::other},
        {"put_tree: making a folder inside a new one",
            Way::Up,
            folder,
            {},
            {},
            "make_folder",
            "sub",
            core::Failure::other},
        {"put_tree: sending a file of a new folder", Way::Up, folder, {}, {}, "put", "b.txt", core::Failure::refused},
        {"put_tree: naming a new folder", Way::Up, folder, {}, {}, "rename", "Docs", core::Failure::other},
        {"put_tree: listing a folder it merges into",
            Way::Up,
            folder,
            {{"Docs/old.txt", "old"}},
            {{"Docs", core::ClashAnswer::Replace}},
            "list",
            "Docs",
            core::Failure::denied},
        {"put_tree: sending a batch of new files", Way::Up, batch, {}, {}, "put", "b1.txt", core::Failure::other},
        {"put_tree: naming a file of a batch", Way::Up, batch, {}, {}, "rename", "b1.txt", core::Failure::other},
        {"fetch: a picked file", Way::Down, replacing, {}, {}, "fetch", "a.txt", core::Failure::denied},
        {"fetch: a file inside a folder", Way::Down, folder, {}, {}, "fetch", "b.txt", core::Failure::vanished},
        {"fetch: listing a folder", Way::Down, folder, {}, {}, "list", "Docs", core::Failure::denied},
        {"the local copy that places a folder merged into",
            Way::Down,
            {{"Deep", true}},
            {{"Deep/sub", "a file where the copy needs a folder"}},
            {{"Deep", core::ClashAnswer::Replace}},
            "fetched",
            "c.txt",
            core::Failure::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& place : {here(), share_path()}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
        const fs::path source = c.way == Way::Up ? here() : share_path();
        const fs::path destination = c.way == Way::Up ? share_path() : here();
        put_text(source / "a.txt", "first");
        put_text(source / "b1.txt", "batch one");
        put_text(source / "b2.txt", "batch two");
        put_text(source / "Docs" / "b.txt", "docs b");
        put_text(source / "Docs" / "sub" / "c.txt", "docs c");
        put_text(source / "Deep" / "sub" / "c.txt", "deep c");
        for (const auto& [path, contents] : c.there)
            put_text(destination / path, contents);

        core::TransferList list;
        const auto id = list.add_transfer("copy");
        bool cancelled = false;
        const auto matches = [&c](const std::string& name) {
            return c.about == any_part ? name.starts_with(any_part) : name == c.about;
        };
        m_remote->intercept = [&](const std::string& operation,
                                  const std::string& name) -> std::optional<core::Result<core::Done>> {
            if (operation != c.operation || !matches(name))
                return std::nullopt;
            list.cancel_transfer(id);
            cancelled = true;
            return core::failed<core::Done>("That computer does not let you change this folder.", c.kind);
        };
        m_remote->after_fetch = [&](const std::string& name) {
            if (c.operation == "fetched" && matches(name)) {
                list.cancel_transfer(id);
                cancelled = true;
            }
        };
        const core::CopyPlace from = c.way == Way::Up ? core::CopyPlace(here()) : core::CopyPlace(share());
        const core::CopyPlace to = c.way == Way::Up ? core::CopyPlace(share()) : core::CopyPlace(here());
        core::CopiedCount copied{std::nullopt, "not run"};
        (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
            m_remote->control = transfer.control();
            copied = core::copy_items(transfer, *m_remote, from, c.picked, to, c.answers);
            return core::TransferOutcome{copied.ok(), copied.error};
        });
        m_remote->intercept = nullptr;
        m_remote->after_fetch = nullptr;

        EXPECT_TRUE(cancelled) << "the copy reached the step that fails";
        EXPECT_FALSE(copied.ok()) << "a copy cancelled half-way is not done";
        EXPECT_EQ(copied.error, "Cancelled.");
        EXPECT_TRUE(copied.cancelled());
    }
}

} // namespace
