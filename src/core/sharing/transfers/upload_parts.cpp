#include "core/sharing/transfers/upload_parts.h"

#include "core/sharing/smbclient/smbclient_run.h"
#include "core/sharing/transfers/copy_place.h"

#include <QCoreApplication>

#include <algorithm>
#include <string_view>
#include <unordered_map>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#endif

namespace core
{

namespace
{

constexpr const char* incomplete_upload_text = "The file did not come across whole.";

bool process_gone(long process_id)
{
#ifndef _WIN32
    return ::kill(static_cast<pid_t>(process_id), 0) != 0 && errno == ESRCH;
#else
    (void)process_id;
    return false;
#endif
}

/// Whether `name` is the part of a run of this program on this computer that has ended.
bool part_of_ended_run(const std::string& name)
{
    const auto process_id = own_upload_part_process(name);
    return process_id && *process_id != static_cast<long>(QCoreApplication::applicationPid())
        && process_gone(*process_id);
}

bool same_user(const RemoteFolder& a, const RemoteFolder& b)
{
    if (!a.sign_in || !b.sign_in)
        return !a.sign_in && !b.sign_in;
    return a.sign_in->user == b.sign_in->user;
}

bool same_part_folder(const RemoteFolder& a, const RemoteFolder& b)
{
    return same_place(a, b) && same_user(a, b);
}

/// Whether a removal's answer means the part is gone.
bool part_gone(const Result<Done>& removed)
{
    return removed.ok() || removed.vanished();
}

bool listed_among(const std::vector<FolderItem>& listed, const std::string& name)
{
    return std::any_of(listed.begin(), listed.end(), [&name](const FolderItem& entry) {
        return entry.name == name;
    });
}

} // namespace

LeftParts& LeftParts::shared()
{
    static LeftParts* parts = new LeftParts;
    return *parts;
}

void LeftParts::record(LeftPart part)
{
    std::lock_guard lock(m_lock);
    const bool known = std::any_of(m_parts.begin(), m_parts.end(), [&part](const LeftPart& recorded) {
        return recorded.name == part.name && same_part_folder(recorded.folder, part.folder);
    });
    if (!known)
        m_parts.push_back(std::move(part));
}

std::vector<LeftPart> LeftParts::in(const RemoteFolder& folder) const
{
    std::lock_guard lock(m_lock);
    std::vector<LeftPart> found;
    for (const LeftPart& part : m_parts) {
        if (same_part_folder(part.folder, folder))
            found.push_back(part);
    }
    return found;
}

std::vector<LeftPart> LeftParts::all() const
{
    std::lock_guard lock(m_lock);
    return m_parts;
}

void LeftParts::forget(const RemoteFolder& folder, const std::string& name)
{
    std::lock_guard lock(m_lock);
    std::erase_if(m_parts, [&](const LeftPart& part) {
        return part.name == name && same_part_folder(part.folder, folder);
    });
}

bool LeftParts::empty() const
{
    std::lock_guard lock(m_lock);
    return m_parts.empty();
}

bool remove_part(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::string& name,
    bool is_folder,
    LeftParts& left)
{
    if (part_gone(remote.remove(folder, name, is_folder)))
        return true;
    left.record({folder, name, is_folder});
    return false;
}

std::size_t
remove_parts(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<std::string>& names, LeftParts& left)
{
    if (names.empty())
        return 0;
    const std::vector<Result<Done>> removed = remote.remove_files(folder, names);
    std::size_t still = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i < removed.size() && part_gone(removed[i]))
            continue;
        left.record({folder, names[i], false});
        ++still;
    }
    return still;
}

bool has_left_parts(const RemoteFolder& folder, const std::vector<FolderItem>& listed, const LeftParts& left)
{
    return !left.in(folder).empty() || std::any_of(listed.begin(), listed.end(), [](const FolderItem& entry) {
        return part_of_ended_run(entry.name);
    });
}

std::size_t remove_left_parts(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<FolderItem>* listed,
    LeftParts& left)
{
    // An ended run's part that cannot be removed now is seen again by the next listing, so it is not recorded.
    if (listed) {
        for (const FolderItem& entry : *listed) {
            if (part_of_ended_run(entry.name))
                (void)remote.remove(folder, entry.name, entry.is_folder);
        }
    }
    std::size_t still = 0;
    for (const LeftPart& part : left.in(folder)) {
        const bool there = !listed || listed_among(*listed, part.name);
        if (!there || part_gone(remote.remove(folder, part.name, part.is_folder)))
            left.forget(part.folder, part.name);
        else
            ++still;
    }
    return still;
}

std::size_t remove_every_left_part(RemoteFileOps& remote, LeftParts& left)
{
    std::vector<RemoteFolder> folders;
    for (const LeftPart& part : left.all()) {
        const bool known = std::any_of(folders.begin(), folders.end(), [&part](const RemoteFolder& folder) {
            return same_part_folder(folder, part.folder);
        });
        if (!known)
            folders.push_back(part.folder);
    }
    std::size_t still = 0;
    for (const RemoteFolder& folder : folders)
        still += remove_left_parts(remote, folder, nullptr, left);
    return still;
}

std::size_t remove_every_left_part_until(const RemoteFileOpsMaker& make_remote,
    const JobControl& control,
    std::chrono::steady_clock::time_point deadline,
    LeftParts& left)
{
    using Clock = std::chrono::steady_clock;
    // The computers that gave no answer to a removal, or refused its connection: their parts wait for a listing.
    std::vector<std::string> silent;
    const auto answering = [&silent](const LeftPart& part) {
        return std::find(silent.begin(), silent.end(), part.folder.address) == silent.end();
    };
    const auto parts_to_try = [&] {
        std::vector<LeftPart> parts = left.all();
        std::erase_if(parts, [&](const LeftPart& part) {
            return !answering(part);
        });
        return parts;
    };
    const auto going_on = [&] {
        return Clock::now() < deadline && !control.stop_requested();
    };
    for (std::vector<LeftPart> parts = parts_to_try(); !parts.empty() && going_on(); parts = parts_to_try()) {
        const std::unique_ptr<RemoteFileOps> remote = make_remote(control);
        for (const LeftPart& part : parts) {
            if (!going_on())
                break;
            if (!answering(part))
                continue;
            const Result<Done> removed = remote->remove(part.folder, part.name, part.is_folder);
            if (part_gone(removed))
                left.forget(part.folder, part.name);
            else if (removed.failure == Failure::silent || removed.failure == Failure::unreachable)
                silent.push_back(part.folder.address);
        }
        if (!parts_to_try().empty() && going_on()) {
            // Rounded up, so the rest never ends just short of the deadline with a try made for nothing.
            const auto rest = std::chrono::ceil<std::chrono::milliseconds>(
                std::min(Clock::now() + exit_sweep_pause, deadline) - Clock::now());
            (void)control.sleep_for(std::max(rest, std::chrono::milliseconds(0)));
        }
    }
    return left.all().size();
}

Result<std::vector<CopyItem>>
list_removing_left_parts(RemoteFileOps& remote, const RemoteFolder& folder, LeftParts& left)
{
    // The plain listing leaves the parts out, so the sweep reads them from one that shows them.
    auto listed = remote.list_with_own_parts(folder);
    if (!listed.ok())
        return failed_like<std::vector<CopyItem>>(listed);
    (void)remove_left_parts(remote, folder, &*listed.value, left);
    std::vector<CopyItem> entries;
    entries.reserve(listed.value->size());
    for (const FolderItem& entry : *listed.value) {
        if (!is_own_temporary_name(entry.name))
            entries.push_back({entry.name, entry.is_folder});
    }
    return {std::move(entries), {}};
}

ShortFiles remove_short_files(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<SentFile>& files)
{
    if (files.empty())
        return {};
    const auto listed = remote.list(folder);
    if (!listed.ok())
        return {failed_like<Done>(listed), true};
    std::unordered_map<std::string_view, std::uint64_t> there;
    for (const FolderItem& item : *listed.value) {
        if (!item.is_folder)
            there.emplace(item.name, item.size);
    }
    ShortFiles found;
    for (const SentFile& file : files) {
        const auto size = there.find(file.name);
        if (size == there.end() || size->second == file.size)
            continue;
        if (found.failure.ok())
            found.failure = failed<Done>(incomplete_upload_text);
        if (!remote.remove(folder, file.name, false).ok())
            found.left = true;
    }
    return found;
}

} // namespace core
