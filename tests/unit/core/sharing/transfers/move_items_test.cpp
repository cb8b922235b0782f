#include "core/sharing/other_computers/file_system_share_ops.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/same_folder_probe.h"
#include "core/sharing/transfers/transfer_list.h"
#include "local_remote.h"
#include "support/scoped_env.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using core::ClashAnswer;
using core::CopyItem;

std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Every file below `folder` with its contents, folders with "/".
std::map<std::string, std::string> tree(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        files[fs::relative(it->path(), folder).string()] = it->is_directory() ? "/" : read(it->path());
    return files;
}

class MoveItems : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zorvik-move-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(from());
        fs::create_directories(to());
        fs::create_directories(share_path());
        m_remote = std::make_unique<test::LocalRemote>(m_root / "remote");
    }
    void TearDown() override
    {
        fs::remove_all(m_root);
    }

    [[nodiscard]] fs::path from() const
    {
        return m_root / "here" / "from";
    }
    [[nodiscard]] fs::path to() const
    {
        return m_root / "here" / "to";
    }
    [[nodiscard]] fs::path share_path() const
    {
        return m_root / "remote" / "10.0.0.5" / "Public";
    }
    [[nodiscard]] static core::RemoteFolder share(std::string address = "10.0.0.5")
    {
        return {std::move(address), "Public", {}, std::nullopt};
    }

    core::PasteResult move(const core::CopyPlace& source,
        const std::vector<CopyItem>& items,
        const core::CopyPlace& destination,
        const core::ClashAnswers& answers = {})
    {
        core::TransferList list;
        const auto id = list.add_transfer("move");
        core::PasteResult result;
        (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
            result = core::run_paste(transfer, *m_remote, {source, items, {}, destination, answers, true});
            return result.outcome;
        });
        return result;
    }

    fs::path m_root;
    std::unique_ptr<test::LocalRemote> m_remote;
};

// What appears or changes at the source while a move copies stays there, and the result names it; only what was
// copied, as it was copied, is deleted, and a folder only once it is empty.
TEST_F(MoveItems, AMoveDeletesOnlyWhatItCopiedAsItWasCopied)
{
    struct Case {
        const char* name;
        bool up;
        /// Runs once `after` was copied (or, for a folder sent up, took its name), given the folder the items
        /// come from.
        std::function<void(const fs::path&)> meanwhile;
        std::string after;
        std::string text;
        std::map<std::string, std::string> left_at_source;
        std::map<std::string, std::string> at_destination;
    };
    // Runs once the last file of "F" came down and "F" was listed again: the check of what came from it.
    const std::string checked_after_b = "F checked";
    const std::map<std::string, std::string> copied{{"F", "/"},
        {"F/a.txt", "aaa"},
        {"F/sub", "/"},
        {"F/sub/b.txt", "b"}};
    const Case cases[] = {
        {"nothing happens meanwhile", false, {}, "a.txt", "Moved 1 item.", {}, copied},
        {"a file added to a folder of the other computer while it comes down",
            false,
            [](const fs::path& folder) {
                write(folder / "F" / "late.txt", "late");
            },
            "a.txt",
            "Moved 1 item. 1 item added or changed during the move was kept: \"late.txt\".",
            {{"F", "/"}, {"F/late.txt", "late"}},
            copied},
        {"a file edited on the other computer once its folder came down and was checked",
            false,
            [](const fs::path& folder) {
                write(folder / "F" / "a.txt", "edited after the copy");
            },
            checked_after_b,
            "Moved 1 item. 1 item added or changed during the move was kept: \"a.txt\".",
            {{"F", "/"}, {"F/a.txt", "edited after the copy"}},
            copied},
        {"a file saved into a folder of this computer while it goes up",
            true,
            [](const fs::path& folder) {
                write(folder / "F" / "sub" / "late.txt", "late");
            },
            "a.txt",
            "Moved 1 item. 1 item added or changed during the move was kept: \"late.txt\".",
            {{"F", "/"}, {"F/sub", "/"}, {"F/sub/late.txt", "late"}},
            copied},
        {"a file edited on this computer after it went up",
            true,
            [](const fs::path& folder) {
                write(folder / "F" / "a.txt", "edited after the copy");
            },
            "F",
            "Moved 1 item. 1 item added or changed during the move was kept: \"a.txt\".",
            {{"F", "/"}, {"F/a.txt", "edited after the copy"}},
            copied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(from());
        fs::remove_all(to());
        fs::remove_all(share_path());
        fs::create_directories(to());
        fs::create_directories(share_path());
        const fs::path source = c.up ? from() : share_path();
        const fs::path destination = c.up ? share_path() : to();
        write(source / "F" / "a.txt", "aaa");
        write(source / "F" / "sub" / "b.txt", "b");
        // Once `after` has come down or gone up whole: a file edited while it goes up is no copy of it.
        const auto after_a = [&](const std::string& name) {
            if (name == c.after && c.meanwhile)
                c.meanwhile(source);
        };
        bool b_came = false;
        m_remote->after_fetch = [&](const std::string& name) {
            b_came = b_came || name == "b.txt";
            after_a(name);
        };
        m_remote->after_list = [&](const core::RemoteFolder& folder) {
            if (c.after == checked_after_b && b_came && !folder.folders.empty() && folder.folders.back() == "F") {
                b_came = false;
                c.meanwhile(source);
            }
        };
        m_remote->name_kept = [&](const std::string& name) {
            after_a(name);
            return name;
        };
        const core::CopyPlace source_place = c.up ? core::CopyPlace(from()) : core::CopyPlace(share());
        const core::CopyPlace destination_place = c.up ? core::CopyPlace(share()) : core::CopyPlace(to());
        const core::PasteResult result = move(source_place, {{"F", true}}, destination_place);
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);
        EXPECT_EQ(tree(source), c.left_at_source);
        auto arrived = tree(destination);
        // A file added while its folder is still being read may be copied as well; it stays at the source all the
        // same, since it was not there when the move began.
        arrived.erase("F/sub/late.txt");
        EXPECT_EQ(arrived, c.at_destination);
    }
}

// A name the other computer cannot keep arrives under another one: its source stays and the result says why.
TEST_F(MoveItems, AFileTheOtherComputerRenamesKeepsItsPlace)
{
    write(from() / "aux.txt", "device name");
    write(from() / "F" / "con.txt", "device name too");
    write(from() / "F" / "fine.txt", "fine");
    write(from() / "plain.txt", "plain");
    m_remote->name_kept = [](const std::string& name) {
        return name == "aux.txt" ? "AHY9U3~9.TXT" : name == "con.txt" ? "C0N6XA~1.TXT" : name;
    };
    const core::PasteResult result = move(from(), {{"aux.txt", false}, {"F", true}, {"plain.txt", false}}, share());
    EXPECT_TRUE(result.outcome.succeeded);
    EXPECT_EQ(result.outcome.text,
        "Moved 3 items. 2 items kept their place because the other computer cannot keep their names: "
        "\"aux.txt\" and \"con.txt\".");
    EXPECT_EQ(tree(from()),
        (std::map<std::string, std::string>{{"F", "/"}, {"F/con.txt", "device name too"}, {"aux.txt", "device name"}}));
    EXPECT_EQ(read(share_path() / "plain.txt"), "plain");
    EXPECT_EQ(read(share_path() / "F" / "fine.txt"), "fine");
}

// One folder reached two ways is one folder: a cut that would replace something there is refused and every file
// stays; a move into a folder proven different replaces as asked and leaves no probe behind.
TEST_F(MoveItems, TheSameFolderReachedAnotherWayIsNeverEmptiedByReplace)
{
    // The same server at a second address, and this computer's folder that the share serves.
    fs::create_directory_symlink(m_root / "remote" / "10.0.0.5", m_root / "remote" / "10.0.0.6");
    struct Case {
        const char* name;
        core::CopyPlace source;
        core::CopyPlace destination;
    };
    const Case cases[] = {
        {"one server at two addresses", share(), share("10.0.0.6")},
        {"a share into the folder of this computer it serves", share(), share_path()},
        {"the folder of this computer into the share that serves it", share_path(), share()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(share_path() / "f.txt", "the only copy");
        write(share_path() / "album" / "song.mp3", "la la");
        const auto before = tree(share_path());
        const core::PasteResult result = move(c.source,
            {{"f.txt", false}, {"album", true}},
            c.destination,
            {{"f.txt", ClashAnswer::Replace}, {"album", ClashAnswer::Replace}});
        EXPECT_FALSE(result.outcome.succeeded);
        EXPECT_EQ(result.outcome.text, "Those items are already in this folder.");
        EXPECT_EQ(tree(share_path()), before) << "every file stays, and no probe";
    }

    write(to() / "f.txt", "old");
    const core::PasteResult replaced = move(share(), {{"f.txt", false}}, to(), {{"f.txt", ClashAnswer::Replace}});
    EXPECT_TRUE(replaced.outcome.succeeded) << replaced.outcome.text;
    EXPECT_EQ(replaced.outcome.text, "Moved 1 item.");
    EXPECT_EQ(tree(to()), (std::map<std::string, std::string>{{"f.txt", "the only copy"}}));
    EXPECT_EQ(tree(share_path()), (std::map<std::string, std::string>{{"album", "/"}, {"album/song.mp3", "la la"}}));
}

// A move of a folder of hundreds of folders lists each of them to record what it may delete: a cancel meanwhile is
// seen before the next listing, the move ends cancelled, and nothing moved or changed on either side.
TEST_F(MoveItems, ACancelWhileAMoveRecordsABigTreeStopsPromptlyAndChangesNothing)
{
    for (int i = 0; i < 150; ++i) {
        const std::string folder = "d" + std::to_string(i);
        write(share_path() / "Big" / folder / "inner" / "f.txt", folder);
    }
    write(share_path() / "loose.txt", "loose");
    const auto before = tree(share_path());
    core::TransferList list;
    const auto id = list.add_transfer("move");
    int listings = 0;
    std::optional<int> cancelled_at;
    m_remote->after_list = [&](const core::RemoteFolder&) {
        ++listings;
        if (listings == 20) {
            list.cancel_transfer(id);
            cancelled_at = listings;
        }
    };
    core::PasteResult result;
    (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
        result =
            core::run_paste(transfer, *m_remote, {share(), {{"loose.txt", false}, {"Big", true}}, {}, to(), {}, true});
        return result.outcome;
    });
    m_remote->after_list = {};
    ASSERT_TRUE(cancelled_at.has_value());
    EXPECT_LE(listings - *cancelled_at, 1) << "no folder was listed after the cancel but the one under way";
    EXPECT_TRUE(result.outcome.cancelled()) << result.outcome.text;
    EXPECT_EQ(list.job(id)->state, core::TransferState::Cancelled);
    EXPECT_EQ(tree(share_path()), before) << "the source is whole";
    EXPECT_TRUE(tree(to()).empty()) << "nothing arrived";
}

// A Cut of another computer's items brought them down when it was cut; its paste copies from those copies while
// the source still holds what they came from, and fetches again once anything there, or in the copies, changed.
// Either way the source loses only what the move recorded and copied whole.
TEST_F(MoveItems, ACutPastesFromItsFetchedCopiesWhileTheSourceIsUnchanged)
{
    const test::ScopedEnv cache("XDG_CACHE_HOME", (m_root / "cache").string());
    const std::vector<CopyItem> items{{"a.txt", false}, {"F", true}};
    struct Case {
        const char* name;
        /// Runs between the cut and the paste, given the folder of the cut's copies.
        std::function<void(const fs::path&)> meanwhile;
        bool fetched_again;
        std::map<std::string, std::string> at_destination;
    };
    const std::map<std::string, std::string> as_cut{{"a.txt", "aaa"}, {"F", "/"}, {"F/b.txt", "bb"}};
    const Case cases[] = {
        {"nothing changed since the cut", {}, false, as_cut},
        {"a file changed at the source since",
            [this](const fs::path&) {
                write(share_path() / "a.txt", "changed there");
            },
            true,
            {{"a.txt", "changed there"}, {"F", "/"}, {"F/b.txt", "bb"}}},
        {"a file rewritten at the source since, its size the same",
            [this](const fs::path&) {
                const auto then = fs::last_write_time(share_path() / "a.txt");
                write(share_path() / "a.txt", "AAA");
                fs::last_write_time(share_path() / "a.txt", then + std::chrono::seconds(5));
            },
            true,
            {{"a.txt", "AAA"}, {"F", "/"}, {"F/b.txt", "bb"}}},
        {"a file added to a cut folder since",
            [this](const fs::path&) {
                write(share_path() / "F" / "new.txt", "new");
            },
            true,
            {{"a.txt", "aaa"}, {"F", "/"}, {"F/b.txt", "bb"}, {"F/new.txt", "new"}}},
        {"a copy on this computer changed since",
            [](const fs::path& copies) {
                write(copies / "F" / "b.txt", "edited here");
            },
            true,
            as_cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(to());
        fs::create_directories(to());
        write(share_path() / "a.txt", "aaa");
        write(share_path() / "F" / "b.txt", "bb");
        // The Cut: what the source holds, then the copies.
        const auto recorded = core::record_move_sources({}, *m_remote, share(), items);
        ASSERT_TRUE(recorded.ok()) << recorded.error;
        const auto copies = core::local_paths_for_clipboard({}, *m_remote, share(), items);
        ASSERT_TRUE(copies.ok()) << copies.error;
        const fs::path folder = copies.value->front().parent_path();
        if (c.meanwhile)
            c.meanwhile(folder);
        const int fetched_at_cut = m_remote->fetches;

        core::TransferList list;
        const auto id = list.add_transfer("move");
        core::PasteResult result;
        core::PasteRequest request{share(), items, {}, to(), {}, true};
        request.fetched_cut = core::FetchedCut{folder, recorded.value->items};
        (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
            result = core::run_paste(transfer, *m_remote, request);
            return result.outcome;
        });
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(m_remote->fetches > fetched_at_cut, c.fetched_again);
        EXPECT_EQ(tree(to()), c.at_destination);
        EXPECT_TRUE(tree(share_path()).empty()) << "what was recorded and copied whole went from the source";
        fs::remove_all(share_path());
        fs::create_directories(share_path());
    }

    // Copies fetched before never let a folder move into itself, in any letter case.
    write(share_path() / "F" / "b.txt", "bb");
    write(share_path() / "F" / "Inside" / "c.txt", "c");
    const std::vector<CopyItem> folder{{"F", true}};
    const auto recorded = core::record_move_sources({}, *m_remote, share(), folder);
    const auto copies = core::local_paths_for_clipboard({}, *m_remote, share(), folder);
    ASSERT_TRUE(recorded.ok() && copies.ok());
    const auto before = tree(share_path());
    core::TransferList list;
    const auto id = list.add_transfer("move");
    core::PasteResult result;
    core::RemoteFolder inside = share();
    inside.folders = {"f", "INSIDE"};
    core::PasteRequest request{share(), folder, {}, inside, {}, true};
    request.fetched_cut = core::FetchedCut{copies.value->front().parent_path(), recorded.value->items};
    (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
        result = core::run_paste(transfer, *m_remote, request);
        return result.outcome;
    });
    EXPECT_EQ(result.outcome.text, "A folder cannot be moved into itself.");
    EXPECT_EQ(tree(share_path()), before);
}

// The check whether a move's destination is its source reached another way answers "the same folder" only when
// its probe shows in the source: leftovers of earlier moves and cuts never make two folders look like one, and a
// probe that cannot be made or a source that cannot be read is said as it is.
TEST_F(MoveItems, TheSameFolderCheckNamesWhatStoodInItsWay)
{
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const auto as_ended_run = [ended](std::string name) {
        const std::string own = "-" + std::to_string(::getpid()) + "-";
        return name.replace(name.find(own), own.size(), "-" + std::to_string(ended) + "-");
    };
    /// A source that can be listed for the move's record but not for the probe.
    class ProbeUnreadable : public test::LocalRemote
    {
    public:
        using LocalRemote::LocalRemote;
        core::Result<std::vector<core::FolderItem>> list_with_own_parts(const core::RemoteFolder& folder) override
        {
            if (folder.address == "10.0.0.5")
                return {std::nullopt, "That folder could not be read."};
            return LocalRemote::list_with_own_parts(folder);
        }
    };
    struct Case {
        const char* name;
        std::function<void()> before;
        bool destination_takes_files;
        bool probe_listing_fails;
        std::string text;
    };
    const Case cases[] = {
        {"probes and held copies earlier runs left in both folders",
            [&] {
                for (const fs::path& folder : {share_path(), m_root / "remote" / "10.0.0.7" / "Public"}) {
                    write(folder / ".zorvik-probe-0123456789abcdef", "");
                    write(folder / as_ended_run(core::same_folder_probe_name()), "");
                    write(folder / as_ended_run(core::upload_part_name()) / "0", "held");
                }
            },
            true,
            false,
            "Moved 1 item."},
        {"a destination that takes no new file",
            {},
            false,
            false,
            "That computer does not let you change this folder."},
        {"a source the probe cannot read", {}, true, true, "That folder could not be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_root / "remote");
        write(share_path() / "song.mp3", "new song");
        const fs::path destination = m_root / "remote" / "10.0.0.7" / "Public";
        write(destination / "song.mp3", "old song");
        if (c.before)
            c.before();
        std::unique_ptr<test::LocalRemote> remote = c.probe_listing_fails
            ? std::make_unique<ProbeUnreadable>(m_root / "remote")
            : std::make_unique<test::LocalRemote>(m_root / "remote");
        remote->fail_puts = !c.destination_takes_files;
        core::TransferList list;
        const auto id = list.add_transfer("move");
        core::PasteResult result;
        (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
            result = core::run_paste(transfer,
                *remote,
                {share(), {{"song.mp3", false}}, {}, share("10.0.0.7"), {{"song.mp3", ClashAnswer::Replace}}, true});
            return result.outcome;
        });
        EXPECT_EQ(result.outcome.text, c.text);
        const bool moved = c.text == "Moved 1 item.";
        EXPECT_EQ(fs::exists(share_path() / "song.mp3"), !moved);
        EXPECT_EQ(read(destination / "song.mp3"), moved ? "new song" : "old song");
        // No probe of this run is left in the destination.
        for (const auto& entry : fs::directory_iterator(destination)) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(core::own_upload_part_process(name) == ::getpid() && entry.is_regular_file()
                && fs::file_size(entry.path()) == 0)
                << name;
        }
    }
}

// The probe carries one of the program's own names, which the listings a user sees leave out; the check still finds
// it, through a share reached the way Windows reaches one, whichever side the share is on.
TEST_F(MoveItems, TheProbeIsFoundThoughListingsHideIt)
{
    core::FileSystemShareOps ops([root = m_root / "remote"](const std::string& address, const std::string& share) {
        return root / address / share;
    });
    struct Case {
        const char* name;
        core::CopyPlace source;
        core::CopyPlace destination;
        bool one_folder;
    };
    const Case cases[] = {
        {"a share into the folder of this computer it serves", share(), share_path(), true},
        {"the folder of this computer into the share that serves it", share_path(), share(), true},
        {"two different folders", share(), to(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto one = core::places_are_one_folder(ops, c.source, c.destination);
        ASSERT_TRUE(one.ok()) << one.error;
        EXPECT_EQ(*one.value, c.one_folder);
        EXPECT_TRUE(tree(share_path()).empty()) << "the probe is gone";
    }
}

} // namespace

// A move down reads its source folder once before it copies: the record it makes gives the copy the sizes that put
// the picked files in batches and count their bytes, and the times that what came is checked against.
TEST_F(MoveItems, AMoveDownListsItsSourceOnceAndStillCopiesInBatches)
{
    class ListingsSeen : public test::LocalRemote
    {
    public:
        using LocalRemote::LocalRemote;
        core::Result<std::vector<core::FolderItem>> list(const core::RemoteFolder& folder) override
        {
            if (folder.folders.empty())
                ++source_listings;
            return LocalRemote::list(folder);
        }
        std::vector<core::Result<core::Done>> fetch_files(const core::RemoteFolder& folder,
            const std::vector<core::FileToFetch>& files,
            const core::BatchProgress& progress) override
        {
            batched += files.size();
            return LocalRemote::fetch_files(folder, files, progress);
        }
        int source_listings = 0;
        std::size_t batched = 0;
    };
    std::vector<CopyItem> picked;
    std::map<std::string, std::string> expected;
    std::uint64_t total = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "note " + std::to_string(i) + ".txt";
        const std::string text(50 + i, static_cast<char>('a' + i % 26));
        write(share_path() / name, text);
        picked.push_back({name, false});
        expected[name] = text;
        total += text.size();
    }
    ListingsSeen remote(m_root / "remote");
    core::TransferList list;
    const auto id = list.add_transfer("move");
    std::optional<core::TransferJob> before_end;
    core::PasteResult result;
    (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
        result = core::run_paste(transfer, remote, {share(), picked, {}, to(), {}, true});
        before_end = list.job(id);
        return result.outcome;
    });
    EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
    EXPECT_EQ(tree(to()), expected);
    EXPECT_TRUE(tree(share_path()).empty()) << "every moved file went from the source";
    EXPECT_EQ(remote.batched, picked.size()) << "every picked file came down in a batch";
    ASSERT_TRUE(before_end.has_value());
    EXPECT_EQ(before_end->total_bytes, total);
    EXPECT_EQ(before_end->bytes_now(), total) << "every byte counts once";
    // One listing for the record, one for the copy's check of what came down, one after the copy for the finish's
    // check of what is still there.
    EXPECT_EQ(remote.source_listings, 3) << "the copy did not list the source before it came";
}
