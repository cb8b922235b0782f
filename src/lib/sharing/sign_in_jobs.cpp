#include "lib/sharing/sign_in_jobs.h"

#include "core/network/ip_address.h"
#include "core/sharing/browsing/network_share_search.h"

#include <algorithm>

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

std::optional<core::ComputerShares>
sign_out_job(const std::string& address, const std::string& name, const core::JobControl& control)
{
    if (core::canonical_ip_text(address))
        core::forget_saved_sign_in(address);
    return core::check_computer_sharing(name, address, true, std::nullopt, control);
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

void take_given_sign_in(core::SharesUiState& browser,
    std::set<std::string>& saved_computers,
    const std::string& address,
    const core::SignIn& sign_in)
{
    browser.remembered_sign_ins[address] = sign_in;
    saved_computers.erase(address);
    drop_saved_sign_in_refusal(browser, address);
}

void drop_saved_sign_in_refusal(core::SharesUiState& browser, const std::string& address)
{
    for (core::ComputerEntry& computer : browser.computer_list) {
        if (computer.is_this_computer || computer.address != address || !computer.saved_sign_in_refused)
            continue;
        computer.saved_sign_in_refused = false;
        computer.note = core::share_computer_note(!computer.shares.empty(), false);
    }
}

bool saved_sign_in_refused(const core::SharesUiState& browser, const std::string& address)
{
    return std::any_of(browser.computer_list.begin(), browser.computer_list.end(), [&](const auto& computer) {
        return !computer.is_this_computer && computer.address == address && computer.saved_sign_in_refused;
    });
}

std::optional<std::string> apply_saved_sign_in(std::map<std::string, core::SignIn>& sign_ins,
    std::set<std::string>& saved_computers,
    const std::string& address,
    const std::optional<core::SignIn>& saved,
    bool saved_refused)
{
    const auto current = sign_ins.find(address);
    if (current != sign_ins.end()) {
        // Only the very sign-in the store holds is backed by it; a look-up begun before the user gave another one
        // finds the old one, which marks nothing.
        if (saved && *saved == current->second) {
            saved_computers.insert(address);
            return std::nullopt;
        }
        if (saved_computers.erase(address) > 0 && !saved) {
            sign_ins.erase(current);
            return std::string();
        }
        return std::nullopt;
    }
    if (saved && !saved_refused) {
        sign_ins.emplace(address, *saved);
        return saved->user;
    }
    return std::nullopt;
}

} // namespace lib
