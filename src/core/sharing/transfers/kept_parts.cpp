#include "core/sharing/transfers/kept_parts.h"

#include "core/sharing/transfers/copy_place.h"

#include <algorithm>

namespace core
{

namespace
{

bool same_user(const RemoteFolder& a, const RemoteFolder& b)
{
    if (!a.sign_in || !b.sign_in)
        return !a.sign_in && !b.sign_in;
    return a.sign_in->user == b.sign_in->user;
}

bool same_kept_folder(const RemoteFolder& a, const RemoteFolder& b)
{
    return same_place(a, b) && same_user(a, b);
}

/// Whether a removal's answer means the part is gone.
bool part_gone(const Result<Done>& removed)
{
    return removed.ok() || removed.vanished();
}

} // namespace

KeptParts& KeptParts::shared()
{
    static KeptParts* parts = new KeptParts;
    return *parts;
}

void KeptParts::keep(KeptPart part)
{
    std::lock_guard lock(m_lock);
    const bool known = std::any_of(m_parts.begin(), m_parts.end(), [&part](const KeptPart& kept) {
        return kept.name == part.name && same_kept_folder(kept.folder, part.folder);
    });
    if (!known)
        m_parts.push_back(std::move(part));
}

std::vector<KeptPart> KeptParts::in(const RemoteFolder& folder) const
{
    std::lock_guard lock(m_lock);
    std::vector<KeptPart> found;
    for (const KeptPart& part : m_parts) {
        if (same_kept_folder(part.folder, folder))
            found.push_back(part);
    }
    return found;
}

std::vector<KeptPart> KeptParts::all() const
{
    std::lock_guard lock(m_lock);
    return m_parts;
}

void KeptParts::forget(const RemoteFolder& folder, const std::string& name)
{
    std::lock_guard lock(m_lock);
    std::erase_if(m_parts, [&](const KeptPart& part) {
        return part.name == name && same_kept_folder(part.folder, folder);
    });
}

bool KeptParts::empty() const
{
    std::lock_guard lock(m_lock);
    return m_parts.empty();
}

bool remove_part_or_keep(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::string& name,
    bool is_folder,
    KeptParts& kept)
{
    if (part_gone(remote.remove(folder, name, is_folder)))
        return true;
    kept.keep({folder, name, is_folder});
    return false;
}

std::size_t remove_kept_parts(RemoteFileOps& remote,
    const RemoteFolder& folder,
    KeptParts& kept,
    const std::vector<CopyItem>* listed)
{
    std::size_t left = 0;
    for (const KeptPart& part : kept.in(folder)) {
        const bool there = !listed || std::any_of(listed->begin(), listed->end(), [&part](const CopyItem& entry) {
            return entry.name == part.name;
        });
        if (!there || part_gone(remote.remove(folder, part.name, part.is_folder)))
            kept.forget(part.folder, part.name);
        else
            ++left;
    }
    return left;
}

std::size_t remove_every_kept_part(RemoteFileOps& remote, KeptParts& kept)
{
    std::size_t left = 0;
    for (const KeptPart& part : kept.all()) {
        if (part_gone(remote.remove(part.folder, part.name, part.is_folder)))
            kept.forget(part.folder, part.name);
        else
            ++left;
    }
    return left;
}

} // namespace core
