#include "core/system/child_lifetime.h"

#include <QProcess>

#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace core
{

void end_with_this_program(QProcess& process)
{
#ifdef __linux__
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec: only calls safe there.
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // This program may have ended before the signal was asked for.
        if (::getppid() != parent)
            ::_exit(127);
    });
#else
    (void)process;
#endif
}

} // namespace core
