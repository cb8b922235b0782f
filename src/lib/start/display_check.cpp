#include "lib/start/display_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QStringList>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace lib
{

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

namespace
{

std::string quoted(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

// The platforms the toolkit tries, in its order: QT_QPA_PLATFORM when set (a ';' list whose entries may carry
// ':' arguments), else X11, after Wayland in a Wayland session outside GNOME.
QStringList platform_candidates()
{
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList names;
    if (!chosen.isEmpty()) {
        for (const QString& entry : chosen.split(u';', Qt::SkipEmptyParts))
            names.append(entry.section(u':', 0, 0).toLower());
        return names;
    }
    if (qgetenv("XDG_SESSION_TYPE") == "wayland") {
        const QByteArray desktops =
            qgetenv("XDG_CURRENT_DESKTOP").toLower() + ' ' + qgetenv("XDG_SESSION_DESKTOP").toLower();
        if (!desktops.contains("gnome"))
            names.append(QStringLiteral("wayland"));
    }
    names.append(QStringLiteral("xcb"));
    return names;
}

// Whether something listens on a Unix socket. Non-blocking, so a display server too busy to accept still counts
// as there instead of holding up the start.
bool socket_answers(const QByteArray& path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EAGAIN;
    ::close(fd);
    return answers;
}

// DISPLAY is "[host]:number[.screen]"; a local display listens on the abstract and the file socket of its number,
// a display on another host is left for the toolkit to reach.
std::optional<std::string> x11_display_unreachable()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return std::string("there is no display to open it on (DISPLAY is not set)");
    const qsizetype colon = display.lastIndexOf(u':');
    const QString host = colon < 0 ? QString() : display.left(colon);
    const QString number = colon < 0 ? QString() : display.mid(colon + 1).section(u'.', 0, 0);
    bool is_number = false;
    (void)number.toUInt(&is_number);
    if (colon < 0 || !is_number)
        return "the display " + quoted(display) + " is not a valid display name";
    if (host.startsWith(u'/')) {
        if (socket_answers(QFile::encodeName(host), false))
            return std::nullopt;
    } else if (!host.isEmpty() && host != QLatin1String("unix")) {
        return std::nullopt;
    } else {
        const QByteArray socket = "/tmp/.X11-unix/X" + number.toLatin1();
        if (socket_answers(socket, true) || socket_answers(socket, false))
            return std::nullopt;
    }
    return "could not connect to the display " + quoted(display);
}

// The Wayland client library's rule: WAYLAND_SOCKET, else WAYLAND_DISPLAY (default "wayland-0"), relative to
// XDG_RUNTIME_DIR unless absolute.
std::optional<std::string> wayland_display_unreachable()
{
    if (!qEnvironmentVariable("WAYLAND_SOCKET").isEmpty())
        return std::nullopt;
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    QString path = name;
    if (!name.startsWith(u'/')) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return std::string("there is no Wayland display to open it on (XDG_RUNTIME_DIR is not set)");
        path = runtime + u'/' + name;
    }
    if (socket_answers(QFile::encodeName(path), false))
        return std::nullopt;
    return "could not connect to the Wayland display " + quoted(name);
}

QStringList platform_plugin_folders()
{
    QStringList folders;
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders.append(own);
    for (const QString& path : QCoreApplication::libraryPaths())
        folders.append(path + QStringLiteral("/platforms"));
    return folders;
}

// The plugin file whose metadata names the platform among its keys; the toolkit compares them lower-cased.
std::optional<QString> platform_plugin_file(const QString& platform)
{
    for (const QString& folder : platform_plugin_folders()) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files)) {
            const QString path = dir.filePath(name);
            if (!QLibrary::isLibrary(path))
                continue;
            const QJsonObject meta = QPluginLoader(path).metaData().value(QLatin1String("MetaData")).toObject();
            for (const auto& key : meta.value(QLatin1String("Keys")).toArray()) {
                if (key.toString().toLower() == platform)
                    return path;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> platform_unavailable(const QString& platform)
{
    if (platform == QLatin1String("xcb")) {
        if (auto why = x11_display_unreachable())
            return why;
    } else if (platform.startsWith(QLatin1String("wayland"))) {
        if (auto why = wayland_display_unreachable())
            return why;
    }
    const auto file = platform_plugin_file(platform);
    if (!file)
        return "the platform " + quoted(platform) + " is not installed";
    // Loading now names a library the plugin is missing, where the toolkit would only end the process.
    QPluginLoader loader(*file);
    if (!loader.load())
        return "the platform " + quoted(platform) + " could not be loaded (" + loader.errorString().toStdString() + ")";
    return std::nullopt;
}

} // namespace

std::optional<std::string> display_unavailable_reason()
{
    const QStringList candidates = platform_candidates();
    if (candidates.isEmpty())
        return std::string("QT_QPA_PLATFORM names no platform");
    std::string reasons;
    for (const QString& platform : candidates) {
        const auto why = platform_unavailable(platform);
        if (!why)
            return std::nullopt;
        if (!reasons.empty())
            reasons += "; ";
        reasons += *why;
    }
    return reasons;
}

#else

std::optional<std::string> display_unavailable_reason()
{
    return std::nullopt;
}

#endif

} // namespace lib
