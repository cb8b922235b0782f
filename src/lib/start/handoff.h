#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QIODevice;
class QLocalServer;
class QTcpServer;

namespace lib
{

/// The hand-off port on 127.0.0.1 for a user name: 47400 + (h mod 100), h hashing the name's UTF-8 bytes.
/// No name, an empty one or one that is not valid UTF-8 gives 47407.
[[nodiscard]] std::uint16_t handoff_port(const std::optional<std::string>& user_name);

/// handoff_port() of the environment variable USERNAME.
[[nodiscard]] std::uint16_t handoff_port_from_environment();

/// The per-user socket file of a desktop build (the only hand-off address off Windows, where USERNAME is not set
/// and a loopback port would be shared by every user). It lies in $XDG_RUNTIME_DIR when that is an absolute path
/// to a folder of this user that no one else may enter; else in a folder "zorvik-network-manager-<uid>" of the
/// temporary folder, made 0700 and used only while it is this user's own with that mode. Named after $USER with
/// only ASCII letters and digits kept. None when neither folder can be had.
[[nodiscard]] std::optional<QString> handoff_socket_path();

/// Offers the request ("share", anything else means "show") to a copy of this user that is already running: on
/// Windows over the hand-off port, elsewhere only over the socket file, whose far end must belong to this user.
/// True when one took it. Blocks for about 0.7 s at most when nothing answers.
[[nodiscard]] bool handoff_to_running_copy(const std::string& request);

/// The running copy's side of the hand-off: listens at the user's hand-off address; reads one line per connection
/// and asks to show the window or open the Share a Folder page. Off Windows a connection from another user is
/// closed unread.
class HandoffListener : public QObject
{
    Q_OBJECT

public:
    explicit HandoffListener(QObject* parent = nullptr);
    ~HandoffListener() override;

    /// Starts listening at the user's hand-off address: the hand-off port on Windows, the socket file elsewhere.
    /// False when it could not be bound; the program then runs on without a listener.
    bool start();

    /// Starts listening on 127.0.0.1 at `port` (0 lets the system choose) when one is given, and at `socket_path`
    /// on a desktop build when one is given.
    bool start(std::optional<std::uint16_t> port, const std::optional<QString>& socket_path);

    [[nodiscard]] bool is_listening() const;

    /// The bound TCP port, or none when the port could not be bound.
    [[nodiscard]] std::optional<std::uint16_t> tcp_port() const;

Q_SIGNALS:
    void show_requested();
    void share_requested();

private:
    void listen_on_port(std::uint16_t port);
    void listen_on_socket_file(const QString& path);
    void serve(QIODevice* connection);

    QTcpServer* m_tcp_server = nullptr;
    QLocalServer* m_local_server = nullptr;
};

} // namespace lib
