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

/// The per-user socket file of a desktop build: in $XDG_RUNTIME_DIR when that is an absolute path to an existing
/// folder, else in the temporary folder; named after $USER with only ASCII letters and digits kept.
[[nodiscard]] QString handoff_socket_path();

/// Offers the request ("share", anything else means "show") to a copy that is already running. True when one
/// took it. Blocks for about 0.7 s at most per address when nothing listens.
[[nodiscard]] bool handoff_to_running_copy(const std::string& request);

/// The running copy's side of the hand-off: listens on the hand-off port and, on a desktop build, on the per-user
/// socket file; reads one line per connection and asks to show the window or open the Share a Folder page.
class HandoffListener : public QObject
{
    Q_OBJECT

public:
    explicit HandoffListener(QObject* parent = nullptr);
    ~HandoffListener() override;

    /// Starts listening at the user's hand-off addresses. False when none could be bound; the program then runs on
    /// without a listener.
    bool start();

    /// Starts listening on 127.0.0.1 at `port` (0 lets the system choose) and, on a desktop build, at
    /// `socket_path`.
    bool start(std::uint16_t port, const QString& socket_path);

    [[nodiscard]] bool is_listening() const;

    /// The bound TCP port, or none when the port could not be bound.
    [[nodiscard]] std::optional<std::uint16_t> tcp_port() const;

Q_SIGNALS:
    void show_requested();
    void share_requested();

private:
    void serve(QIODevice* connection);

    QTcpServer* m_tcp_server = nullptr;
    QLocalServer* m_local_server = nullptr;
};

} // namespace lib
