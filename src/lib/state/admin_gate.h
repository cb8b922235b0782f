#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace lib
{

struct AdminSession;

/// A protected call that the gate refused, kept until the admin signs in. It runs at most once, only on the
/// thread that made it and only while its window (any facade, a QObject) still exists; it never keeps the window
/// alive. Callers capture stable keys (a device key, a share name) rather than row numbers and re-resolve them when
/// it runs, so a rebuild in between cannot point it at another row.
class HeldAction
{
public:
    HeldAction() = default;

    /// `rerun` is called as rerun(window).
    template <class Window, class Rerun>
    HeldAction(Window& window, Rerun rerun)
        : m_thread(QThread::currentThread())
        , m_window(&window)
        , m_rerun([rerun = std::move(rerun)](QObject& held) mutable {
            rerun(static_cast<Window&>(held));
        })
    {
        static_assert(std::is_base_of_v<QObject, Window>, "a held action's window is a QObject facade");
    }

    /// Runs the kept call; a second run, another thread or a closed window does nothing.
    void run();
    [[nodiscard]] bool empty() const
    {
        return !m_rerun;
    }

private:
    QThread* m_thread = nullptr;
    QPointer<QObject> m_window;
    std::function<void(QObject&)> m_rerun;
};

/// True: the admin may act now (no admin password, or signed in; a sign-in is then extended to 900 s from now)
/// and `action` is dropped unrun. False: the session's sign-in opener was called with `reason` and `action` is held
/// in the session.
[[nodiscard]] bool require_admin_then(AdminSession& session, const QString& reason, HeldAction action);

} // namespace lib
