#include "core/sharing/other_computers/file_system_share_ops.h"
#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/file_copy.h"
#include "core/sharing/transfers/share_copy.h"
#include "support/scoped_env.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace file_modes_test
{

namespace fs = std::filesystem;

/// The process's umask for as long as the object lives.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~ScopedUmask()
    {
        ::umask(m_old);
    }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

mode_t mode_of(const fs::path& path)
{
    struct stat info {
    };
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

void write_with_mode(const fs::path& path, mode_t mode)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << path.filename().string();
    ::chmod(path.c_str(), mode);
}

class PastedFileModes : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zorvik-modes-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "to");
    }
    void TearDown() override
    {
        // Folders nobody may write to are opened again, so what they hold can go.
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(m_root, error); !error && it != fs::end(it);
             it.increment(error))
            if (it->is_directory(error) && !it->is_symlink(error))
                ::chmod(it->path().c_str(), 0700);
        fs::remove_all(m_root, error);
    }

    /// Another computer's share reached through the file system, at root / address / share.
    [[nodiscard]] core::FileSystemShareOps share_ops() const
    {
        return core::FileSystemShareOps(
            [root = m_root](const std::string& address, const std::string& share) {
                return root / address / share;
            },
            core::JobControl{});
    }

    fs::path m_root;
};

// Files pasted onto this computer take the modes copy tools give them: a file from another computer 0666 less the
// umask, a folder 0777 less the umask, and a copy of a file or folder of this computer its source's mode less the
// umask, also a folder its owner may not write to. None
// is kept to its owner alone only because it travelled under a temporary name.
TEST_F(PastedFileModes, PastedFilesTakeTheModesCopyToolsGive)
{
    const ScopedUmask mask(022);
    const test::ScopedEnv cache("XDG_CACHE_HOME", (m_root / "cache").string());
    const fs::path share = m_root / "10.0.0.5" / "Public";
    write_with_mode(share / "song.mp3", 0600);
    write_with_mode(share / "album" / "track.mp3", 0600);
    write_with_mode(m_root / "here" / "open.txt", 0666);
    write_with_mode(m_root / "here" / "private.txt", 0600);
    write_with_mode(m_root / "here" / "script.sh", 0755);
    write_with_mode(m_root / "here" / "private" / "notes.txt", 0644);
    write_with_mode(m_root / "here" / "private" / "team" / "plan.txt", 0640);
    ::chmod((m_root / "here" / "private" / "team").c_str(), 0750);
    ::chmod((m_root / "here" / "private").c_str(), 0700);
    write_with_mode(m_root / "here" / "sealed" / "kept.txt", 0444);
    ::chmod((m_root / "here" / "sealed").c_str(), 0555);
    const core::RemoteFolder public_share{"10.0.0.5", "Public", {}, std::nullopt};
    auto ops = share_ops();

    struct Case {
        const char* name;
        std::function<core::Result<core::CopiedItems>(const fs::path& into)> paste;
        std::vector<std::pair<std::string, mode_t>> modes;
    };
    const Case cases[] = {
        {"files and a folder fetched from another computer",
            [&](const fs::path& into) {
                return core::copy_items({}, ops, public_share, {{"song.mp3", false}, {"album", true}}, into, {});
            },
            {{"song.mp3", 0644}, {"album", 0755}, {"album/track.mp3", 0644}}},
        {"a Copy from another computer, pasted from its fetched copies",
            [&](const fs::path& into) -> core::Result<core::CopiedItems> {
                const auto copies =
                    core::local_paths_for_clipboard({}, ops, public_share, {{"song.mp3", false}, {"album", true}});
                if (!copies.ok())
                    return core::failed_like<core::CopiedItems>(copies);
                return core::paste_clipboard_files({}, ops, *copies.value, into, {});
            },
            {{"song.mp3", 0644}, {"album", 0755}, {"album/track.mp3", 0644}}},
        {"files copied on this computer",
            [&](const fs::path& into) {
                return core::copy_items({},
                    ops,
                    m_root / "here",
                    {{"open.txt", false}, {"private.txt", false}, {"script.sh", false}},
                    into,
                    {});
            },
            {{"open.txt", 0644}, {"private.txt", 0600}, {"script.sh", 0755}}},
        {"folders copied on this computer, one kept to its owner and one nobody may write to",
            [&](const fs::path& into) {
                return core::copy_items({}, ops, m_root / "here", {{"private", true}, {"sealed", true}}, into, {});
            },
            {{"private", 0700},
                {"private/notes.txt", 0644},
                {"private/team", 0750},
                {"private/team/plan.txt", 0640},
                {"sealed", 0555},
                {"sealed/kept.txt", 0444}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path into = m_root / "to" / c.name;
        fs::create_directories(into);
        const auto pasted = c.paste(into);
        ASSERT_TRUE(pasted.ok()) << pasted.error;
        EXPECT_TRUE(pasted.value->refused.empty());
        for (const auto& [name, mode] : c.modes) {
            SCOPED_TRACE(name);
            EXPECT_EQ(mode_of(into / name), mode);
        }
    }
    // The program's own folders stay closed to others: they are not the user's files.
    EXPECT_EQ(mode_of(m_root / "cache" / "zorvik-network-manager" / "clipboard"), 0700U);
}

} // namespace file_modes_test
