#include "core/sharing/other_computers/saved_sign_in_cache.h"

#include "core/sharing/other_computers/saved_sign_ins.h"

#include <utility>

namespace core
{

SavedSignInCache::SavedSignInCache(StoreRead read_store)
    : m_read_store(std::move(read_store))
{
}

std::optional<SignIn> SavedSignInCache::find(const std::string& address, const JobControl& control)
{
    std::uint64_t began = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (const auto known = m_known.find(address); known != m_known.end())
            return known->second;
        began = m_version;
    }
    // Not under the lock: the store may take seconds (a keyring that asks to be unlocked).
    const std::optional<std::map<std::string, SignIn>> read = m_read_store(control);
    // A read the stop ended says nothing of what is saved.
    if (!read)
        return std::nullopt;
    const std::map<std::string, SignIn>& all = *read;
    renew(all, began);
    const std::lock_guard lock(m_mutex);
    // A save or forget while the store was read is newer than what was read.
    if (const auto known = m_known.find(address); known != m_known.end())
        return known->second;
    const auto found = all.find(address);
    const std::optional<SignIn> answer = found == all.end() ? std::nullopt : std::optional<SignIn>(found->second);
    // That none is saved is kept too, or a computer without one would be looked up on every open.
    if (began == m_version)
        m_known.emplace(address, answer);
    return answer;
}

void SavedSignInCache::saved(const std::string& address, const SignIn& sign_in)
{
    const std::lock_guard lock(m_mutex);
    m_known.insert_or_assign(address, sign_in);
    ++m_version;
}

void SavedSignInCache::forgotten(const std::string& address)
{
    const std::lock_guard lock(m_mutex);
    m_known.insert_or_assign(address, std::nullopt);
    ++m_version;
}

void SavedSignInCache::unsure(const std::string& address)
{
    const std::lock_guard lock(m_mutex);
    m_known.erase(address);
    ++m_version;
}

void SavedSignInCache::renew(const std::map<std::string, SignIn>& all, std::uint64_t version)
{
    const std::lock_guard lock(m_mutex);
    if (version != m_version)
        return;
    for (auto& [address, sign_in] : m_known) {
        const auto found = all.find(address);
        sign_in = found == all.end() ? std::nullopt : std::optional<SignIn>(found->second);
    }
    for (const auto& [address, sign_in] : all)
        m_known.emplace(address, sign_in);
}

SavedSignInCache& SavedSignInCache::shared()
{
    static SavedSignInCache cache([](const JobControl& control) -> std::optional<std::map<std::string, SignIn>> {
        SavedSignInsRead read = read_saved_sign_ins(control);
        if (read.stopped)
            return std::nullopt;
        return std::move(read.sign_ins);
    });
    return cache;
}

} // namespace core
