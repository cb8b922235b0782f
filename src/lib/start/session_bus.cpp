#include "lib/start/session_bus.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/stat.h>
#endif

namespace lib
{

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

namespace
{

bool user_bus_socket_exists()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat info {
    };
    const QByteArray path = QFile::encodeName(runtime + QStringLiteral("/bus"));
    return ::stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

void keep_session_bus_from_autolaunching()
{
    if (!qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").isEmpty() || user_bus_socket_exists())
        return;
    // An address of a kind the library does not know makes every session-bus connection fail at once, with no
    // daemon started.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
}

#else

void keep_session_bus_from_autolaunching()
{
}

#endif

} // namespace lib
