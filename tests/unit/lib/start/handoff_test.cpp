#include "lib/start/handoff.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/scoped_env.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(HandoffPort, FollowsTheUserName)
{
    struct Case {
        const char* name;
        std::optional<std::string> user_name;
        std::uint16_t port;
    };
    const std::vector<Case> cases = {
        {"unset", std::nullopt, 47407},
        {"empty", std::string(), 47407},
        {"single letter a", std::string("a"), 47414},
        // "é" is two UTF-8 bytes; hashing its one UTF-16 unit would give a different port.
        // h = 7*31 + 0xC3 = 412, then 412*31 + 0xA9 = 12941: 47441. The UTF-16 unit 0xE9 would give 47450.
        {"non-ASCII hashes UTF-8 bytes", std::string("\xC3\xA9"), 47441},
        {"lone continuation byte is not text", std::string("\x80"), 47407},
        {"truncated sequence is not text", std::string("ab\xE7\x94"), 47407},
        {"overlong encoding is not text", std::string("\xC0\xAF"), 47407},
        {"surrogate encoded in UTF-8 is not text", std::string("\xED\xA0\x80"), 47407},
        {"plain name", std::string("alice"), 47497},
        {"long name wraps at 32 bits", std::string(10000, 'z'), 47483},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::handoff_port(c.user_name), c.port);
    }
}

TEST(HandoffPort, ReadsUsernameFromTheEnvironment)
{
    {
        test::ScopedEnv user_name("USERNAME", std::nullopt);
        EXPECT_EQ(lib::handoff_port_from_environment(), 47407);
    }
    {
        test::ScopedEnv user_name("USERNAME", std::string());
        EXPECT_EQ(lib::handoff_port_from_environment(), 47407);
    }
    {
        test::ScopedEnv user_name("USERNAME", std::string("a"));
        EXPECT_EQ(lib::handoff_port_from_environment(), 47414);
    }
    {
        test::ScopedEnv user_name("USERNAME", std::string("\xff\xfe"));
        EXPECT_EQ(lib::handoff_port_from_environment(), 47407);
    }
}

mode_t mode_of(const QString& path)
{
    struct stat info {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(HandoffSocketPath, UsesRuntimeFolderAndCleanedUserName)
{
    QTemporaryDir runtime;
    QTemporaryDir open_runtime;
    QTemporaryDir others_runtime;
    QTemporaryDir temp;
    ASSERT_TRUE(runtime.isValid() && open_runtime.isValid() && others_runtime.isValid() && temp.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(open_runtime.path()).constData(), 0755), 0);
    const bool can_give_away =
        ::geteuid() == 0 && ::chown(QFile::encodeName(others_runtime.path()).constData(), 65534, 65534) == 0;
    test::ScopedEnv temp_dir("TMPDIR", temp.path().toStdString());
    // Off the runtime folder the socket lies in a private folder of this user inside the temporary folder.
    const QString fallback = temp.path() + QStringLiteral("/zorvik-network-manager-") + QString::number(::geteuid());
    struct Case {
        const char* name;
        std::optional<std::string> runtime_dir;
        std::optional<std::string> user;
        QString path;
    };
    const std::string runtime_bytes = runtime.path().toStdString();
    std::vector<Case> cases = {
        {"runtime folder and plain user",
            runtime_bytes,
            std::string("alice"),
            runtime.path() + QStringLiteral("/zorvik-network-manager-alice.sock")},
        {"only ASCII letters and digits kept",
            runtime_bytes,
            std::string("a.l-i_c e/../9\xC3\xA9Z"),
            runtime.path() + QStringLiteral("/zorvik-network-manager-alice9Z.sock")},
        {"no user", runtime_bytes, std::nullopt, runtime.path() + QStringLiteral("/zorvik-network-manager-.sock")},
        {"runtime folder unset",
            std::nullopt,
            std::string("bob"),
            fallback + QStringLiteral("/zorvik-network-manager-bob.sock")},
        {"runtime folder empty",
            std::string(),
            std::string("bob"),
            fallback + QStringLiteral("/zorvik-network-manager-bob.sock")},
        {"relative runtime folder",
            std::string("run/user"),
            std::string("bob"),
            fallback + QStringLiteral("/zorvik-network-manager-bob.sock")},
        {"missing runtime folder",
            runtime_bytes + "/missing",
            std::string("bob"),
            fallback + QStringLiteral("/zorvik-network-manager-bob.sock")},
        {"runtime path is a file",
            std::string(ZORVIK_SOURCE_DIR "/CMakeLists.txt"),
            std::string("bob"),
            fallback + QStringLiteral("/zorvik-network-manager-bob.sock")},
        {"runtime folder others may enter",
            open_runtime.path().toStdString(),
            std::string("bob"),
            fallback + QStringLiteral("/zorvik-network-manager-bob.sock")},
    };
    if (can_give_away)
        cases.push_back({"runtime folder of another user (su without a login)",
            others_runtime.path().toStdString(),
            std::string("bob"),
            fallback + QStringLiteral("/zorvik-network-manager-bob.sock")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedEnv runtime_dir("XDG_RUNTIME_DIR", c.runtime_dir);
        test::ScopedEnv user("USER", c.user);
        EXPECT_EQ(lib::handoff_socket_path(), std::optional<QString>(c.path));
    }
    EXPECT_EQ(mode_of(fallback), 0700) << "the fallback folder is not owner-only";
}

// The fallback folder's name in the shared temporary folder can be taken by anyone first; then there is no
// hand-off rather than one through a folder that someone else controls.
TEST(HandoffSocketPath, FallbackFolderMustBeThisUsersOwnAndPrivate)
{
    QTemporaryDir temp;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(temp.isValid() && elsewhere.isValid());
    test::ScopedEnv temp_dir("TMPDIR", temp.path().toStdString());
    test::ScopedEnv runtime_dir("XDG_RUNTIME_DIR", std::nullopt);
    test::ScopedEnv user("USER", std::string("bob"));
    const QString fallback = temp.path() + QStringLiteral("/zorvik-network-manager-") + QString::number(::geteuid());
    const QByteArray native = QFile::encodeName(fallback);
    struct Case {
        const char* name;
        bool needs_root;
        std::function<bool()> prepare;
        bool usable;
    };
    const std::vector<Case> cases = {
        {"made afresh",
            false,
            [] {
                return true;
            },
            true},
        {"already there and private",
            false,
            [&] {
                return ::mkdir(native.constData(), 0700) == 0;
            },
            true},
        {"already there and open to others",
            false,
            [&] {
                return ::mkdir(native.constData(), 0700) == 0 && ::chmod(native.constData(), 0777) == 0;
            },
            false},
        {"already there and another user's",
            true,
            [&] {
                return ::mkdir(native.constData(), 0700) == 0 && ::chown(native.constData(), 65534, 65534) == 0;
            },
            false},
        {"a link to a private folder",
            false,
            [&] {
                return ::symlink(QFile::encodeName(elsewhere.path()).constData(), native.constData()) == 0;
            },
            false},
        {"a file",
            false,
            [&] {
                return QFile(fallback).open(QIODevice::WriteOnly);
            },
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(fallback);
        ::rmdir(native.constData());
        if (c.needs_root && ::geteuid() != 0)
            continue; // only root can give a folder to another user
        ASSERT_TRUE(c.prepare());
        const auto path = lib::handoff_socket_path();
        const auto expected = c.usable
            ? std::optional<QString>(fallback + QStringLiteral("/zorvik-network-manager-bob.sock"))
            : std::nullopt;
        EXPECT_EQ(path, expected);
    }
}

// A listener on a port the system picks and a socket file in a private folder, so parallel runs never meet.
class HandoffListenerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_socket_path = m_folder.filePath(QStringLiteral("handoff.sock"));
        ASSERT_TRUE(m_listener.start(0, m_socket_path));
        ASSERT_TRUE(m_listener.tcp_port().has_value());
    }

    QTemporaryDir m_folder;
    QString m_socket_path;
    lib::HandoffListener m_listener;
};

enum class Transport { Tcp, Local };

std::unique_ptr<QIODevice> connect_to(Transport transport, std::uint16_t port, const QString& socket_path)
{
    if (transport == Transport::Tcp) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!socket->waitForConnected(test::hang_limit_ms))
            return nullptr;
        return socket;
    }
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(socket_path);
    if (!socket->waitForConnected(test::hang_limit_ms))
        return nullptr;
    return socket;
}

void flush(QIODevice& client)
{
    if (auto* tcp = qobject_cast<QTcpSocket*>(&client))
        tcp->waitForBytesWritten(test::hang_limit_ms);
    if (auto* local = qobject_cast<QLocalSocket*>(&client))
        local->flush();
}

void close_client(QIODevice& client)
{
    if (auto* tcp = qobject_cast<QTcpSocket*>(&client))
        tcp->disconnectFromHost();
    if (auto* local = qobject_cast<QLocalSocket*>(&client))
        local->disconnectFromServer();
}

bool is_connected(QIODevice& client)
{
    if (auto* tcp = qobject_cast<QTcpSocket*>(&client))
        return tcp->state() == QAbstractSocket::ConnectedState;
    if (auto* local = qobject_cast<QLocalSocket*>(&client))
        return local->state() == QLocalSocket::ConnectedState;
    return false;
}

// Waits until the listener ended the connection from its side.
bool wait_for_close(QIODevice& client, int timeout_ms)
{
    QElapsedTimer timer;
    timer.start();
    while (is_connected(client) && timer.elapsed() < timeout_ms) {
        if (auto* tcp = qobject_cast<QTcpSocket*>(&client))
            tcp->waitForDisconnected(50);
        if (auto* local = qobject_cast<QLocalSocket*>(&client))
            local->waitForDisconnected(50);
        QCoreApplication::processEvents();
    }
    return !is_connected(client);
}

struct RequestCase {
    const char* name;
    QByteArray bytes;
    QByteArray later_bytes; // sent in a second write, after a pause
    bool close_after_sending;
    bool share;
};

const std::vector<RequestCase>& request_cases()
{
    static const std::vector<RequestCase> cases = {
        {"share with newline", "share\n", "", false, true},
        {"share with carriage return", "share\r\n", "", false, true},
        {"share with surrounding spaces", "  share \t\n", "", false, true},
        {"share with Unicode spaces", "\xC2\xA0share\xE2\x80\x83\n", "", false, true},
        {"share in two writes", "sh", "are\n", false, true},
        {"share without newline then close", "share", "", true, true},
        {"only the first line counts", "share\nshow\n", "", false, true},
        {"capital S means show", "Share\n", "", false, false},
        {"show", "show\n", "", false, false},
        {"empty line", "\n", "", false, false},
        {"share inside a longer word", "shares\n", "", false, false},
        {"invalid UTF-8 after share", "share\xff\n", "", false, false},
        {"invalid UTF-8 before share", "\xc3share\n", "", false, false},
        {"NUL inside", QByteArray("sh\0are\n", 7), "", false, false},
        {"nothing then close", "", "", true, false},
        {"UTF-8 sequence cut off at the end", "share\xE7\x94", "", true, false},
        {"twelve blanks before share", "            share\n", "", false, true},
        {"long blank run before share", QByteArray(8000, ' ') + "share\n", "", false, true},
        {"share after the first 8192 bytes", QByteArray(8192, ' ') + "share\n", "", false, false},
    };
    return cases;
}

TEST_F(HandoffListenerTest, OneRequestPerConnectionOverBothTransports)
{
    for (Transport transport : {Transport::Tcp, Transport::Local}) {
        for (const auto& c : request_cases()) {
            SCOPED_TRACE(std::string(transport == Transport::Tcp ? "tcp: " : "local: ") + c.name);
            QSignalSpy share(&m_listener, &lib::HandoffListener::share_requested);
            QSignalSpy show(&m_listener, &lib::HandoffListener::show_requested);
            auto client = connect_to(transport, *m_listener.tcp_port(), m_socket_path);
            ASSERT_TRUE(client);
            client->write(c.bytes);
            if (!c.later_bytes.isEmpty()) {
                flush(*client);
                QTest::qWait(50);
                client->write(c.later_bytes);
            }
            flush(*client);
            if (c.close_after_sending)
                close_client(*client);
            QSignalSpy& expected = c.share ? share : show;
            ASSERT_TRUE(expected.wait(test::hang_limit_ms));
            // Once the listener has closed the connection it says nothing more about it.
            EXPECT_TRUE(wait_for_close(*client, test::hang_limit_ms)) << "the listener left the connection open";
            EXPECT_EQ(share.count(), c.share ? 1 : 0);
            EXPECT_EQ(show.count(), c.share ? 0 : 1);
        }
    }
}

TEST_F(HandoffListenerTest, SilentClientMeansShowAfterTheReadTimeOut)
{
    for (Transport transport : {Transport::Tcp, Transport::Local}) {
        SCOPED_TRACE(transport == Transport::Tcp ? "tcp" : "local");
        QSignalSpy share(&m_listener, &lib::HandoffListener::share_requested);
        QSignalSpy show(&m_listener, &lib::HandoffListener::show_requested);
        QElapsedTimer timer;
        timer.start();
        auto client = connect_to(transport, *m_listener.tcp_port(), m_socket_path);
        ASSERT_TRUE(client);
        ASSERT_TRUE(show.wait(test::hang_limit_ms));
        const auto waited = timer.elapsed();
        // The listener's read time-out is a second; a busy machine may take longer to get there, never less.
        EXPECT_GE(waited, 900);
        EXPECT_LE(waited, 10000) << "a time-out of many seconds";
        EXPECT_EQ(share.count(), 0);
        EXPECT_TRUE(wait_for_close(*client, test::hang_limit_ms));
    }
}

TEST_F(HandoffListenerTest, PartLineThenSilenceCountsWhatArrived)
{
    QSignalSpy share(&m_listener, &lib::HandoffListener::share_requested);
    auto client = connect_to(Transport::Tcp, *m_listener.tcp_port(), m_socket_path);
    ASSERT_TRUE(client);
    client->write("share");
    ASSERT_TRUE(share.wait(test::hang_limit_ms));
    EXPECT_TRUE(wait_for_close(*client, test::hang_limit_ms));
}

TEST_F(HandoffListenerTest, FloodWithoutNewlineMeansShowAndCloses)
{
    for (Transport transport : {Transport::Tcp, Transport::Local}) {
        SCOPED_TRACE(transport == Transport::Tcp ? "tcp" : "local");
        QSignalSpy share(&m_listener, &lib::HandoffListener::share_requested);
        QSignalSpy show(&m_listener, &lib::HandoffListener::show_requested);
        auto client = connect_to(transport, *m_listener.tcp_port(), m_socket_path);
        ASSERT_TRUE(client);
        // Starts like the request, so a reader that looked only at the front would take it for "share".
        client->write(QByteArray("share") + QByteArray(1 << 20, 'x'));
        ASSERT_TRUE(show.wait(test::hang_limit_ms));
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(wait_for_close(*client, test::hang_limit_ms));
        EXPECT_LT(timer.elapsed(), 900) << "the listener waited for the time-out instead of giving up on the flood";
        EXPECT_EQ(share.count(), 0);
        EXPECT_EQ(show.count(), 1);
    }
}

TEST_F(HandoffListenerTest, ConnectionsInARowAreEachServed)
{
    QSignalSpy share(&m_listener, &lib::HandoffListener::share_requested);
    QSignalSpy show(&m_listener, &lib::HandoffListener::show_requested);
    std::vector<std::unique_ptr<QIODevice>> clients;
    for (int i = 0; i < 6; ++i) {
        auto client = connect_to(i % 2 ? Transport::Local : Transport::Tcp, *m_listener.tcp_port(), m_socket_path);
        ASSERT_TRUE(client);
        client->write(i % 3 ? "show\n" : "share\n");
        flush(*client);
        clients.push_back(std::move(client));
    }
    QElapsedTimer timer;
    timer.start();
    while (share.count() + show.count() < 6 && timer.elapsed() < test::hang_limit_ms)
        QTest::qWait(20);
    EXPECT_EQ(share.count(), 2);
    EXPECT_EQ(show.count(), 4);
}

// A bound socket file whose owner ended without removing it.
bool make_stale_socket_file(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    if (bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

TEST(HandoffListenerSocketFile, TakesOverAStaleFileButNotALiveOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("handoff.sock"));
    ASSERT_TRUE(make_stale_socket_file(path));
    ASSERT_TRUE(QFileInfo::exists(path));

    lib::HandoffListener first;
    ASSERT_TRUE(first.start(0, path));
    QSignalSpy first_share(&first, &lib::HandoffListener::share_requested);
    {
        auto client = connect_to(Transport::Local, 0, path);
        ASSERT_TRUE(client) << "the stale socket file was not replaced";
        client->write("share\n");
        flush(*client);
        ASSERT_TRUE(first_share.wait(test::hang_limit_ms));
    }

    // A second listener on the same file must leave the first one's file alone.
    lib::HandoffListener second;
    EXPECT_TRUE(second.start(0, path)); // its TCP port still binds
    QSignalSpy second_share(&second, &lib::HandoffListener::share_requested);
    auto client = connect_to(Transport::Local, 0, path);
    ASSERT_TRUE(client);
    client->write("share\n");
    flush(*client);
    ASSERT_TRUE(first_share.wait(test::hang_limit_ms));
    EXPECT_EQ(second_share.count(), 0);
}

TEST(HandoffListenerPort, TakenPortLeavesOnlyTheSocketFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    lib::HandoffListener first;
    ASSERT_TRUE(first.start(0, folder.filePath(QStringLiteral("a.sock"))));
    lib::HandoffListener second;
    EXPECT_TRUE(second.start(*first.tcp_port(), folder.filePath(QStringLiteral("b.sock"))));
    EXPECT_FALSE(second.tcp_port().has_value());
}

TEST(HandoffClient, HandsTheRequestToTheSocketFile)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    test::ScopedEnv runtime_dir("XDG_RUNTIME_DIR", runtime.path().toStdString());
    test::ScopedEnv user("USER", std::string("handoff-client-test"));

    lib::HandoffListener listener;
    ASSERT_TRUE(listener.start(0, lib::handoff_socket_path()));
    struct Case {
        const char* name;
        std::string request;
        bool share;
    };
    const std::vector<Case> cases = {
        {"share", "share", true},
        {"show", "show", false},
        {"anything else means show", "Share", false},
        {"empty means show", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy share(&listener, &lib::HandoffListener::share_requested);
        QSignalSpy show(&listener, &lib::HandoffListener::show_requested);
        // The client blocks, so the listener only sees the connection once the client has returned.
        EXPECT_TRUE(lib::handoff_to_running_copy(c.request));
        QSignalSpy& expected = c.share ? share : show;
        ASSERT_TRUE(expected.wait(test::hang_limit_ms));
        EXPECT_EQ(share.count() + show.count(), 1);
    }
}

// Off Windows, USERNAME is not set, so a port named after it would be one port for every user of the computer.
TEST(HandoffOffWindows, NoLoopbackPortOnEitherSide)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    test::ScopedEnv runtime_dir("XDG_RUNTIME_DIR", runtime.path().toStdString());
    test::ScopedEnv user("USER", std::string("handoff-port-test"));
    test::ScopedEnv user_name("USERNAME", std::string("handoff-port-test"));

    lib::HandoffListener listener;
    ASSERT_TRUE(listener.start());
    EXPECT_FALSE(listener.tcp_port().has_value()) << "the running copy listens on a loopback port";
    EXPECT_TRUE(QFileInfo(*lib::handoff_socket_path()).exists());

    // Someone else's program on the port that the Windows rule names must never get a start's request.
    QTemporaryDir empty_runtime;
    ASSERT_TRUE(empty_runtime.isValid());
    test::ScopedEnv other_runtime("XDG_RUNTIME_DIR", empty_runtime.path().toStdString());
    // The user's name picks the port, so a name whose port is free here stands for it: another run of these tests
    // beside this one, or another program, may hold the port of one name.
    QTcpServer squatter;
    std::string squatted_user;
    for (int i = 0; i < 100 && !squatter.isListening(); ++i) {
        squatted_user = "handoff-port-test-" + std::to_string(i);
        (void)squatter.listen(QHostAddress(QHostAddress::LocalHost), lib::handoff_port(squatted_user));
    }
    if (!squatter.isListening())
        SKIP_OR_FAIL_BENCH() << "every port of the Windows rule is in use here";
    test::ScopedEnv squatted_user_name("USERNAME", squatted_user);
    ASSERT_EQ(lib::handoff_port_from_environment(), squatter.serverPort());
    EXPECT_FALSE(lib::handoff_to_running_copy("share"));
    EXPECT_FALSE(squatter.waitForNewConnection(300));
}

// A child process that becomes another user (65534) and runs `body`; its exit code is the result.
int run_as_other_user(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0)
        QTest::qWait(20);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 91;
}

int connect_unix(const QByteArray& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return -1;
    return fd;
}

TEST(HandoffListenerSocketFile, ConnectionOfAnotherUserIsClosedUnread)
{
    if (::geteuid() != 0)
        SKIP_OR_FAIL_BENCH() << "needs root to start a process of another user";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("handoff.sock"));
    lib::HandoffListener listener;
    ASSERT_TRUE(listener.start(std::nullopt, path));
    // Opened up by hand, so that only the listener's own check stands in the other user's way.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);
    QSignalSpy share(&listener, &lib::HandoffListener::share_requested);
    QSignalSpy show(&listener, &lib::HandoffListener::show_requested);
    const QByteArray native = QFile::encodeName(path);
    const int code = run_as_other_user([&native] {
        const int fd = connect_unix(native);
        if (fd < 0)
            return 1;
        if (::write(fd, "share\n", 6) != 6)
            return 2;
        timeval wait{30, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char byte = 0;
        // Closed by the listener: an end, or a reset since the request was never read.
        const auto got = ::read(fd, &byte, 1);
        return got == 0 || (got < 0 && errno == ECONNRESET) ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << "1: could not connect, 2: could not write, 3: the listener kept the connection open";
    // Every timer due within the listener's read time-out of a second has had its turn: a served connection would
    // count as "show" by then.
    ASSERT_TRUE(test::run_timers_due_within(std::chrono::milliseconds(1000)));
    EXPECT_EQ(share.count(), 0);
    EXPECT_EQ(show.count(), 0);
}

TEST(HandoffClient, NeverHandsToASocketOfAnotherUser)
{
    if (::geteuid() != 0)
        SKIP_OR_FAIL_BENCH() << "needs root to start a process of another user";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    test::ScopedEnv runtime_dir("XDG_RUNTIME_DIR", runtime.path().toStdString());
    test::ScopedEnv user("USER", std::string("bob"));
    const QByteArray native = QFile::encodeName(*lib::handoff_socket_path());

    // Bound here in this user's folder (as if put there by hand or by root), listened on by another user.
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::chmod(native.constData(), 0777), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(server, 4) != 0)
            ::_exit(90);
        if (::write(ready[1], "r", 1) != 1)
            ::_exit(92);
        const int connection = ::accept(server, nullptr, nullptr);
        timeval wait{3, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char bytes[16];
        const auto got = ::read(connection, bytes, sizeof bytes);
        ::_exit(got > 0 ? 1 : 0); // 1: the request reached the other user
    }
    ::close(server);
    char ready_byte = 0;
    ASSERT_EQ(::read(ready[0], &ready_byte, 1), 1);
    EXPECT_FALSE(lib::handoff_to_running_copy("share"));
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the request went to another user's program";
}

} // namespace
