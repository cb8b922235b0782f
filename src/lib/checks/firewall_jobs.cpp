#include "lib/checks/firewall_jobs.h"

#include "lib/checks/check_panels.h"
#include "lib/main_window/main_window.h"
#include "lib/state/check_state.h"
#include "lib/state/start_facts.h"
#include "lib/window/job_post.h"

namespace lib
{

namespace
{

const QString waiting_text = QStringLiteral("Waiting for your permission...");

void record_opened(FirewallState& shared, core::FirewallKind kind)
{
    shared.record.answer = "opened";
    shared.record.kind = core::firewall_kind_name(kind);
    if (shared.path)
        core::firewall_answers_save(shared.record, *shared.path);
}

std::optional<core::FirewallAnswer> answer_of(const core::firewall_answers::Record& record)
{
    if (!record.answer && !record.kind)
        return std::nullopt;
    return core::FirewallAnswer{record.answer, record.kind};
}

/// Opening the port is offered for an unreadable firewall too, since it may be the one blocking.
bool state_allows(core::FirewallCheckState last, core::FirewallCheckState wanted)
{
    if (wanted == core::FirewallCheckState::Blocking)
        return core::firewall_state_may_block(last);
    return last == wanted;
}

/// The kind of the last check when it is in `state` and no change runs; the change is then marked as running. The
/// window is written only after the lock is released: a property write runs its handlers at once.
std::optional<core::FirewallKind>
begin_change(MainWindow& window, FirewallState& shared, core::FirewallCheckState state)
{
    std::optional<core::FirewallKind> kind;
    {
        std::lock_guard guard(shared.lock);
        if (!shared.last_check || !state_allows(shared.last_check->state, state))
            return std::nullopt;
        kind = shared.last_check->kind;
    }
    if (window.firewall_busy())
        return std::nullopt;
    window.set_firewall_busy(true);
    window.link_page_state().set_link_message(waiting_text);
    return kind;
}

/// Runs `change` on a worker when the last check is in `state`; on success `done` runs on the UI thread, otherwise
/// the failure becomes the Link message.
template <class Change, class Done>
void start_firewall_change(MainWindow& window,
    const std::shared_ptr<FirewallState>& shared,
    core::FirewallCheckState state,
    Change change,
    Done done)
{
    const auto kind = begin_change(window, *shared, state);
    if (!kind)
        return;
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target, shared, kind = *kind, change, done] {
        const auto failure = change(kind);
        post_to_ui_thread(target, [shared, kind, failure, done](MainWindow& w) {
            w.set_firewall_busy(false);
            if (failure) {
                w.link_page_state().set_link_message(QString::fromStdString(*failure));
                return;
            }
            done(w, shared, kind);
        });
    });
    if (!started)
        window.set_firewall_busy(false);
}

} // namespace

std::shared_ptr<FirewallState> shared_firewall_state(CheckState& checks, const StartFacts& start)
{
    if (!checks.firewall_state) {
        checks.firewall_state = std::make_shared<FirewallState>();
        checks.firewall_state->record = checks.firewall_answers;
        if (start.data_folder)
            checks.firewall_state->path = core::firewall_answers_path(*start.data_folder);
    }
    return checks.firewall_state;
}

void start_firewall_check(MainWindow& window, CheckState& checks, const StartFacts& start, bool offer, bool quiet)
{
    start_firewall_check(window, shared_firewall_state(checks, start), offer, quiet);
}

void start_firewall_check(MainWindow& window, const std::shared_ptr<FirewallState>& shared, bool offer, bool quiet)
{
    if (!quiet) {
        window.set_firewall_state_text(QStringLiteral("Checking your firewall..."));
        window.set_firewall_checking(true);
        window.set_firewall_checked_text(QString());
    }
    std::uint64_t run = 0;
    std::optional<core::FirewallAnswer> stored;
    {
        std::lock_guard guard(shared->lock);
        run = ++shared->checks_started;
        stored = answer_of(shared->record);
    }
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target, shared, stored, run, offer, quiet](const core::JobControl& control) {
        const core::FirewallCheck check = core::firewall_check(stored);
        if (!quiet)
            (void)control.sleep_for(shown_check_pause);
        post_to_ui_thread(target, [shared, check, run, offer, quiet](MainWindow& w) {
            bool newest = false;
            {
                std::lock_guard guard(shared->lock);
                newest = run > shared->check_shown;
                if (newest) {
                    shared->check_shown = run;
                    shared->last_check = check;
                }
            }
            if (newest)
                show_firewall_status(w, check);
            if (!quiet) {
                w.set_firewall_checking(false);
                w.set_firewall_checked_text(QStringLiteral("✔ Checked just now"));
            }
            if (offer)
                offer_link_port_prompt(w, *shared);
        });
    });
    if (!started && !quiet)
        window.set_firewall_checking(false);
}

void start_elevated_firewall_command(MainWindow& window, const std::shared_ptr<FirewallState>& shared)
{
    start_firewall_change(window,
        shared,
        core::FirewallCheckState::Blocking,
        core::elevated_shell,
        [](MainWindow& w, const std::shared_ptr<FirewallState>& state, core::FirewallKind kind) {
            const core::FirewallCheck opened{core::FirewallCheckState::Open, kind};
            {
                std::lock_guard guard(state->lock);
                state->last_check = opened;
                // A check that began before the port was opened would bring back the old state.
                state->check_shown = state->checks_started;
                record_opened(*state, kind);
            }
            show_firewall_status(w, opened);
            w.link_page_state().set_link_message(
                QStringLiteral("Done. Your other computers can now reach this one from your home network."));
            w.set_notice_text(QStringLiteral("Port %1 is now open for your home network.").arg(core::link_port));
        });
}

void start_firewall_fix(MainWindow& window, const std::shared_ptr<FirewallState>& shared)
{
    start_firewall_change(window,
        shared,
        core::FirewallCheckState::Off,
        core::firewall_fix,
        [](MainWindow& w, const std::shared_ptr<FirewallState>& state, core::FirewallKind kind) {
            {
                std::lock_guard guard(state->lock);
                record_opened(*state, kind);
            }
            w.link_page_state().set_link_message(
                QStringLiteral("The firewall is on, and your home computers can reach this one."));
            w.set_notice_text(QStringLiteral("Your firewall is now on."));
            start_firewall_check(w, state, false, false);
        });
}

void decline_link_port(FirewallState& shared)
{
    std::lock_guard guard(shared.lock);
    shared.record.answer = "declined";
    shared.record.kind.reset();
    if (shared.path)
        core::firewall_answers_save(shared.record, *shared.path);
}

} // namespace lib
