#include "lib/state/admin_gate.h"

#include "lib/state/admin_session.h"

#include <chrono>
#include <utility>

namespace lib
{

void HeldAction::run()
{
    std::function<void(QObject&)> rerun = std::exchange(m_rerun, {});
    if (!rerun || QThread::currentThread() != m_thread)
        return;
    QPointer<QObject> window = m_window;
    if (!window)
        return;
    rerun(*window);
}

bool require_admin_then(AdminSession& session, const QString& reason, HeldAction action)
{
    if (!session.store.record)
        return true;
    if (session.signed_in()) {
        core::admin_unlock_extend(session.deadline, session.now());
        return true;
    }
    // The opener may clear the slot (a fresh dialog); the action goes in after it.
    if (session.sign_in_opener)
        session.sign_in_opener(reason);
    session.hold(std::move(action));
    return false;
}

} // namespace lib
