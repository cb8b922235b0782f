#include "lib/view/view_access.h"

#include "lib/window/qt_text.h"

#include <algorithm>

namespace lib
{

namespace
{

bool is_plan_device(const core::DeviceEntry& entry)
{
    return entry.kind != "router" && entry.kind != "this-pc" && entry.kind != "internet";
}

} // namespace

AccessPlan access_plan(const std::vector<core::DeviceEntry>& entries,
    std::size_t live_entry_count,
    const std::vector<std::string>& keys,
    const std::vector<std::string>& shown_names,
    const std::map<std::string, core::DeviceRecord>& records,
    std::uint64_t now,
    const std::function<core::ClockTime()>& local_time)
{
    AccessPlan plan;
    const std::size_t live = std::min(live_entry_count, entries.size());
    std::vector<std::size_t> devices;
    bool any_curfew = false;
    for (std::size_t i = 0; i < live; ++i) {
        if (!is_plan_device(entries[i]))
            continue;
        devices.push_back(i);
        if (const auto record = records.find(keys[i]); record != records.end() && record->second.access == "curfew")
            any_curfew = true;
    }
    const core::ClockTime clock = any_curfew && local_time ? local_time() : core::ClockTime{0};

    static const core::DeviceRecord no_record;
    int rules = 0;
    int not_set_up = 0;
    int blocked_now = 0;
    for (const std::size_t i : devices) {
        const auto found = records.find(keys[i]);
        const core::DeviceRecord& record = found == records.end() ? no_record : found->second;
        const core::AccessStatus status =
            core::access_status_text(record.access, record.curfew, record.paused_until, now, clock);
        AccessRow row;
        row.shown_name = to_qstring(shown_names[i]);
        row.address_text = to_qstring(entries[i].address);
        row.mac_text = to_qstring(entries[i].mac);
        row.rule_kind = record.access == "curfew" ? 2 : record.access == "blocked" ? 1 : 0;
        static const char* const rule_words[] = {"Always allowed", "Blocked", "Curfew"};
        row.rule_word = QString::fromLatin1(rule_words[row.rule_kind]);
        row.schedule_text = record.curfew ? to_qstring(core::normalise_schedule_text(*record.curfew)) : QString();
        row.status_text = to_qstring(status.text);
        row.row_index = static_cast<int>(i);
        row.is_applied = record.applied;
        row.is_blocked_now = status.blocked;
        row.is_paused = record.paused_until > now;
        if (row.rule_kind != 0) {
            ++rules;
            if (!record.applied)
                ++not_set_up;
        }
        if (status.blocked)
            ++blocked_now;
        plan.any_device_paused = plan.any_device_paused || row.is_paused;
        plan.rows.push_back(std::move(row));
    }
    std::stable_sort(plan.rows.begin(), plan.rows.end(), [](const AccessRow& a, const AccessRow& b) {
        return a.rule_kind != 0 && b.rule_kind == 0;
    });

    if (plan.rows.empty())
        plan.summary_text = QStringLiteral("No devices found yet.");
    else if (rules == 0)
        plan.summary_text = QStringLiteral(
            "No rules yet: every device can reach the Internet. Click \"Always allowed\" on a device to start a plan.");
    else
        plan.summary_text = QStringLiteral("%1 device%2 with a rule. %3 still to set up on your router. %4 blocked "
                                           "right now.")
                                .arg(QString::number(rules),
                                    rules == 1 ? QString() : QStringLiteral("s"),
                                    not_set_up == 0 ? QStringLiteral("None") : QString::number(not_set_up),
                                    QString::number(blocked_now));

    std::string maker;
    for (const auto& entry : entries)
        if (entry.kind == "router") {
            maker = entry.maker;
            break;
        }
    const core::RouterAdvice advice = core::router_brand_advice(maker);
    plan.router_maker_name = to_qstring(advice.brand);
    std::string joined;
    for (std::size_t k = 0; k < advice.steps.size(); ++k) {
        if (k > 0)
            joined += '\n';
        joined += advice.steps[k];
    }
    plan.router_advice_text = to_qstring(joined);
    return plan;
}

} // namespace lib
