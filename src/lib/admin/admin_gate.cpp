#include "lib/admin/admin_gate.h"

#include "lib/start/app_state.h"
#include "lib/main_window/main_window.h"

#include <chrono>
#include <utility>

namespace lib
{

namespace
{

// One slot per UI thread; held actions refuse to run elsewhere anyway.
thread_local std::optional<HeldAction> t_pending_action;
thread_local SignInOpener t_sign_in_opener;

} // namespace

HeldAction::HeldAction(MainWindow& window, std::function<void(MainWindow&)> rerun)
    : m_thread(QThread::currentThread())
    , m_window(&window)
    , m_rerun(std::move(rerun))
{
}

void HeldAction::run()
{
    std::function<void(MainWindow&)> rerun = std::exchange(m_rerun, {});
    if (!rerun || QThread::currentThread() != m_thread)
        return;
    QPointer<MainWindow> window = m_window;
    if (!window)
        return;
    rerun(*window);
}

bool require_admin_then(MainWindow& window, AppState& app, const QString& reason, HeldAction action)
{
    if (!app.admin.record)
        return true;
    const auto now = std::chrono::steady_clock::now();
    if (app.admin_deadline && now < *app.admin_deadline) {
        core::admin_unlock_extend(app.admin_deadline, std::chrono::steady_clock::now());
        return true;
    }
    // The opener may clear the slot (a fresh dialog); the action goes in after it.
    if (t_sign_in_opener)
        t_sign_in_opener(window, app, reason);
    set_pending_admin_action(std::move(action));
    return false;
}

void set_pending_admin_action(HeldAction action)
{
    t_pending_action = std::move(action);
}

void clear_pending_admin_action()
{
    t_pending_action.reset();
}

std::optional<HeldAction> take_pending_admin_action()
{
    return std::exchange(t_pending_action, std::nullopt);
}

void set_sign_in_opener(SignInOpener opener)
{
    t_sign_in_opener = std::move(opener);
}

} // namespace lib
