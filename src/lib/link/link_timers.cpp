#include "lib/link/link_timers.h"

#include "core/link/link_group_ops.h"
#include "core/link/link_state.h"
#include "lib/link/link_handlers.h"
#include "lib/link/link_jobs.h"
#include "lib/link/link_start.h"
#include "lib/main_window/main_window.h"
#include "lib/view/view_history_rows.h"
#include "lib/window/job_runner.h"

namespace lib
{

namespace
{

LinkJobContext link_job_context(const LinkService& link)
{
    return LinkJobContext{link.link_state, link.link_notifier, running_link_port(link)};
}

} // namespace

void start_link_search(MainWindow& window, LinkParts& parts, bool repeated)
{
    if (!parts.start.link_enabled) {
        if (!repeated)
            window.link_page_state().set_link_message(QStringLiteral("Link is switched off in this mode."));
        return;
    }
    if (!parts.link.link_state || !parts.link.link_notifier || window.link_page_state().link_busy()
        || !core::has_link_group(*parts.link.link_state))
        return;
    window.link_page_state().set_link_busy(true);
    if (!repeated)
        window.link_page_state().set_link_message(QStringLiteral("Looking for your other computers..."));
    const QPointer<MainWindow> target(&window);
    start_link_search_job(parts.jobs,
        link_job_context(parts.link),
        link_candidate_addresses(parts.devices),
        repeated,
        QPointer<QObject>(target.data()),
        [target, changed = parts.link.config_changed](const LinkSearchOutcome& outcome) {
            if (!target)
                return;
            target->link_page_state().set_link_busy(false);
            if (const auto message = link_search_message(outcome))
                target->link_page_state().set_link_message(*message);
            if (changed)
                changed();
        });
}

void poll_join_status(MainWindow& window, LinkParts& parts)
{
    if (!parts.start.link_enabled || window.link_page_state().link_busy() || !parts.link.link_state
        || !parts.link.link_notifier)
        return;
    if (!core::group_snapshot(*parts.link.link_state).joining)
        return;
    const QPointer<MainWindow> target(&window);
    start_join_status_job(parts.jobs,
        link_job_context(parts.link),
        link_candidate_addresses(parts.devices),
        QPointer<QObject>(target.data()),
        [target, changed = parts.link.config_changed](const std::optional<core::JoinStatus>& status) {
            if (!target)
                return;
            if (const auto message = join_status_message(status))
                target->link_page_state().set_link_message(*message);
            if (changed)
                changed();
        });
}

void refresh_joinable_links(MainWindow& window, LinkParts& parts)
{
    if (!parts.start.real_network) {
        show_sample_joinable_links(window);
        return;
    }
    if (!parts.start.link_enabled || !parts.link.link_state || window.link_page_state().link_search_busy())
        return;
    window.link_page_state().set_link_search_busy(true);
    const QPointer<MainWindow> target(&window);
    start_join_list_job(parts.jobs,
        link_job_context(parts.link),
        link_candidate_addresses(parts.devices),
        QPointer<QObject>(target.data()),
        [target](const JoinListOutcome& outcome) {
            if (!target)
                return;
            std::vector<JoinableLinkRow> rows;
            rows.reserve(outcome.shown.size());
            for (const auto& found : outcome.shown)
                rows.push_back(joinable_link_row(found));
            target->link_page_state().set_joinable_links(std::move(rows));
            target->link_page_state().set_link_search_busy(false);
        });
}

} // namespace lib
