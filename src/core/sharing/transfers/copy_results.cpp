#include "core/sharing/transfers/copy_results.h"

#include "core/sharing/name_checks.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

namespace core
{

namespace
{

/// A sentence to follow a colon: its first letter small.
std::string continuing_sentence(std::string sentence)
{
    if (!sentence.empty())
        sentence.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(sentence.front())));
    return sentence;
}

std::string quoted_shown(const std::string& shown)
{
    return "\"" + shown + "\"";
}

} // namespace

std::string refusal_sentence(const Refusal& refusal)
{
    const std::string named = quoted_shown(refusal.shown);
    switch (refusal.reason) {
    case RefusalReason::denied_there:
        return named + " could not be read: that computer does not let you open it.";
    case RefusalReason::gone:
        return named + " is no longer there.";
    case RefusalReason::unusable_name:
        return named + " could not be copied: " + continuing_sentence(unusable_name_text);
    case RefusalReason::unsafe_name:
        return named + " could not be copied: " + continuing_sentence(smbclient_unsafe_name_text);
    case RefusalReason::unreadable_here:
        return named + " could not be read.";
    case RefusalReason::changed:
        return named + " changed while it was being copied.";
    }
    return named + " could not be copied.";
}

CopyStep step_done()
{
    return Result<Done>{Done{}, {}};
}

CopyStep refused_step(Refusal refusal)
{
    CopyStep step = failed<Done>(refusal_sentence(refusal), Failure::refused);
    step.refusal = std::move(refusal);
    return step;
}

std::string shown_inside(const std::string& shown, const std::string& name)
{
    return shown.empty() ? name : shown + "/" + name;
}

CopyStep name_refused(const std::string& shown, const std::string& name)
{
    // A name no folder may hold, or one that smbclient's commands cannot carry.
    return refused_step({is_usable_name(name) ? RefusalReason::unsafe_name : RefusalReason::unusable_name, shown});
}

CopyStep source_failed(const std::string& shown, const CopyStep& failure)
{
    switch (failure.failure) {
    case Failure::denied:
        return refused_step({RefusalReason::denied_there, shown});
    case Failure::vanished:
        return refused_step({RefusalReason::gone, shown});
    default:
        return failure;
    }
}

CopyStep local_source_refused(const std::string& shown, LocalRead read)
{
    return refused_step({read == LocalRead::Gone ? RefusalReason::gone : RefusalReason::unreadable_here, shown});
}

CopyStep changed_while_copied(const std::string& shown)
{
    return refused_step({RefusalReason::changed, shown});
}

bool refuses_item_only(const CopyStep& step)
{
    return !step.ok() && step.refusal.has_value();
}

RefusedItem refused_item(const std::string& name, const CopyStep& step)
{
    return {name, step.refusal.value_or(Refusal{RefusalReason::unreadable_here, name})};
}

void in_picked_order(std::vector<RefusedItem>& refused, const std::vector<CopyItem>& picked)
{
    if (refused.size() < 2)
        return;
    std::unordered_map<std::string, std::size_t> order;
    for (std::size_t i = 0; i < picked.size(); ++i)
        order.emplace(picked[i].name, i);
    const auto place = [&order, &picked](const RefusedItem& item) {
        const auto found = order.find(item.name);
        return found == order.end() ? picked.size() : found->second;
    };
    std::stable_sort(refused.begin(), refused.end(), [&place](const RefusedItem& a, const RefusedItem& b) {
        return place(a) < place(b);
    });
}

PickedSteps::PickedSteps(const TransferContext& transfer)
    : m_transfer(transfer)
{
}

bool PickedSteps::take(const std::string& name, const CopyStep& step)
{
    if (step.ok()) {
        ++m_items.count;
        return true;
    }
    if (refuses_item_only(step) && !m_transfer.cancelled()) {
        refuse(name, step);
        return true;
    }
    stop(step);
    return false;
}

void PickedSteps::refuse(const std::string& name, const CopyStep& step)
{
    m_items.refused.push_back(refused_item(name, step));
    m_refused.insert(name);
}

void PickedSteps::stop(const CopyStep& failure)
{
    if (!m_stop)
        m_stop = m_transfer.cancelled() ? CopyStep(cancelled_result<Done>()) : failure;
}

bool PickedSteps::refused(const std::string& name) const
{
    return m_refused.contains(name);
}

CopiedCount PickedSteps::result() const
{
    if (m_stop)
        return failed_like<CopiedItems>(*m_stop);
    return {m_items, {}};
}

bool take_step(PickedSteps* picked, const std::string& shown, const CopyStep& step)
{
    return picked ? picked->take(shown, step) : step.ok();
}

CopyStep step_that_stopped(const PickedSteps* picked, const CopyStep& step)
{
    return picked && picked->stopped() ? *picked->stopped() : step;
}

} // namespace core
