#include "core/sharing/smbclient/smbclient_sessions.h"

#include "core/sharing/name_checks.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace core
{

namespace
{

bool same_share(const RemoteFolder& a, const RemoteFolder& b)
{
    return a.address == b.address && a.share == b.share && a.sign_in == b.sign_in;
}

/// A number for the calling thread that no other thread of this run ever had (thread ids are used again).
std::uint64_t this_thread_number()
{
    static std::atomic<std::uint64_t> last{0};
    thread_local const std::uint64_t number = ++last;
    return number;
}

std::string folder_path(const std::vector<std::string>& folders)
{
    std::string path = "\\";
    for (const std::string& name : folders)
        path += name + "\\";
    return path;
}

} // namespace

SmbclientSessions::SmbclientSessions(JobControl control, std::chrono::milliseconds answer_limit)
    : m_control(std::move(control))
    , m_answer_limit(answer_limit)
{
}

bool SmbclientSessions::fits(const RemoteFolder& folder)
{
    // Looked up each time (a few looks at the folders on PATH, once per operation): smbclient installed while this
    // program runs is used from then on.
    return SmbclientSession::available()
        && std::all_of(folder.folders.begin(), folder.folders.end(), [](const std::string& name) {
               return is_smbclient_safe_name(name);
           });
}

std::vector<SmbclientSessions::Entry>::iterator SmbclientSessions::find(const RemoteFolder& folder)
{
    return std::find_if(m_entries.begin(),
        m_entries.end(),
        [&folder, thread = this_thread_number()](const Entry& entry) {
            return entry.thread == thread && same_share(entry.share, folder);
        });
}

void SmbclientSessions::drop_ended()
{
    std::erase_if(m_entries, [](Entry& entry) {
        return entry.session->ended();
    });
}

void SmbclientSessions::forget(const RemoteFolder& folder)
{
    const auto found = find(folder);
    if (found != m_entries.end())
        m_entries.erase(found);
}

Result<SmbclientSessions::Place> SmbclientSessions::enter(const RemoteFolder& folder)
{
    // Also the conversations of threads that have ended, whose smbclient went with them.
    drop_ended();
    auto found = find(folder);
    if (found == m_entries.end()) {
        Result<ShareWorkFolder> work = ShareWorkFolder::make();
        if (!work.ok())
            return failed_like<Place>(work);
        auto opened = SmbclientSession::open(folder, work.value->path(), m_control, m_answer_limit);
        if (!opened.ok())
            return failed_like<Place>(opened);
        RemoteFolder share = folder;
        share.folders.clear();
        m_entries.push_back(
            {this_thread_number(), std::move(share), {}, std::move(*work.value), std::move(*opened.value)});
        found = m_entries.end() - 1;
    }
    if (found->folders != folder.folders) {
        // The names were checked by `fits`; none holds a quote or a backslash.
        const auto moved = found->session->run("cd \"" + folder_path(folder.folders) + "\"");
        if (!moved.ok()) {
            // After a failed "cd" smbclient may stand anywhere; the next use asks again.
            found->folders = {"\\"};
            return failed_like<Place>(moved);
        }
        found->folders = folder.folders;
    }
    return {Place{found->session.get(), &found->work.path()}, {}};
}

} // namespace core
