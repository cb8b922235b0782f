#pragma once

#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>
#include <utility>

namespace lib
{

/// What every handler and timer body installed on a window holds: the UI thread it was made on, a weak handle to
/// the window (any facade, a QObject) and a weak handle to the state it works on. Neither handle keeps its object
/// alive.
template <class Window, class State>
class WindowBinding
{
public:
    WindowBinding(Window& window, const std::shared_ptr<State>& app)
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
        QPointer<Window> window = m_window;
        if (!window)
            return;
        const std::shared_ptr<State> app = m_app.lock();
        if (!app)
            return;
        std::forward<Body>(body)(*window, *app);
    }

private:
    QThread* m_thread;
    QPointer<Window> m_window;
    std::weak_ptr<State> m_app;
};

/// A callback handler that does nothing when raised off the UI thread or after the window or the state is gone.
/// `body` is called as body(window, app, args...).
template <class... Args, class Window, class State, class Body>
[[nodiscard]] std::function<void(Args...)> bound_handler(Window& window, const std::shared_ptr<State>& app, Body body)
{
    return [binding = WindowBinding<Window, State>(window, app), body = std::move(body)](Args... args) {
        binding.run([&](Window& w, State& a) {
            body(w, a, args...);
        });
    };
}

} // namespace lib
