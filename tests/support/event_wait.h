#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <memory>

namespace test
{

/// Runs this thread's events until `done` holds or five seconds pass; whether it holds at the end.
inline bool wait_until(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return done();
}

/// Runs this thread's events until a closure posted now has run. Posted closures run in order, so whatever was
/// posted to the application before has had its turn by then. Whether the closure ran within five seconds.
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

} // namespace test
