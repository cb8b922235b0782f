#include "core/sharing/transfers/copy_results.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

namespace core
{

namespace
{

/// A sentence to follow a colon: its first letter small.
std::string continuing(std::string sentence)
{
    if (!sentence.empty())
        sentence.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(sentence.front())));
    return sentence;
}

std::string quoted(const std::string& shown)
{
    return "\"" + shown + "\"";
}

} // namespace

CopyStep step_done()
{
    return {Done{}, {}};
}

CopyStep step_failed(const TransferContext& transfer, std::string sentence, Failure kind)
{
    if (transfer.cancelled())
        return cancelled_result<Done>();
    return failed<Done>(std::move(sentence), kind);
}

std::string shown_inside(const std::string& shown, const std::string& name)
{
    return shown.empty() ? name : shown + "/" + name;
}

CopyStep name_refused(const std::string& shown, const std::string& reason)
{
    return failed<Done>(quoted(shown) + " could not be copied: " + continuing(reason), Failure::refused);
}

CopyStep source_failed(const TransferContext& transfer, const std::string& shown, const CopyStep& failure)
{
    if (transfer.cancelled() || failure.cancelled())
        return cancelled_result<Done>();
    switch (failure.failure) {
    case Failure::denied:
        return failed<Done>(quoted(shown) + " could not be read: that computer does not let you open it.",
            Failure::refused);
    case Failure::vanished:
        return failed<Done>(quoted(shown) + " is no longer there.", Failure::refused);
    default:
        return failure;
    }
}

bool refuses_item_only(const CopyStep& step)
{
    return !step.ok() && step.failure == Failure::refused;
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

bool PickedSteps::take(const std::string& name, const CopyStep& step)
{
    if (step.ok()) {
        ++m_items.count;
        return true;
    }
    if (refuses_item_only(step)) {
        refuse(name, step);
        return true;
    }
    if (!m_stop)
        m_stop = step;
    return false;
}

void PickedSteps::refuse(const std::string& name, const CopyStep& step)
{
    m_items.refused.push_back({name, step.error});
    m_refused.insert(name);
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

} // namespace core
