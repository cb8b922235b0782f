#pragma once

#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>
#include <utility>

namespace lib
{

/// The UI thread a handler was made on and a weak handle to its window (any facade, a QObject); it never keeps
/// the window alive.
template <class Window>
class WindowGuard
{
public:
    explicit WindowGuard(Window& window)
        : m_thread(QThread::currentThread())
        , m_window(&window)
    {
    }

    /// The window when called on the recorded thread while the window still exists; otherwise null.
    [[nodiscard]] Window* live() const
    {
        if (QThread::currentThread() != m_thread)
            return nullptr;
        return m_window.data();
    }

private:
    QThread* m_thread;
    QPointer<Window> m_window;
};

/// What every handler and timer body installed on a window holds: the UI thread it was made on, a weak handle to
/// the window (any facade, a QObject) and a weak handle to the state it works on. Neither handle keeps its object
/// alive.
template <class Window, class State>
class WindowBinding
{
public:
    WindowBinding(Window& window, const std::shared_ptr<State>& app)
        : m_window(window)
        , m_app(app)
    {
    }

    /// Runs `body(window, app)` when called on the recorded thread while both still exist; otherwise nothing.
    template <class Body>
    void run(Body&& body) const
    {
        Window* window = m_window.live();
        if (!window)
            return;
        const std::shared_ptr<State> app = m_app.lock();
        if (!app)
            return;
        std::forward<Body>(body)(*window, *app);
    }

private:
    WindowGuard<Window> m_window;
    std::weak_ptr<State> m_app;
};

/// The parts of a state that one feature's handlers use. `Parts` is a small struct of references into a state held
/// by a shared_ptr, which never moves; the handle holds that state weakly and hands out the parts only while the
/// state still exists, so a feature is wired with its parts rather than the whole state. Cheap to copy.
template <class Parts>
class StateParts
{
public:
    template <class State>
    StateParts(const std::shared_ptr<State>& state, const Parts& parts)
        : m_state(state)
        , m_parts(parts)
    {
    }

    /// Runs `body(parts)` while the state exists, keeping it alive meanwhile; otherwise nothing.
    template <class Body>
    void run(Body&& body) const
    {
        const std::shared_ptr<const void> alive = m_state.lock();
        if (!alive)
            return;
        Parts parts = m_parts;
        std::forward<Body>(body)(parts);
    }

private:
    std::weak_ptr<const void> m_state;
    Parts m_parts;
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

/// The same for a handler that takes only its feature's parts: `body` is called as body(window, parts, args...).
template <class... Args, class Window, class Parts, class Body>
[[nodiscard]] std::function<void(Args...)> bound_handler(Window& window, const StateParts<Parts>& parts, Body body)
{
    return [guard = WindowGuard<Window>(window), parts, body = std::move(body)](Args... args) {
        Window* w = guard.live();
        if (!w)
            return;
        parts.run([&](Parts& p) {
            body(*w, p, args...);
        });
    };
}

} // namespace lib
