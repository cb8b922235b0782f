#include "core/store/config_save.h"

#include "core/store/atomic_file.h"
#include "core/store/config_merge.h"
#include "core/text/peer_text.h"

#include <cstdint>
#include <variant>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

// Rounds of re-reading before a save writes anyway; a file rewritten this often by someone else is not waited for.
constexpr int max_save_rounds = 8;

#if defined(_WIN32)
// Enough of a file's identity to see that it was replaced or rewritten since it was read: the volume and file
// number name the file as the device and inode do on Linux.
struct FileMark {
    bool exists = false;
    std::uint32_t volume = 0;
    std::uint64_t file_number = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;

    bool operator==(const FileMark&) const = default;
};

FileMark mark_of(const std::filesystem::path& path)
{
    // Opened for its attributes only, sharing everything, so that no writer or remover is held up by the look.
    const HANDLE file = CreateFileW(path.c_str(),
        FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr,
        OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS,
        nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO times{};
    const bool read = GetFileInformationByHandle(file, &info)
        && GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times);
    CloseHandle(file);
    if (!read)
        return {};
    return {true,
        info.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
        times.LastWriteTime.QuadPart,
        times.ChangeTime.QuadPart};
}

// An exclusive lock for one save, held on a lock file in the file's folder: the file itself cannot carry it (every
// save replaces it by a new file) and Windows locks no folders. The lock file stays, so that every saver locks the
// same file. Without it (no such folder, no right) the save goes on unlocked.
class FolderLock
{
public:
    explicit FolderLock(const std::filesystem::path& folder)
    {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        const auto lock_path = (folder.empty() ? std::filesystem::path(L".") : folder) / L"save.lock";
        m_file = CreateFileW(lock_path.c_str(),
            GENERIC_READ | GENERIC_WRITE,
            FILE_SHARE_READ | FILE_SHARE_WRITE,
            nullptr,
            OPEN_ALWAYS,
            FILE_ATTRIBUTE_HIDDEN,
            nullptr);
        if (m_file == INVALID_HANDLE_VALUE)
            return;
        OVERLAPPED whole{};
        m_locked = LockFileEx(m_file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
    }
    ~FolderLock()
    {
        if (m_file == INVALID_HANDLE_VALUE)
            return;
        if (m_locked) {
            OVERLAPPED whole{};
            UnlockFileEx(m_file, 0, MAXDWORD, MAXDWORD, &whole);
        }
        CloseHandle(m_file);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    HANDLE m_file = INVALID_HANDLE_VALUE;
    bool m_locked = false;
};

#else
// Enough of a file's identity to see that it was replaced or rewritten since it was read.
struct FileMark {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified_ns = 0;
    long long changed_ns = 0;

    bool operator==(const FileMark&) const = default;
};

FileMark mark_of(const std::filesystem::path& path)
{
    struct stat info {
    };
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {true,
        info.st_dev,
        info.st_ino,
        info.st_size,
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
        static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec};
}

// An exclusive lock on the file's folder for one save. The file itself cannot carry it: every save replaces it by
// a new file. Without a folder lock (no such folder, no right) the save goes on unlocked.
class FolderLock
{
public:
    explicit FolderLock(const std::filesystem::path& folder)
    {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        m_fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd >= 0) {
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) { }
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};
#endif

void merge_and_stamp(SharedConfig& shared,
    const Config* from_file,
    const std::string& network_key,
    const std::string& computer_name,
    std::uint64_t now)
{
    std::lock_guard guard(shared.lock);
    if (from_file)
        merge_network_config(shared.config, *from_file);
    if (network_key.empty())
        return;
    auto& network = shared.config.networks[network_key];
    if (!computer_name.empty())
        network.computers.insert_or_assign(computer_name, now);
}

} // namespace

ConfigSaveReport save_config_merged(SharedConfig& shared,
    const std::optional<std::filesystem::path>& path,
    std::string_view network_key,
    std::string_view computer_name,
    std::uint64_t now,
    const std::function<void()>& before_write)
{
    const auto key = clean_peer_text(network_key);
    const auto name = clean_peer_text(computer_name);
    ConfigSaveReport report;
    if (!path) {
        merge_and_stamp(shared, nullptr, key, name, now);
        return report;
    }

    FolderLock folder_lock(path->parent_path());
    while (true) {
        ++report.rounds;
        const bool last_round = report.rounds >= max_save_rounds;
        const auto before = mark_of(*path);
        auto loaded = load_config_file(*path);
        auto read_mark = mark_of(*path);
        if (read_mark != before && !last_round)
            continue;
        if (std::holds_alternative<std::string>(loaded)) {
            report.moved_aside = move_config_aside(*path);
            if (!report.moved_aside) {
                // Writing now would destroy the only copy of whatever the damaged file still holds.
                merge_and_stamp(shared, nullptr, key, name, now);
                report.error = "The file " + path->filename().string()
                    + " is damaged and could not be moved aside, so nothing was saved to it.";
                return report;
            }
            read_mark = mark_of(*path);
        }
        merge_and_stamp(shared, std::get_if<Config>(&loaded), key, name, now);

        Config copy;
        {
            std::lock_guard guard(shared.lock);
            copy.version = shared.config.version;
            copy.networks = shared.config.networks;
        }
        const auto text = config_to_json(copy);
        if (before_write)
            before_write();
        if (mark_of(*path) != read_mark && !last_round)
            continue;
        report.written = !write_file_atomically(*path, text);
        return report;
    }
}

} // namespace core
