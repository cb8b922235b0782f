#include "lib/sharing/sign_in_jobs.h"

#include "core/network/ip_address.h"

namespace lib
{

std::optional<std::string>
save_or_forget_sign_in(const std::string& address, const core::SignIn& sign_in, bool remember)
{
    if (remember) {
        if (auto failure = core::save_sign_in_checked(address, sign_in))
            return not_remembered_notice(*failure);
        return std::nullopt;
    }
    if (core::canonical_ip_text(address))
        core::forget_saved_sign_in(address);
    return std::nullopt;
}

std::string not_remembered_notice(const std::string& reason)
{
    return "Signed in, but it was not remembered: " + reason;
}

std::optional<core::ComputerShares> sign_out_job(const std::string& address, const std::string& name)
{
    if (core::canonical_ip_text(address))
        core::forget_saved_sign_in(address);
    return core::check_computer_sharing(name, address, true, std::nullopt);
}

MergedSignIns merge_saved_sign_ins(const std::map<std::string, core::SignIn>& current, const core::SavedSignIns& saved)
{
    MergedSignIns result{current, {}};
    for (const auto& [address, sign_in] : saved) {
        if (result.merged.emplace(address, sign_in).second)
            result.added.emplace(address, sign_in);
    }
    return result;
}

std::optional<std::string> apply_saved_sign_in(std::map<std::string, core::SignIn>& sign_ins,
    std::set<std::string>& saved_computers,
    const std::string& address,
    const std::optional<core::SignIn>& saved)
{
    const bool has_current = sign_ins.contains(address);
    if (has_current) {
        if (saved) {
            saved_computers.insert(address);
            return std::nullopt;
        }
        if (saved_computers.erase(address) > 0) {
            sign_ins.erase(address);
            return std::string();
        }
        return std::nullopt;
    }
    if (saved) {
        sign_ins.emplace(address, *saved);
        return saved->user;
    }
    return std::nullopt;
}

} // namespace lib
