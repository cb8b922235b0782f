#include "lib/start/handoff.h"

#include "lib/start/start_log.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace lib
{

namespace
{

constexpr int connect_timeout_ms = 700;
constexpr int read_timeout_ms = 1000;
constexpr qint64 line_buffer_size = 8192;
// Only the start of the line counts; the rest is never looked at.
constexpr qsizetype max_request_bytes = 16;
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

#ifndef Q_OS_WIN
bool send_over_local_socket(const QByteArray& line)
{
    QLocalSocket socket;
    socket.connectToServer(handoff_socket_path());
    if (!socket.waitForConnected(connect_timeout_ms))
        return false;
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

QString handoff_socket_path()
{
    QString folder = QDir::tempPath();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        folder = runtime;

    QString user;
    for (char c : qgetenv("USER")) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            user.append(QLatin1Char(c));
    }
    return folder + QStringLiteral("/zorvik-network-manager-") + user + QStringLiteral(".sock");
}

bool handoff_to_running_copy(const std::string& request)
{
    const QByteArray line = request_line(request);
#ifndef Q_OS_WIN
    if (send_over_local_socket(line))
        return true;
#endif
    return send_over_tcp(line);
}

HandoffListener::HandoffListener(QObject* parent)
    : QObject(parent)
{
}

HandoffListener::~HandoffListener() = default;

bool HandoffListener::start()
{
    return start(handoff_port_from_environment(), handoff_socket_path());
}

bool HandoffListener::start(std::uint16_t port, const QString& socket_path)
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

#ifndef Q_OS_WIN
    const QString& path = socket_path;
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
            while (QLocalSocket* socket = m_local_server->nextPendingConnection())
                serve(socket);
        });
    } else {
        qCInfo(start_log) << "hand-off socket not bound:"
                          << (taken ? QStringLiteral("another copy serves it") : m_local_server->errorString());
        m_local_server->deleteLater();
        m_local_server = nullptr;
    }
#else
    Q_UNUSED(socket_path);
#endif
    return is_listening();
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
            buffer->truncate(std::min(newline + 1, max_request_bytes));
            finish();
        } else if (buffer->size() >= max_request_bytes) {
            buffer->truncate(max_request_bytes);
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
