#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/file_copy.h"
#include "core/sharing/transfers/move_record.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/system/disk_sync.h"
#include "local_remote_case.h"
#include "support/scoped_env.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace disk_syncs_test
{

namespace fs = std::filesystem;
using core::ClashAnswer;
using core::DiskSyncKind;

std::string contents_of(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// One sync the program asked of the disk, with what stood on each side at that moment.
struct SyncAsked {
    DiskSyncKind kind;
    fs::path path;
    std::size_t sources_there = 0;
    std::size_t copies_there = 0;
};

class DiskSyncs : public test::LocalRemoteCase
{
protected:
    DiskSyncs()
        : LocalRemoteCase("zorvik-disk-syncs-")
    {
    }
};

/// The three picked items of every case: two files and a folder with a file.
const std::vector<core::CopyItem> picked_items{{"a.txt", false}, {"b.txt", false}, {"sub", true}};
const std::vector<std::string> picked_files{"a.txt", "b.txt", "sub/c.txt"};

std::size_t files_there(const fs::path& folder)
{
    return static_cast<std::size_t>(
        std::count_if(picked_files.begin(), picked_files.end(), [&](const std::string& name) {
            std::error_code error;
            return fs::exists(folder / name, error);
        }));
}

// A copy of new files waits for no disk; a file that replaces another is on the disk before it takes the name, one
// sync for that file; a move's copies on this computer are on the disk before the first source goes, each copy and
// each folder they went into, after every item arrived (and nothing else of their file system); a move onto another
// computer syncs nothing here.
TEST_F(DiskSyncs, ACopyWaitsForTheDiskOnlyWhereItReplacesOrAMoveDeletes)
{
    struct Case {
        const char* name;
        bool from_share;
        bool to_share;
        bool cut;
        /// Files at the destination before the paste, and their contents.
        std::vector<std::pair<std::string, std::string>> already;
        core::ClashAnswers answers;
        /// The names, below the destination, of the files synced before they replace another.
        std::vector<std::string> files_synced;
        /// The move's copies here and their folders reach the disk before its sources go.
        bool copies_synced;
    };
    const Case cases[] = {
        {"a copy of new files", false, false, false, {}, {}, {}, false},
        {"a copy that replaces a file",
            false,
            false,
            false,
            {{"a.txt", "old a"}},
            {{"a.txt", ClashAnswer::Replace}},
            {"a.txt"},
            false},
        {"a copy merged into a folder, replacing one file in it",
            false,
            false,
            false,
            {{"sub/c.txt", "old c"}, {"sub/d.txt", "d"}},
            {{"sub", ClashAnswer::Replace}},
            {"sub/c.txt"},
            false},
        {"a copy that keeps both",
            false,
            false,
            false,
            {{"a.txt", "old a"}},
            {{"a.txt", ClashAnswer::KeepBoth}},
            {},
            false},
        {"a copy of new files from another computer", true, false, false, {}, {}, {}, false},
        {"a copy from another computer that replaces a file",
            true,
            false,
            false,
            {{"b.txt", "old b"}},
            {{"b.txt", ClashAnswer::Replace}},
            {"b.txt"},
            false},
        {"a move of new files", false, false, true, {}, {}, {}, true},
        {"a move that replaces a file",
            false,
            false,
            true,
            {{"a.txt", "old a"}},
            {{"a.txt", ClashAnswer::Replace}},
            {"a.txt"},
            true},
        {"a move from another computer", true, false, true, {}, {}, {}, true},
        {"a move onto another computer", false, true, true, {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_root);
        const fs::path source_folder = c.from_share ? share_path() / "from" : here() / "from";
        const fs::path destination_folder = c.to_share ? share_path() / "to" : here() / "to";
        write_file(source_folder / "a.txt", "new a");
        write_file(source_folder / "b.txt", "new b");
        write_file(source_folder / "sub" / "c.txt", "new c");
        fs::create_directories(destination_folder);
        for (const auto& [name, text] : c.already)
            write_file(destination_folder / name, text);
        const auto place = [](bool on_share, const fs::path& folder) -> core::CopyPlace {
            if (!on_share)
                return folder;
            core::RemoteFolder remote = share();
            remote.folders.push_back(folder.filename().string());
            return remote;
        };
        std::mutex lock;
        std::vector<SyncAsked> asked;
        std::vector<SyncAsked> seen;
        {
            const core::DiskSyncWatch watch([&](DiskSyncKind kind, const fs::path& path) {
                const std::lock_guard hold(lock);
                asked.push_back({kind, path, files_there(source_folder), files_there(destination_folder)});
            });
            core::PasteRequest request;
            request.source = place(c.from_share, source_folder);
            request.items = picked_items;
            request.destination = place(c.to_share, destination_folder);
            request.answers = c.answers;
            request.cut = c.cut;
            const core::PasteResult result = core::run_paste({}, *m_remote, request);
            ASSERT_TRUE(result.outcome.succeeded) << result.outcome.text;
        }
        std::vector<std::string> files_synced;
        std::vector<std::string> copies_synced;
        std::vector<std::string> folders_synced;
        for (const SyncAsked& sync : asked) {
            const std::string name = fs::relative(sync.path, destination_folder).generic_string();
            if (sync.kind == DiskSyncKind::File) {
                files_synced.push_back(name);
                continue;
            }
            EXPECT_EQ(sync.copies_there, picked_files.size()) << "the sync comes after every item arrived";
            EXPECT_EQ(sync.sources_there, picked_files.size()) << "the sync comes before the first source goes";
            (sync.kind == DiskSyncKind::Placed ? copies_synced : folders_synced).push_back(name);
        }
        std::sort(copies_synced.begin(), copies_synced.end());
        std::sort(folders_synced.begin(), folders_synced.end());
        EXPECT_EQ(files_synced, c.files_synced);
        EXPECT_EQ(copies_synced, c.copies_synced ? picked_files : std::vector<std::string>{});
        EXPECT_EQ(folders_synced,
            (c.copies_synced ? std::vector<std::string>{".", "sub"} : std::vector<std::string>{}));
        // And the paste did what it says.
        EXPECT_EQ(files_there(source_folder), c.cut ? 0U : picked_files.size());
        EXPECT_EQ(contents_of(destination_folder / "a.txt"),
            c.answers.contains("a.txt") && c.answers.at("a.txt") == ClashAnswer::KeepBoth ? "old a" : "new a");
        EXPECT_EQ(contents_of(destination_folder / "b.txt"), "new b");
        EXPECT_EQ(contents_of(destination_folder / "sub" / "c.txt"), "new c");
    }
}

/// The inode of each picked file at or below `folder`, by its name there; none for a file not there.
std::map<std::string, ino_t> inodes_of(const fs::path& folder)
{
    std::map<std::string, ino_t> inodes;
    for (const std::string& name : picked_files) {
        struct stat info {
        };
        if (::lstat((folder / name).c_str(), &info) == 0)
            inodes[name] = info.st_ino;
    }
    return inodes;
}

// A Cut's copies came down when it was cut; its paste takes them: where they lie on the destination's file system
// each goes into place by a rename, whether its name is new, replaces a file (once on the disk) or merges into a
// folder, so the copy's bytes are written once; on another file system they are copied and stay. Either way each
// placed copy and each folder that took names reach the disk before the first source on the other computer goes.
TEST_F(DiskSyncs, ACutsFetchedCopiesGoIntoPlaceByRenamesAndReachTheDiskBeforeTheirSourcesGo)
{
    // A memory disk beside this one, when there is one, stands for copies on another file system.
    struct stat here_info {
    };
    struct stat shm_info {
    };
    fs::create_directories(m_root);
    const bool other_file_system = ::stat(m_root.c_str(), &here_info) == 0 && ::stat("/dev/shm", &shm_info) == 0
        && here_info.st_dev != shm_info.st_dev && ::access("/dev/shm", W_OK) == 0;
    const fs::path shm_cache = fs::path("/dev/shm") / ("zorvik-disk-syncs-cache-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        bool cache_elsewhere;
        std::vector<std::pair<std::string, std::string>> already;
        core::ClashAnswers answers;
        std::vector<std::string> files_synced;
        std::map<std::string, std::string> at_destination;
    };
    const std::map<std::string, std::string> moved{{"a.txt", "new a"}, {"b.txt", "new b"}, {"sub/c.txt", "new c"}};
    const Case cases[] = {
        {"new names", false, {}, {}, {}, moved},
        {"replacing a file and merging into a folder",
            false,
            {{"a.txt", "old a"}, {"sub/c.txt", "old c"}, {"sub/d.txt", "d"}},
            {{"a.txt", ClashAnswer::Replace}, {"sub", ClashAnswer::Replace}},
            {"a.txt", "sub/c.txt"},
            {{"a.txt", "new a"}, {"b.txt", "new b"}, {"sub/c.txt", "new c"}, {"sub/d.txt", "d"}}},
        {"the copies on another file system", true, {}, {}, {}, moved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cache_elsewhere && !other_file_system)
            continue;
        fs::remove_all(m_root);
        fs::remove_all(shm_cache);
        const test::ScopedEnv cache("XDG_CACHE_HOME", (c.cache_elsewhere ? shm_cache : m_root / "cache").string());
        write_file(share_path() / "a.txt", "new a");
        write_file(share_path() / "b.txt", "new b");
        write_file(share_path() / "sub" / "c.txt", "new c");
        const fs::path destination = here() / "to";
        fs::create_directories(destination);
        for (const auto& [name, text] : c.already)
            write_file(destination / name, text);
        // The Cut: what the source holds, then the copies.
        const auto recorded = core::record_move_sources({}, *m_remote, share(), picked_items);
        ASSERT_TRUE(recorded.ok()) << recorded.error;
        const auto copies = core::local_paths_for_clipboard({}, *m_remote, share(), picked_items);
        ASSERT_TRUE(copies.ok()) << copies.error;
        const fs::path fetched = copies.value->front().parent_path();
        const std::map<std::string, ino_t> fetched_inodes = inodes_of(fetched);
        ASSERT_EQ(fetched_inodes.size(), picked_files.size());
        const int fetches_at_cut = m_remote->fetches;

        std::mutex lock;
        std::vector<SyncAsked> asked;
        // The syncs done when the other computer was first asked to delete.
        std::optional<std::vector<SyncAsked>> at_first_delete;
        m_remote->on_remove = [&](const std::string&) {
            const std::lock_guard hold(lock);
            if (!at_first_delete)
                at_first_delete = asked;
        };
        core::PasteResult result;
        {
            const core::DiskSyncWatch watch([&](DiskSyncKind kind, const fs::path& path) {
                const std::lock_guard hold(lock);
                asked.push_back({kind, path, files_there(share_path()), files_there(destination)});
            });
            core::PasteRequest request{share(), picked_items, {}, destination, c.answers, true};
            request.fetched_cut = core::FetchedCut{fetched, recorded.value->items};
            result = core::run_paste({}, *m_remote, request);
        }
        m_remote->on_remove = {};
        ASSERT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(m_remote->fetches, fetches_at_cut) << "the paste took the copies that came with the Cut";
        std::map<std::string, std::string> there;
        for (const auto& entry : fs::recursive_directory_iterator(destination)) {
            if (entry.is_regular_file())
                there[fs::relative(entry.path(), destination).generic_string()] = contents_of(entry.path());
        }
        EXPECT_EQ(there, c.at_destination);
        EXPECT_EQ(files_there(share_path()), 0U) << "the sources went";
        if (c.cache_elsewhere) {
            EXPECT_EQ(inodes_of(fetched), fetched_inodes) << "copied; the copies stay where they came";
        } else {
            EXPECT_EQ(inodes_of(destination), fetched_inodes) << "each copy took its place by a rename";
            EXPECT_TRUE(inodes_of(fetched).empty()) << "the move took the copies";
        }
        ASSERT_TRUE(at_first_delete.has_value()) << "the other computer was asked to delete";
        std::vector<std::string> files_synced;
        std::vector<std::string> copies_synced;
        std::vector<std::string> folders_synced;
        for (const SyncAsked& sync : *at_first_delete) {
            const std::string name = fs::relative(sync.path, destination).generic_string();
            (sync.kind == DiskSyncKind::File            ? files_synced
                    : sync.kind == DiskSyncKind::Placed ? copies_synced
                                                        : folders_synced)
                .push_back(name);
        }
        std::sort(copies_synced.begin(), copies_synced.end());
        std::sort(folders_synced.begin(), folders_synced.end());
        EXPECT_EQ(files_synced, c.files_synced);
        EXPECT_EQ(copies_synced, picked_files) << "every placed copy was on the disk before the first delete";
        EXPECT_EQ(folders_synced, (std::vector<std::string>{".", "sub"}))
            << "and so were the names of the folders they took";
        EXPECT_EQ(asked.size(), at_first_delete->size()) << "nothing was synced after the deletes began";
    }
    fs::remove_all(shm_cache);
}

// A move's large files from another computer start their way to the disk as each one comes, a direct move's and a
// Cut's alike, so the wait before the deletes finds them mostly written: that start stands in for no sync. Every
// placed copy, large and small, and every folder that took names is still on the disk before the first source goes,
// and nothing is synced once the deletes began.
TEST_F(DiskSyncs, AMovesLargeFilesStartedEarlyAreStillOnTheDiskBeforeTheirSourcesGo)
{
    struct Case {
        const char* name;
        bool through_cut;
    };
    const Case cases[] = {
        {"a move pasted at once", false},
        {"a Cut pasted later", true},
    };
    // Large enough to come by itself, as a large file of a move does, rather than in a batch of small ones.
    const std::string large(512 * 1024, 'L');
    const std::vector<core::CopyItem> items{{"big.bin", false}, {"small.txt", false}, {"sub", true}};
    const std::map<std::string, std::string> moved{{"big.bin", large},
        {"small.txt", "small"},
        {"sub/inner.bin", large},
        {"sub/c.txt", "new c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_root);
        const test::ScopedEnv cache("XDG_CACHE_HOME", (m_root / "cache").string());
        for (const auto& [name, text] : moved)
            write_file(share_path() / name, text);
        const fs::path destination = here() / "to";
        fs::create_directories(destination);
        const auto sources_there = [&] {
            return static_cast<std::size_t>(std::count_if(moved.begin(), moved.end(), [&](const auto& entry) {
                std::error_code error;
                return fs::exists(share_path() / entry.first, error);
            }));
        };
        core::PasteRequest request{share(), items, {}, destination, {}, true};
        if (c.through_cut) {
            const auto recorded = core::record_move_sources({}, *m_remote, share(), items);
            ASSERT_TRUE(recorded.ok()) << recorded.error;
            const core::TransferContext cutting = core::TransferContext().writing_early();
            const auto copies = core::local_paths_for_clipboard(cutting, *m_remote, share(), items);
            ASSERT_TRUE(copies.ok()) << copies.error;
            request.fetched_cut = core::FetchedCut{copies.value->front().parent_path(), recorded.value->items};
        }
        std::mutex lock;
        std::vector<SyncAsked> asked;
        std::optional<std::vector<SyncAsked>> at_first_delete;
        m_remote->on_remove = [&](const std::string&) {
            const std::lock_guard hold(lock);
            if (!at_first_delete)
                at_first_delete = asked;
        };
        core::PasteResult result;
        {
            const core::DiskSyncWatch watch([&](DiskSyncKind kind, const fs::path& path) {
                const std::lock_guard hold(lock);
                asked.push_back({kind, path, sources_there(), 0});
            });
            result = core::run_paste({}, *m_remote, request);
        }
        m_remote->on_remove = {};
        ASSERT_TRUE(result.outcome.succeeded) << result.outcome.text;
        std::map<std::string, std::string> there;
        for (const auto& entry : fs::recursive_directory_iterator(destination)) {
            if (entry.is_regular_file())
                there[fs::relative(entry.path(), destination).generic_string()] = contents_of(entry.path());
        }
        EXPECT_EQ(there, moved);
        EXPECT_EQ(sources_there(), 0U) << "the sources went";
        ASSERT_TRUE(at_first_delete.has_value()) << "the other computer was asked to delete";
        std::vector<std::string> copies_synced;
        std::vector<std::string> folders_synced;
        for (const SyncAsked& sync : *at_first_delete) {
            EXPECT_EQ(sync.sources_there, moved.size()) << "no source went before this sync";
            const std::string name = fs::relative(sync.path, destination).generic_string();
            if (sync.kind == DiskSyncKind::Placed)
                copies_synced.push_back(name);
            else if (sync.kind == DiskSyncKind::Folder)
                folders_synced.push_back(name);
        }
        std::sort(copies_synced.begin(), copies_synced.end());
        std::sort(folders_synced.begin(), folders_synced.end());
        EXPECT_EQ(copies_synced, (std::vector<std::string>{"big.bin", "small.txt", "sub/c.txt", "sub/inner.bin"}))
            << "every placed copy was on the disk before the first delete";
        EXPECT_EQ(folders_synced, (std::vector<std::string>{".", "sub"}))
            << "and so were the names of the folders they took";
        EXPECT_EQ(asked.size(), at_first_delete->size()) << "nothing was synced after the deletes began";
    }
}

// The bytes of a file arrive whole, counted once, however the system lets them be copied: in chunks, from a file
// whose size the system does not tell (those of /proc read as empty until read), or from another kind of file
// system.
TEST_F(DiskSyncs, EveryByteOfAFileArrivesAndCountsOnce)
{
    struct Case {
        const char* name;
        fs::path source;
        std::size_t size;
    };
    const fs::path shared_memory = "/dev/shm";
    const fs::path scratch = fs::temp_directory_path() / ("zorvik-disk-syncs-bytes-" + std::to_string(::getpid()));
    const fs::path memory_file = shared_memory / ("zorvik-disk-syncs-" + std::to_string(::getpid()) + ".bin");
    const Case cases[] = {
        {"an empty file", scratch / "empty.bin", 0},
        {"a file smaller than a chunk", scratch / "small.bin", 4096},
        {"a file of one chunk", scratch / "chunk.bin", core::copy_chunk_bytes},
        {"a file a byte over a chunk", scratch / "over.bin", core::copy_chunk_bytes + 1},
        {"a file of several chunks", scratch / "several.bin", 3 * core::copy_chunk_bytes + 12345},
        {"a file whose size the system does not tell", "/proc/version", 0},
        {"a file on another kind of file system", memory_file, 2 * core::copy_chunk_bytes + 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(scratch);
        fs::create_directories(scratch / "to");
        std::string bytes;
        if (c.source.parent_path() == "/proc") {
            bytes = contents_of(c.source);
            ASSERT_FALSE(bytes.empty());
            ASSERT_EQ(fs::file_size(c.source), 0U) << "the system tells this file's size as nothing";
        } else {
            if (c.source.parent_path() == shared_memory && !fs::is_directory(shared_memory))
                continue;
            bytes.resize(c.size);
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
            write_file(c.source, bytes);
        }
        core::TransferList list;
        const auto id = list.add_transfer("copy");
        core::CopyStep step = core::step_done();
        std::uint64_t counted = 0;
        (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
            step = core::copy_path_recursive(transfer, c.source, scratch / "to" / "copy.bin", "copy.bin");
            counted = list.job(id)->bytes_now();
            return core::TransferOutcome{step.ok(), step.error, step.failure};
        });
        EXPECT_TRUE(step.ok()) << step.error;
        EXPECT_EQ(contents_of(scratch / "to" / "copy.bin"), bytes);
        EXPECT_EQ(counted, bytes.size());
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "to"), fs::directory_iterator()), 1)
            << "no part stays beside the copy";
        std::error_code ignored;
        fs::remove(memory_file, ignored);
    }
    fs::remove_all(scratch);
}

} // namespace disk_syncs_test
