#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/file_copy.h"
#include "core/sharing/transfers/local_entries.h"
#include "core/sharing/transfers/transfer_process.h"
#include "core/system/disk_sync.h"
#include "support/deadline_worker.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace local_entries_test
{

namespace fs = std::filesystem;

void put_text(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string text_of(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LocalEntries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zorvik-local-entries-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    fs::path m_root;
};

// One look at an item tells its kind, never following a link, and a file's size; a folder's bytes are its files'
// below it, links left out.
TEST_F(LocalEntries, OneLookTellsEachKindAndAFilesSize)
{
    put_text(m_root / "a.txt", "12345");
    put_text(m_root / "Docs" / "b.txt", "123");
    put_text(m_root / "Docs" / "sub" / "c.txt", "1234567");
    fs::create_symlink(m_root / "a.txt", m_root / "Docs" / "link");
    fs::create_symlink(m_root / "a.txt", m_root / "link");
    ASSERT_EQ(::mkfifo((m_root / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* item;
        fs::file_type type;
        std::uint64_t size;
        std::uint64_t tree;
    };
    const Case cases[] = {
        {"a file", "a.txt", fs::file_type::regular, 5, 5},
        {"a folder", "Docs", fs::file_type::directory, 0, 10},
        {"a link, not where it points", "link", fs::file_type::symlink, 0, 0},
        {"a pipe", "fifo", fs::file_type::unknown, 0, 0},
        {"nothing there", "gone", fs::file_type::not_found, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::LocalEntry entry = core::look_at_local_entry(m_root / c.item);
        EXPECT_FALSE(entry.error);
        EXPECT_EQ(entry.type, c.type);
        EXPECT_EQ(entry.size, c.size);
        EXPECT_EQ(core::tree_size(m_root / c.item), c.tree);
    }
    const core::LocalEntries looked{{"a.txt", {fs::file_type::regular, 99, {}}}};
    EXPECT_EQ(core::local_entry_of(looked, m_root, "a.txt").size, 99U) << "what the look before told";
    EXPECT_EQ(core::local_entry_of(looked, m_root, "Docs").type, fs::file_type::directory) << "looked at now";
}

// A copy that a look before told was of a file opens it at once and goes by what the open file is: a pipe put there
// since is refused without a wait, a link is passed over and never followed, a folder is copied as one, and what went
// is no longer there.
TEST_F(LocalEntries, ACopyGoesByWhatTheOpenFileIs)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::optional<core::LocalRead> refused;
        std::string copied; // "file" or "folder/a.txt" as it arrives, "" for nothing
    };
    const Case cases[] = {
        {"the file itself",
            [](const fs::path& item) {
                put_text(item, "whole");
            },
            std::nullopt,
            "whole"},
        {"a pipe put there since",
            [](const fs::path& item) {
                ASSERT_EQ(::mkfifo(item.c_str(), 0600), 0);
            },
            core::LocalRead::Refused,
            ""},
        {"a link put there since",
            [this](const fs::path& item) {
                put_text(m_root / "elsewhere.txt", "not mine to copy");
                fs::create_symlink(m_root / "elsewhere.txt", item);
            },
            std::nullopt,
            ""},
        {"a folder put there since",
            [](const fs::path& item) {
                put_text(item / "a.txt", "inside");
            },
            std::nullopt,
            "inside"},
        {"gone since", [](const fs::path&) {}, core::LocalRead::Gone, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path item = m_root / "item";
        const fs::path target = m_root / "copies" / "item";
        fs::remove_all(item);
        fs::remove_all(m_root / "copies");
        fs::create_directories(m_root / "copies");
        c.make(item);
        core::CopyStep step = core::step_done();
        test::DeadlineWorker copy(
            [&] {
                step = core::copy_local_entry({}, item, fs::file_type::regular, target, "item");
            },
            [&item] {
                // A copy that waits on the pipe for a writer: one that comes and goes lets it end.
                const int writer = ::open(item.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            });
        ASSERT_TRUE(copy.join_within(std::chrono::seconds(20))) << "the copy waited";
        if (c.refused) {
            EXPECT_EQ(step.error, core::local_source_refused("item", *c.refused).error);
        } else {
            EXPECT_TRUE(step.ok()) << step.error;
        }
        std::error_code error;
        if (c.copied.empty()) {
            EXPECT_TRUE(fs::is_empty(m_root / "copies", error)) << "nothing arrived";
        } else {
            const fs::path arrived = fs::is_directory(target, error) ? target / "a.txt" : target;
            EXPECT_EQ(text_of(arrived), c.copied);
        }
    }
}

// A copied file takes its name only whole, with its source's mode less the umask, and leaves no other name behind;
// a file it replaces is on the disk first (one sync of that file): the same where the file system makes no unnamed
// files and the copy goes by a temporary name.
TEST_F(LocalEntries, ACopiedFileArrivesWholeUnderItsNameAlone)
{
    struct Case {
        const char* name;
        bool unnamed_refused;
        bool replaces;
    };
    const Case cases[] = {
        {"a new file", false, false},
        {"a file that replaces another", false, true},
        {"a new file where no unnamed files are made", true, false},
        {"a replacing file where no unnamed files are made", true, true},
    };
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path from = m_root / "from" / "a.txt";
        const fs::path to = m_root / "to";
        fs::remove_all(to);
        fs::create_directories(to);
        put_text(from, "new contents");
        fs::permissions(from, fs::perms(0640));
        if (c.replaces)
            put_text(to / "a.txt", "old contents");
        std::optional<core::UnnamedCopyFilesRefused> refused;
        if (c.unnamed_refused)
            refused.emplace();
        std::mutex lock;
        std::vector<fs::path> synced;
        {
            const core::DiskSyncWatch watch([&](core::DiskSyncKind, const fs::path& path) {
                const std::lock_guard hold(lock);
                synced.push_back(path);
            });
            const core::CopyStep step = core::copy_path_recursive({}, from, to / "a.txt", "a.txt");
            ASSERT_TRUE(step.ok()) << step.error;
        }
        EXPECT_EQ(text_of(to / "a.txt"), "new contents");
        EXPECT_EQ(fs::status(to / "a.txt").permissions(), fs::perms(0640 & ~mask));
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(to))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, std::set<std::string>{"a.txt"});
        EXPECT_EQ(synced, c.replaces ? std::vector<fs::path>{to / "a.txt"} : std::vector<fs::path>{});
    }
}

} // namespace local_entries_test
