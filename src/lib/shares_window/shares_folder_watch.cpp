#include "lib/shares_window/shares_folder_watch.h"

#include "core/sharing/name_checks.h"
#include "lib/shares_window/shares_window_session.h"

#include <cstdint>
#include <utility>

#ifdef __linux__
#include <cerrno>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

namespace lib
{

namespace
{

namespace fs = std::filesystem;

#ifdef __linux__

/// Whether inotify tells every change of a folder on a file system of this kind (statfs's f_type). Not on the file
/// systems of other computers, FUSE, clustered or virtual-machine shared ones, whose other writers this computer's
/// kernel never sees, nor on proc and sys, which tell nothing.
bool folder_watch_kind_tells_changes(std::uint32_t kind)
{
    switch (kind) {
    case 0x6969u: // NFS
    case 0x517Bu: // SMB
    case 0xFF534D42u: // CIFS
    case 0xFE534D42u: // SMB2
    case 0x564Cu: // NCP
    case 0x65735546u: // FUSE (sshfs, virtiofs, ...)
    case 0x73757245u: // Coda
    case 0x5346414Fu: // AFS
    case 0x6B414653u: // kAFS
    case 0x01021997u: // 9p
    case 0x00C36400u: // Ceph
    case 0x01161970u: // GFS2
    case 0x7461636Fu: // OCFS2
    case 0x0BD00BD0u: // Lustre
    case 0x19830326u: // OrangeFS
    case 0x786F4256u: // VirtualBox shared folders
    case 0x9FA0u: // proc
    case 0x62656572u: // sysfs
        return false;
    default:
        return true;
    }
}

/// Every change a folder's listing shows: names made, removed or moved in or out, files written or truncated, and
/// the folder itself removed or moved (then the watch is lost).
constexpr std::uint32_t folder_notice_kinds = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY
    | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

/// Notices after which no more come for the folder, or some were dropped.
constexpr std::uint32_t folder_notices_end = IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

#endif

} // namespace

FolderWatch::FolderWatch(fs::path folder, int notices, unsigned long long device, unsigned long long node)
    : m_folder(std::move(folder))
    , m_notices(notices)
    , m_device(device)
    , m_node(node)
{
}

FolderWatch::~FolderWatch()
{
#ifdef __linux__
    if (m_notices >= 0)
        ::close(m_notices);
#endif
}

std::unique_ptr<FolderWatch> FolderWatch::start(const fs::path& folder)
{
#ifdef __linux__
    struct statfs kind = {};
    if (::statfs(folder.c_str(), &kind) != 0
        || !folder_watch_kind_tells_changes(static_cast<std::uint32_t>(kind.f_type)))
        return nullptr;
    const int notices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notices < 0)
        return nullptr;
    // The watch is set before the folder is identified, so a folder swapped in between is seen as another one.
    struct stat status = {};
    if (::inotify_add_watch(notices, folder.c_str(), folder_notice_kinds) < 0 || ::stat(folder.c_str(), &status) != 0) {
        ::close(notices);
        return nullptr;
    }
    return std::unique_ptr<FolderWatch>(new FolderWatch(folder, notices, status.st_dev, status.st_ino));
#else
    (void)folder;
    return nullptr;
#endif
}

void FolderWatch::read_notices()
{
#ifdef __linux__
    alignas(struct inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(m_notices, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            if (errno != EAGAIN)
                m_lost = true;
            return;
        }
        if (got == 0) {
            m_lost = true;
            return;
        }
        m_changed = true;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(struct inotify_event)) <= got;) {
            const auto* notice = reinterpret_cast<const struct inotify_event*>(buffer + at);
            if (notice->mask & folder_notices_end)
                m_lost = true;
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + notice->len);
        }
    }
#endif
}

bool FolderWatch::changed()
{
    read_notices();
#ifdef __linux__
    // A folder above the watched one renamed or removed tells the watch nothing, yet the path names no folder or
    // another one now.
    struct stat status = {};
    if (!m_lost && (::stat(m_folder.c_str(), &status) != 0 || status.st_dev != m_device || status.st_ino != m_node))
        m_lost = true;
#endif
    return m_changed || m_lost;
}

void FolderWatch::take_changes()
{
    read_notices();
    m_changed = false;
}

std::optional<fs::path> shown_local_folder(const SharesWindowSession& session)
{
    const core::BrowsePlace& place = session.browse.current;
    if (place.level != 2 || !place.on_this_computer || place.share_path.empty())
        return std::nullopt;
    fs::path folder = fs::u8path(place.share_path);
    for (const std::string& name : place.folders) {
        if (!core::is_usable_name(name))
            return std::nullopt;
        folder /= fs::u8path(name);
    }
    return folder;
}

void watch_shown_folder(SharesWindowSession& session)
{
    const std::optional<fs::path> folder = shown_local_folder(session);
    if (!folder) {
        session.folder_watch.reset();
        return;
    }
    std::unique_ptr<FolderWatch>& watch = session.folder_watch;
    if (watch && watch->folder() == *folder) {
        (void)watch->changed();
        if (!watch->lost()) {
            watch->take_changes();
            return;
        }
    }
    // Set before the listing reads the folder, so a change made while it reads is told to the next tick.
    watch.reset();
    watch = FolderWatch::start(*folder);
}

bool shown_folder_unchanged(SharesWindowSession& session)
{
    const std::optional<fs::path> folder = shown_local_folder(session);
    FolderWatch* watch = session.folder_watch.get();
    return folder && watch && watch->folder() == *folder && !watch->changed();
}

} // namespace lib
