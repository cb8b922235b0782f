#pragma once

#include "lib/window/job_runner.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <utility>

namespace lib
{

/// Hands `apply` to the UI thread's event loop; there it runs with the target only while the target still exists
/// and lives on that thread, else it is dropped. False when no event loop can take it (the closure is dropped at
/// once). Any thread.
template <class Target, class Apply>
bool post_to_ui_thread(const QPointer<Target>& target, Apply&& apply)
{
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app)
        return false;
    return QMetaObject::invokeMethod(
        app,
        [target, apply = std::forward<Apply>(apply)]() mutable {
            if (target && target->thread() == QThread::currentThread())
                apply(*target);
        },
        Qt::QueuedConnection);
}

} // namespace lib
