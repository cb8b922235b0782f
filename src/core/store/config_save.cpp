#include "core/store/config_save.h"

#include "core/link/peer_text.h"
#include "core/store/atomic_file.h"
#include "core/store/config_merge.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace core
{

namespace
{

// Rounds of re-reading before a save writes anyway; a file rewritten this often by someone else is not waited for.
constexpr int max_save_rounds = 8;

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
