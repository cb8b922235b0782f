#include "core/sharing/browsing/network_share_search.h"

#include "core/sharing/this_computer/local_shares.h"
#include "core/system/this_computer.h"
#include "core/text/natural_order.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <exception>
#include <future>
#include <set>
#include <system_error>

namespace core
{

namespace
{

constexpr const char* password_note = "This computer needs a password to list its shared folders. Press Sign in above.";

bool serves_files(const ComputerEntry& entry)
{
    return entry.kind == "server" || entry.kind == "nas";
}

std::string kind_of(const std::map<std::string, std::string>& kinds, const std::string& key, const char* fallback)
{
    const auto found = kinds.find(key);
    return found == kinds.end() || found->second.empty() ? std::string(fallback) : found->second;
}

SharesSearchResult finished(std::vector<ComputerEntry> computers, std::map<std::string, SignIn> sign_ins)
{
    SharesSearchResult result;
    result.note = computers.empty() ? no_shares_found_note : "";
    result.computers = std::move(computers);
    result.sign_ins = std::move(sign_ins);
    return result;
}

} // namespace

std::string share_computer_note(bool has_shares, bool saved_sign_in_refused)
{
    if (saved_sign_in_refused)
        return std::string(saved_sign_in_refused_note) + (has_shares ? "" : " Press Sign in above.");
    return has_shares ? std::string() : std::string(password_note);
}

std::vector<ComputerEntry> build_share_computer_rows(const std::vector<LocalShare>& own_shares,
    const std::vector<ComputerShares>& computers,
    const std::map<std::string, std::string>& kinds,
    const std::string& this_name)
{
    std::vector<ComputerEntry> rows;
    if (!own_shares.empty()) {
        ComputerEntry own;
        own.key = "this";
        own.name = this_name + " (this computer)";
        own.is_this_computer = true;
        own.kind = kind_of(kinds, "this", "this-pc");
        for (const auto& share : own_shares)
            own.shares.push_back({share.name, "Shared from this computer", share.path});
        rows.push_back(std::move(own));
    }
    for (const auto& computer : computers) {
        const bool needs_password = ascii_lower(computer.message).find("password") != std::string::npos;
        if (computer.shares.empty() && !needs_password)
            continue;
        ComputerEntry entry;
        entry.key = computer.address;
        entry.address = computer.address;
        entry.name = computer.name;
        entry.kind = kind_of(kinds, computer.address, "pc");
        entry.note = share_computer_note(!computer.shares.empty(), false);
        for (const auto& share : computer.shares)
            entry.shares.push_back({share.name, share.comment, {}});
        rows.push_back(std::move(entry));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ComputerEntry& a, const ComputerEntry& b) {
        if (serves_files(a) != serves_files(b))
            return serves_files(a);
        return natural_compare(a.name, b.name) < 0;
    });
    return rows;
}

SharesSearchResult sample_shares_search(const std::map<std::string, SignIn>& sign_ins, const std::string& this_name)
{
    const std::map<std::string, std::string> kinds{{"192.168.1.62", "nas"}, {"192.168.1.40", "server"}};
    const std::vector<LocalShare> own{{"Documents", "/home/study/Documents", true, true, true}};
    const std::vector<ComputerShares> others{
        {"Old Media Box", "192.168.1.62", {{"Music", "", ""}, {"Videos", "", ""}}, ""},
        {"ZimaOS Server", "192.168.1.40", {{"Backups", "", ""}, {"Photos", "", ""}, {"Public", "", ""}}, ""},
    };
    return finished(build_share_computer_rows(own, others, kinds, this_name), sign_ins);
}

SharesSearchResult search_network_shares(const std::vector<ShareCandidate>& candidates,
    const std::string& this_kind,
    const std::map<std::string, SignIn>& sign_ins,
    const JobControl& control)
{
    ShareSearchSteps steps;
    steps.own_shares = list_shared_folders;
    steps.saved_sign_ins = [control] {
        return read_saved_sign_ins(control).sign_ins;
    };
    steps.list = [control](const std::vector<ComputerToCheck>& computers, const SavedSignIns& saved) {
        return check_all_computers(computers, saved, control);
    };
    steps.this_name = this_computer_name();
    return search_network_shares_with(candidates, this_kind, sign_ins, steps);
}

SharesSearchResult search_network_shares_with(const std::vector<ShareCandidate>& candidates,
    const std::string& this_kind,
    const std::map<std::string, SignIn>& sign_ins,
    const ShareSearchSteps& steps)
{
    // The store may take seconds (a keyring that asks to be unlocked), so it is read beside the first pass.
    std::future<SavedSignIns> saved_read;
    try {
        saved_read = std::async(std::launch::async, steps.saved_sign_ins);
    } catch (const std::system_error&) {
        // No thread for it: the store is read after the first pass instead.
    }
    std::map<std::string, std::string> kinds{{"this", this_kind}};
    std::vector<ComputerToCheck> to_check;
    for (const auto& candidate : candidates) {
        kinds[candidate.address] = candidate.kind;
        to_check.push_back({candidate.name, candidate.address, false});
    }
    std::vector<LocalShare> own;
    for (auto& share : steps.own_shares()) {
        if (!share.name.ends_with('$'))
            own.push_back(std::move(share));
    }
    std::vector<ComputerShares> answers = steps.list(to_check, sign_ins);

    SavedSignIns saved;
    try {
        saved = saved_read.valid() ? saved_read.get() : steps.saved_sign_ins();
    } catch (const std::exception&) {
        saved.clear();
    }
    std::map<std::string, SignIn> used = sign_ins;
    for (const auto& [address, sign_in] : saved)
        used.emplace(address, sign_in);
    // Only a computer that now has a sign-in it was not asked with can answer differently.
    std::vector<ComputerToCheck> again;
    for (const ComputerToCheck& computer : to_check) {
        if (!sign_ins.contains(computer.address) && used.contains(computer.address))
            again.push_back(computer);
    }
    std::set<std::string> refused;
    if (!again.empty()) {
        for (ComputerShares& answer : steps.list(again, used)) {
            const auto same = std::find_if(answers.begin(), answers.end(), [&answer](const ComputerShares& first) {
                return first.address == answer.address;
            });
            if (answer.sign_in_refused) {
                // A wrong saved password hides nothing a guest may see, and is not handed on as a sign-in in use.
                refused.insert(answer.address);
                used.erase(answer.address);
                if (same != answers.end())
                    continue;
            }
            if (same != answers.end())
                *same = std::move(answer);
            else
                answers.push_back(std::move(answer));
        }
    }
    std::vector<ComputerEntry> rows = build_share_computer_rows(own, answers, kinds, steps.this_name);
    for (ComputerEntry& row : rows) {
        if (row.is_this_computer || !refused.contains(row.address))
            continue;
        row.saved_sign_in_refused = true;
        row.note = share_computer_note(!row.shares.empty(), true);
    }
    return finished(std::move(rows), std::move(used));
}

} // namespace core
