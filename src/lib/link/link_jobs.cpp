#include "lib/link/link_jobs.h"

#include "core/link/link_group.h"
#include "core/link/link_group_ops.h"
#include "core/link/link_state.h"
#include "core/link/peer_book.h"
#include "lib/window/job_post.h"
#include "lib/window/unwaited_work.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <optional>

namespace lib
{

void post_link_result(QPointer<QObject> target, std::function<void()> apply)
{
    post_to_ui_thread(target, [apply = std::move(apply)](QObject&) {
        apply();
    });
}

core::LinkNotifierHandle make_link_notifier(QPointer<QObject> target,
    std::function<void()> records_changed,
    std::function<void(const QString&)> show_notice)
{
    auto notifier = std::make_shared<core::LinkNotifier>();
    notifier->on_changed = [target, records_changed] {
        post_link_result(target, records_changed);
    };
    notifier->on_notice = [target, show_notice](const std::string& text) {
        post_link_result(target, [show_notice, text = QString::fromStdString(text)] {
            show_notice(text);
        });
    };
    return notifier;
}

std::optional<QString>
ensure_link_server(std::optional<core::LinkServerHandle>& running, bool link_enabled, const LinkJobContext& context)
{
    if (!link_enabled)
        return QStringLiteral("Link is switched off in this mode.");
    if (running && !running->stop->load())
        return std::nullopt;
    auto started = core::start_link_server(context.state, context.notifier, context.port);
    if (!started.handle)
        return QStringLiteral("Could not start listening for other computers (%1). Is another copy running?")
            .arg(QString::fromStdString(started.error.message()));
    running = started.handle;
    return std::nullopt;
}

namespace
{

// No exception may leave a job: a failure becomes the empty outcome.
template <class Work>
void run_job(JobRunner& runner, Work work)
{
    (void)runner.start(std::function<void()>([work = std::move(work)]() mutable {
        try {
            work();
        } catch (...) {
        }
    }));
}

// Runs `work` unwaited and hands its value to `deliver` unless the job is asked to stop first: a peer that stalls a
// search then never holds up the quit. What the work finds after a stop is dropped.
template <class Value>
void start_link_unwaited(JobRunner& runner, std::function<Value()> work, std::function<void(Value)> deliver)
{
    // The Link's work does not look at the stop, so the quit gives it no time to end.
    (void)start_unwaited_job<Value>(
        runner,
        [work = std::move(work)](const core::JobControl&) {
            return work();
        },
        std::move(deliver),
        std::chrono::milliseconds(0));
}

} // namespace

void start_link_search_job(JobRunner& runner,
    LinkJobContext context,
    std::vector<std::string> ips,
    bool quiet,
    QPointer<QObject> target,
    std::function<void(const LinkSearchOutcome&)> done)
{
    start_link_unwaited<LinkSearchOutcome>(
        runner,
        [context = std::move(context), ips = std::move(ips), quiet] {
            return LinkSearchOutcome{core::search_link_computers(*context.state, *context.notifier, ips, context.port),
                quiet};
        },
        [target, done = std::move(done)](LinkSearchOutcome outcome) {
            post_link_result(target, [done, outcome = std::move(outcome)] {
                done(outcome);
            });
        });
}

void start_join_job(JobRunner& runner,
    LinkJobContext context,
    core::LinkAddress address,
    std::string password,
    QPointer<QObject> target,
    std::function<void(const core::LinkResult<core::JoinAnswer>&)> done)
{
    run_job(runner,
        [context = std::move(context), address, password = std::move(password), target, done = std::move(done)] {
            auto result = core::join_link(*context.state, context.port, *context.notifier, address, password);
            post_link_result(target, [done, result = std::move(result)] {
                done(result);
            });
        });
}

void start_join_status_job(JobRunner& runner,
    LinkJobContext context,
    std::vector<std::string> ips,
    QPointer<QObject> target,
    std::function<void(const std::optional<core::JoinStatus>&)> done)
{
    start_link_unwaited<std::optional<core::JoinStatus>>(
        runner,
        [context = std::move(context), ips = std::move(ips)] {
            return core::check_join_status(*context.state, *context.notifier, ips, context.port);
        },
        [target, done = std::move(done)](std::optional<core::JoinStatus> status) {
            post_link_result(target, [done, status = std::move(status)] {
                done(status);
            });
        });
}

void start_join_list_job(JobRunner& runner,
    LinkJobContext context,
    std::vector<std::string> ips,
    QPointer<QObject> target,
    std::function<void(const JoinListOutcome&)> done)
{
    start_link_unwaited<JoinListOutcome>(
        runner,
        [context = std::move(context), ips = std::move(ips)] {
            const auto found = core::link_search(*context.state, ips);
            const core::State snapshot = core::group_snapshot(*context.state);
            return JoinListOutcome{
                core::joinable_links_to_show(found, snapshot.group.has_value(), snapshot.joining.has_value())};
        },
        [target, done = std::move(done)](JoinListOutcome outcome) {
            post_link_result(target, [done, outcome = std::move(outcome)] {
                done(outcome);
            });
        });
}

std::optional<QString> link_search_message(const LinkSearchOutcome& outcome)
{
    if (!outcome.names.empty()) {
        QStringList names;
        for (const auto& name : outcome.names)
            names.push_back(QString::fromStdString(name));
        return QStringLiteral("Up to date with: %1.").arg(names.join(QStringLiteral(", ")));
    }
    if (outcome.quiet)
        return std::nullopt;
    return QStringLiteral("None of your other computers could be reached. They need to be switched on, on this "
                          "network, with the program open.");
}

QString join_message(const core::LinkResult<core::JoinAnswer>& result)
{
    if (!result.ok())
        return QString::fromStdString(core::display_link_error(result.error()));
    return QStringLiteral("Asked to join Link: %1. An admin on %2 has to approve this computer. You can close this "
                          "window: it joins by itself once they do.")
        .arg(QString::fromStdString(result.value().link_name), QString::fromStdString(result.value().host_name));
}

std::optional<QString> join_status_message(const std::optional<core::JoinStatus>& status)
{
    if (!status)
        return std::nullopt;
    switch (status->kind) {
    case core::JoinStatus::Kind::Denied:
        return QStringLiteral("An admin said no to this computer's request to join.");
    case core::JoinStatus::Kind::Approved:
        if (!status->listed)
            return QStringLiteral("Approved. This computer links with %1, but that computer's Link is full (%2 "
                                  "computers), so this computer is not listed among its computers and links with %1 "
                                  "only.")
                .arg(QString::fromStdString(status->text), QString::number(core::max_group_members));
        return QStringLiteral("Approved. This computer joined the Link through %1.")
            .arg(QString::fromStdString(status->text));
    case core::JoinStatus::Kind::Waiting:
    case core::JoinStatus::Kind::Failed:
        break;
    }
    return std::nullopt;
}

std::optional<QString>
approval_message(core::LinkState& link, const std::string& key, const core::JoinApproval& approval)
{
    const QString who = QString::fromStdString(approval.name);
    switch (approval.outcome) {
    case core::JoinApproval::Outcome::NoRequest:
        return std::nullopt;
    case core::JoinApproval::Outcome::PeerBookFull:
        return QStringLiteral("This computer already knows %1 computers, so %2 cannot be added yet. Remove computers "
                              "that are gone on the Link page, then approve %2 again: its request waits here.")
            .arg(QString::number(core::max_peers), who);
    case core::JoinApproval::Outcome::Approved:
        break;
    }
    if (!core::is_group_member(core::group_snapshot(link), key))
        return QStringLiteral("%1 was approved and links with this computer, but this computer's Link is full (%2 "
                              "computers), so %1 is not listed among its computers. Remove computers that are gone "
                              "on the Link page.")
            .arg(who, QString::number(core::max_group_members));
    return QStringLiteral("%1 was approved. It joins the Link the next time it checks (within a minute), and the "
                          "other computers learn about it as they update.")
        .arg(who);
}

} // namespace lib
