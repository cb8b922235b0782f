#include "lib/state/snapshot_source.h"

#include <QCoreApplication>
#include <QThread>

namespace lib
{

std::optional<core::NetworkSnapshot> snapshot_for_this_thread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        return core::get_network_snapshot();
    return core::wait_for_network_snapshot();
}

} // namespace lib
