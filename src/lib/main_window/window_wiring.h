#pragma once

#include "lib/start/app_state.h"
#include "lib/main_window/main_window.h"

#include <QPointer>
#include <QThread>

#include <memory>
#include <utility>

namespace lib
{

/// What every handler and timer body installed on the main window holds: the UI thread it was made on, a weak
/// handle to the window and a weak handle to the application state. Neither handle keeps its object alive.
class WindowBinding
{
public:
    WindowBinding(MainWindow& window, const std::shared_ptr<AppState>& app)
        : m_thread(QThread::currentThread())
        , m_window(&window)
        , m_app(app)
    {
    }

    /// Runs `body(window, app)` when called on the recorded thread while both still exist; otherwise nothing.
    template <class Body>
    void run(Body&& body) const
    {
        if (QThread::currentThread() != m_thread)
            return;
        QPointer<MainWindow> window = m_window;
        if (!window)
            return;
        const std::shared_ptr<AppState> app = m_app.lock();
        if (!app)
            return;
        std::forward<Body>(body)(*window, *app);
    }

private:
    QThread* m_thread;
    QPointer<MainWindow> m_window;
    std::weak_ptr<AppState> m_app;
};

/// A callback handler that does nothing when raised off the UI thread or after the window or the state is gone.
/// `body` is called as body(window, app, args...).
template <class... Args, class Body>
[[nodiscard]] std::function<void(Args...)>
bound_handler(MainWindow& window, const std::shared_ptr<AppState>& app, Body body)
{
    return [binding = WindowBinding(window, app), body = std::move(body)](Args... args) {
        binding.run([&](MainWindow& w, AppState& a) {
            body(w, a, args...);
        });
    };
}

} // namespace lib
