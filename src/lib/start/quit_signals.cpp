#include "lib/start/quit_signals.h"

#include <QCoreApplication>

#include <atomic>

#ifndef Q_OS_WIN
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace lib
{

namespace
{

/// Set in the signal's context, so it must not take a lock.
std::atomic<bool> end_signal_came{false};
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

bool end_signal_received()
{
    return end_signal_came.load();
}

#ifndef Q_OS_WIN

namespace
{

constexpr std::array<int, 3> end_signals{SIGTERM, SIGINT, SIGHUP};

/// The two ends of the socket pair: the handler writes to the first, the event loop reads the second.
int signal_sockets[2] = {-1, -1};

/// Runs in the signal's context: only async-signal-safe calls.
void on_end_signal(int)
{
    const int saved_errno = errno;
    end_signal_came.store(true);
    // A second signal ends the program at once, whatever its exit is waiting for.
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    for (const int number : end_signals)
        (void)::sigaction(number, &plain, nullptr);
    const char byte = 1;
    (void)!::write(signal_sockets[0], &byte, 1);
    errno = saved_errno;
}

/// Ends the application's event loop; one that has not started yet (a signal during the start) is ended as soon as
/// it runs, since an end asked before it would be lost. `exit`, not `quit`: a window that refuses to close (a
/// question still open) may turn down a quit, and the signal must end the run all the same.
void quit_event_loop()
{
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);
        return;
    }
    QTimer::singleShot(std::chrono::milliseconds(50), QCoreApplication::instance(), quit_event_loop);
}

} // namespace

void quit_on_end_signals()
{
    if (signal_sockets[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signal_sockets) != 0) {
        signal_sockets[0] = signal_sockets[1] = -1;
        return;
    }
    // Lives as long as the application object; the loop it quits is whichever runs when the signal comes.
    auto* notifier = new QSocketNotifier(signal_sockets[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char bytes[16];
        while (::read(signal_sockets[1], bytes, sizeof bytes) > 0) { }
        notifier->setEnabled(false);
        quit_event_loop();
    });
    struct sigaction caught = {};
    caught.sa_handler = on_end_signal;
    sigemptyset(&caught.sa_mask);
    for (const int number : end_signals)
        (void)sigaddset(&caught.sa_mask, number);
    caught.sa_flags = SA_RESTART;
    for (const int number : end_signals) {
        struct sigaction before = {};
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        (void)::sigaction(number, &caught, nullptr);
    }
}

#else

void quit_on_end_signals()
{
}

#endif

} // namespace lib
