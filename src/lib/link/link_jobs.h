#pragma once

#include "core/link/link_address.h"
#include "core/link/link_group_ops.h"
#include "core/link/link_join.h"
#include "core/link/link_notifier.h"
#include "core/link/link_search.h"
#include "core/link/link_server.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core
{
class LinkState;
}

namespace lib
{

class JobRunner;

/// Runs `apply` on the UI thread when `target` still exists then. Callable from any thread.
void post_link_result(QPointer<QObject> target, std::function<void()> apply);

/// What every Link job needs: the shared state, the notifier and the port this computer's Link server uses.
struct LinkJobContext {
    std::shared_ptr<core::LinkState> state;
    core::LinkNotifierHandle notifier;
    std::uint16_t port = core::link_port;
};

/// The notifier of the Link operations: `changed` posts `records_changed`, `notice` posts `show_notice` with the
/// sentence, both to run on `target`'s thread while it exists.
[[nodiscard]] core::LinkNotifierHandle make_link_notifier(QPointer<QObject> target,
    std::function<void()> records_changed,
    std::function<void(const QString&)> show_notice);

/// Starts the Link server unless one runs; none on success or when it already runs, else the sentence for the
/// user. Runs on the UI thread.
[[nodiscard]] std::optional<QString>
ensure_link_server(std::optional<core::LinkServerHandle>& running, bool link_enabled, const LinkJobContext& context);

/// The job results as the UI thread receives them.
struct LinkSearchOutcome {
    std::vector<std::string> names;
    bool quiet = false;
};
struct JoinListOutcome {
    std::vector<core::FoundLink> shown;
};

/// Each job runs its Link operation on `runner` and hands the outcome to `done` on `target`'s thread, only while
/// `target` exists. The jobs copy what they use and touch nothing of the UI. The search, join-status and join-list
/// jobs end as soon as the runner asks them to stop; their Link operation then finishes unwatched and its outcome is
/// dropped.
void start_link_search_job(JobRunner& runner,
    LinkJobContext context,
    std::vector<std::string> ips,
    bool quiet,
    QPointer<QObject> target,
    std::function<void(const LinkSearchOutcome&)> done);
void start_join_job(JobRunner& runner,
    LinkJobContext context,
    core::LinkAddress address,
    std::string password,
    QPointer<QObject> target,
    std::function<void(const core::LinkResult<core::JoinAnswer>&)> done);
void start_join_status_job(JobRunner& runner,
    LinkJobContext context,
    std::vector<std::string> ips,
    QPointer<QObject> target,
    std::function<void(const std::optional<core::JoinStatus>&)> done);
void start_join_list_job(JobRunner& runner,
    LinkJobContext context,
    std::vector<std::string> ips,
    QPointer<QObject> target,
    std::function<void(const JoinListOutcome&)> done);

/// The Link page's message for each outcome; none leaves the message as it is.
[[nodiscard]] std::optional<QString> link_search_message(const LinkSearchOutcome& outcome);
[[nodiscard]] QString join_message(const core::LinkResult<core::JoinAnswer>& result);
[[nodiscard]] std::optional<QString> join_status_message(const std::optional<core::JoinStatus>& status);
/// The Link page's message once an admin approved the computer with the key text `key`, told from what came of it
/// and what this computer now holds of it: a member that links, a computer that links but is not listed because the
/// Link is full, or a request that waits because this computer knows as many computers as it can. None when there
/// was no request.
[[nodiscard]] std::optional<QString>
approval_message(core::LinkState& link, const std::string& key, const core::JoinApproval& approval);

} // namespace lib
