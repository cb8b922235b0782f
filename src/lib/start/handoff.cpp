#include "lib/start/handoff.h"

#include "lib/start/start_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#ifndef Q_OS_WIN
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lib
{

namespace
{

constexpr int connect_timeout_ms = 700;
constexpr int read_timeout_ms = 1000;
// A longer line is cut here, so a client cannot make the listener hold more.
constexpr qsizetype line_buffer_size = 8192;
constexpr std::uint16_t port_base = 47400;

// Stateless, so a sequence cut off at the end counts as an error instead of waiting for more bytes.
bool is_valid_utf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

// The request in a received line: white space at both ends (Unicode's, not only ASCII's) does not count, and bytes
// that are not valid UTF-8 make the line empty.
bool is_share_line(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError() && text.trimmed() == QLatin1String("share");
}

std::optional<std::string> environment_text(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name).toStdString();
}

QByteArray request_line(const std::string& request)
{
    return request == "share" ? QByteArrayLiteral("share\n") : QByteArrayLiteral("show\n");
}

#ifdef Q_OS_WIN
bool send_over_tcp(const QByteArray& line)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), handoff_port_from_environment());
    if (!socket.waitForConnected(connect_timeout_ms))
        return false;
    if (socket.write(line) != line.size() || !socket.waitForBytesWritten(connect_timeout_ms))
        return false;
    socket.disconnectFromHost();
    return true;
}

#else
// The socket folders are closed to other users, but root may enter any of them and a file may have been put there
// by hand; the far end's owner is what counts.
bool is_this_users_peer(qintptr descriptor)
{
#ifdef SO_PEERCRED
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
        && credentials.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(static_cast<int>(descriptor), &uid, &gid) == 0 && uid == ::geteuid();
#endif
}

// A folder for the socket file: this user's, and closed to everyone else. A folder in the shared temporary folder
// must also be no link, since anyone may have made that name first.
bool is_private_folder(const QString& folder, bool follow_link)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {
    };
    const int status = follow_link ? ::stat(path.constData(), &info) : ::lstat(path.constData(), &info);
    return status == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::optional<QString> fallback_socket_folder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/zorvik-network-manager-") + QString::number(::geteuid());
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    if (!is_private_folder(folder, false)) {
        qCWarning(start_log) << "no hand-off to a running copy:" << folder << "is not a private folder of this user";
        return std::nullopt;
    }
    return folder;
}

bool send_over_local_socket(const QByteArray& line)
{
    const auto path = handoff_socket_path();
    if (!path)
        return false;
    QLocalSocket socket;
    socket.connectToServer(*path);
    if (!socket.waitForConnected(connect_timeout_ms))
        return false;
    if (!is_this_users_peer(socket.socketDescriptor())) {
        qCWarning(start_log) << "hand-off socket" << *path << "is served by another user; not handing off";
        socket.abort();
        return false;
    }
    if (socket.write(line) != line.size())
        return false;
    if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(connect_timeout_ms))
        return false;
    socket.disconnectFromServer();
    return true;
}
#endif

} // namespace

std::uint16_t handoff_port(const std::optional<std::string>& user_name)
{
    std::uint32_t h = 7;
    if (user_name && is_valid_utf8(QByteArray::fromStdString(*user_name))) {
        for (unsigned char byte : *user_name)
            h = h * 31u + byte;
    }
    return static_cast<std::uint16_t>(port_base + h % 100u);
}

std::uint16_t handoff_port_from_environment()
{
    return handoff_port(environment_text("USERNAME"));
}

std::optional<QString> handoff_socket_path()
{
#ifdef Q_OS_WIN
    return std::nullopt;
#else
    std::optional<QString> folder;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && is_private_folder(runtime, true))
        folder = runtime;
    else
        folder = fallback_socket_folder();
    if (!folder)
        return std::nullopt;

    QString user;
    for (char c : qgetenv("USER")) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            user.append(QLatin1Char(c));
    }
    return *folder + QStringLiteral("/zorvik-network-manager-") + user + QStringLiteral(".sock");
#endif
}

bool handoff_to_running_copy(const std::string& request)
{
    const QByteArray line = request_line(request);
#ifdef Q_OS_WIN
    return send_over_tcp(line);
#else
    return send_over_local_socket(line);
#endif
}

HandoffListener::HandoffListener(QObject* parent)
    : QObject(parent)
{
}

HandoffListener::~HandoffListener() = default;

bool HandoffListener::start()
{
#ifdef Q_OS_WIN
    return start(handoff_port_from_environment(), std::nullopt);
#else
    return start(std::nullopt, handoff_socket_path());
#endif
}

bool HandoffListener::start(std::optional<std::uint16_t> port, const std::optional<QString>& socket_path)
{
    if (port)
        listen_on_port(*port);
#ifndef Q_OS_WIN
    if (socket_path)
        listen_on_socket_file(*socket_path);
#else
    Q_UNUSED(socket_path);
#endif
    return is_listening();
}

void HandoffListener::listen_on_port(std::uint16_t port)
{
    m_tcp_server = new QTcpServer(this);
    if (m_tcp_server->listen(QHostAddress(QHostAddress::LocalHost), port)) {
        connect(m_tcp_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_tcp_server->nextPendingConnection())
                serve(socket);
        });
    } else {
        qCInfo(start_log) << "hand-off port not bound:" << m_tcp_server->errorString();
        m_tcp_server->deleteLater();
        m_tcp_server = nullptr;
    }
}

void HandoffListener::listen_on_socket_file(const QString& path)
{
#ifndef Q_OS_WIN
    m_local_server = new QLocalServer(this);
    m_local_server->setSocketOptions(QLocalServer::UserAccessOption);
    // With access options set, listen() binds in a private folder and renames the socket over the path, which would
    // silently take the file from a copy that still serves it; so look first. A file nobody answers on is left over
    // from a copy that ended without cleaning up.
    bool listening = false;
    bool taken = false;
    if (QFileInfo::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        taken = probe.waitForConnected(connect_timeout_ms);
        if (!taken)
            QLocalServer::removeServer(path);
    }
    if (!taken)
        listening = m_local_server->listen(path);
    if (listening) {
        connect(m_local_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_local_server->nextPendingConnection()) {
                if (is_this_users_peer(socket->socketDescriptor())) {
                    serve(socket);
                } else {
                    qCWarning(start_log) << "hand-off connection from another user closed unread";
                    socket->abort();
                    socket->deleteLater();
                }
            }
        });
    } else {
        qCInfo(start_log) << "hand-off socket not bound:"
                          << (taken ? QStringLiteral("another copy serves it") : m_local_server->errorString());
        m_local_server->deleteLater();
        m_local_server = nullptr;
    }
#else
    Q_UNUSED(path);
#endif
}

bool HandoffListener::is_listening() const
{
    return m_tcp_server || m_local_server;
}

std::optional<std::uint16_t> HandoffListener::tcp_port() const
{
    if (!m_tcp_server)
        return std::nullopt;
    return m_tcp_server->serverPort();
}

void HandoffListener::serve(QIODevice* connection)
{
    auto* wait = new QTimer(connection);
    wait->setSingleShot(true);
    wait->setInterval(read_timeout_ms);

    auto buffer = std::make_shared<QByteArray>();
    auto finished = std::make_shared<bool>(false);
    auto finish = [this, connection, buffer, finished] {
        if (*finished)
            return;
        *finished = true;
        // What arrived before the end or a time-out counts as the line.
        const bool share = is_share_line(*buffer);
        qCInfo(start_log) << "hand-off request:" << (share ? "share" : "show");
        if (share)
            Q_EMIT share_requested();
        else
            Q_EMIT show_requested();
        connection->close();
        connection->deleteLater();
    };
    auto read_available = [connection, buffer, wait, finished, finish] {
        // Closing the connection below reports its end again; by then the line has been taken.
        if (*finished || !connection->isOpen())
            return;
        buffer->append(connection->read(line_buffer_size - buffer->size()));
        const qsizetype newline = buffer->indexOf('\n');
        if (newline >= 0) {
            buffer->truncate(newline + 1);
            finish();
        } else if (buffer->size() >= line_buffer_size) {
            finish();
        } else {
            wait->start();
        }
    };

    connect(wait, &QTimer::timeout, this, finish);
    connect(connection, &QIODevice::readyRead, this, read_available);
    if (auto* tcp = qobject_cast<QTcpSocket*>(connection))
        connect(tcp, &QTcpSocket::disconnected, this, [read_available, finish] {
            read_available();
            finish();
        });
    if (auto* local = qobject_cast<QLocalSocket*>(connection))
        connect(local, &QLocalSocket::disconnected, this, [read_available, finish] {
            read_available();
            finish();
        });
    wait->start();
    if (connection->bytesAvailable() > 0)
        read_available();
}

} // namespace lib
