#pragma once

#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace test
{

/// Runs this thread's events until `done` holds or `limit` passes; whether it holds at the end.
inline bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = hang_limit)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limit.count()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return done();
}

/// Runs this thread's events until a closure posted now has run. Posted closures run in order, so whatever was
/// posted to the application before has had its turn by then. Whether the closure ran before the hang limit.
inline bool drain_posted_events()
{
    const auto reached = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [reached] {
            *reached = true;
        },
        Qt::QueuedConnection);
    return wait_until([&] {
        return *reached;
    });
}

/// Runs this thread's events until a timer armed now for `span` has fired. Timers fire in the order they fall due,
/// so every timer of this thread that was due within `span` has had its turn by then, however busy the machine: for
/// checks that what such a timer does happened once, or did not happen. Whether the timer fired before the hang
/// limit.
inline bool run_timers_due_within(std::chrono::milliseconds span)
{
    const auto fired = std::make_shared<bool>(false);
    QTimer::singleShot(span, Qt::PreciseTimer, QCoreApplication::instance(), [fired] {
        *fired = true;
    });
    return wait_until([&] {
        return *fired;
    });
}

} // namespace test
