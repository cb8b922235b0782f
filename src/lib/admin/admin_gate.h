#pragma once

#include <QPointer>
#include <QString>
#include <QThread>

#include <functional>
#include <optional>

namespace lib
{

class MainWindow;
struct AppState;

/// A protected call that the gate refused, kept until the admin signs in. It runs at most once, only on the
/// thread that made it and only while the window still exists; it never keeps the window alive. Callers capture
/// stable keys (a device key, a share name) rather than row numbers and re-resolve them when it runs, so a rebuild
/// in between cannot point it at another row.
class HeldAction
{
public:
    HeldAction() = default;
    HeldAction(MainWindow& window, std::function<void(MainWindow&)> rerun);

    /// Runs the kept call; a second run, another thread or a closed window does nothing.
    void run();
    [[nodiscard]] bool empty() const { return !m_rerun; }

private:
    QThread* m_thread = nullptr;
    QPointer<MainWindow> m_window;
    std::function<void(MainWindow&)> m_rerun;
};

/// True: the admin may act now (no admin password, or signed in; a sign-in is then extended to 900 s from now)
/// and `action` is dropped unrun. False: the sign-in dialog was opened with `reason` and `action` is held.
[[nodiscard]] bool require_admin_then(MainWindow& window, AppState& app, const QString& reason, HeldAction action);

/// The UI thread's one held action: set replaces (and drops) the one held before; clear drops it; take empties the
/// slot and hands it out.
void set_pending_admin_action(HeldAction action);
void clear_pending_admin_action();
[[nodiscard]] std::optional<HeldAction> take_pending_admin_action();

/// How the gate opens the sign-in dialog ("login" mode with the reason). The admin dialog installs its opener at
/// start; without one the gate only holds the action.
using SignInOpener = std::function<void(MainWindow&, AppState&, const QString& reason)>;
void set_sign_in_opener(SignInOpener opener);

} // namespace lib
