#include "support/samba_bench.h"

#include "core/sharing/smbclient/smbclient_run.h"
#include "support/wait_limits.h"

#include <QProcess>

#include <unistd.h>

namespace test
{

namespace fs = std::filesystem;

namespace
{

std::string script()
{
    return std::string(ZORVIK_BENCH_DIR) + "/samba/samba.sh";
}

std::string polkit_runner()
{
    return std::string(ZORVIK_BENCH_DIR) + "/polkit/run-with-polkit.sh";
}

bool on_path(const char* name)
{
    return core::find_program(name);
}

} // namespace

SambaBench::~SambaBench()
{
    stop();
}

std::optional<std::string> SambaBench::unavailable_reason()
{
    if (::geteuid() != 0)
        return "the Samba bench needs root";
    for (const char* tool :
        {"smbd", "smbclient", "smbpasswd", "net", "nft", "unshare", "useradd", "pkexec", "dbus-daemon"}) {
        if (!on_path(tool))
            return std::string(tool) + " is missing";
    }
    if (!fs::exists("/usr/lib/polkit-1/polkitd") && !fs::exists("/usr/libexec/polkitd"))
        return "polkitd is missing";
    return std::nullopt;
}

bool SambaBench::start(std::string* error)
{
    if (!only_loopback_here()) {
        if (error)
            *error = "not inside a namespace of loopback alone";
        return false;
    }
    m_folder = fs::temp_directory_path() / ("zorvik-samba-" + std::to_string(::getpid()));
    fs::remove_all(m_folder);
    const ProgramResult up = run_program("/bin/bash",
        {script(), "up", m_folder.string()},
        QProcessEnvironment::systemEnvironment(),
        3 * hang_limit_ms);
    if (up.exit_code != 0) {
        if (error)
            *error = up.out + up.err;
        return false;
    }
    m_server_id = std::stol(up.out);
    return true;
}

void SambaBench::stop()
{
    if (m_folder.empty())
        return;
    (void)run_program("/bin/bash", {script(), "down", m_folder.string()});
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
    m_folder.clear();
    m_server_id = 0;
}

fs::path SambaBench::share_folder(const std::string& folder) const
{
    return m_folder / folder;
}

InnerRun run_self_in_samba_namespace(const char* marker, const char* filter, const SambaRunOptions& options)
{
    const fs::path home = fs::temp_directory_path() / ("zorvik-keyring-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    QProcess inner;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString((home / "run").string()));
    environment.remove(QStringLiteral("XDG_CACHE_HOME"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("DISPLAY"));
    if (options.display)
        environment.insert(QStringLiteral("ZORVIK_TEST_PLATFORM"), QStringLiteral("xcb"));
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    // The keyring is created with a password on first unlock, so it is unlocked for the whole session. The program
    // runs under a polkit authority of its own, so its pkexec runs are real (root is allowed without asking).
    QString session =
        QStringLiteral("printf 'bench-keyring\\n' | gnome-keyring-daemon --unlock --components=secrets >/dev/null; ");
    // Xvfb without TCP, its socket folder private to the namespace: the clipboard is shared there and nowhere else.
    if (options.display)
        session += QStringLiteral(
            "mkdir -p /tmp/.X11-unix && mount -t tmpfs tmpfs /tmp/.X11-unix || exit 3; "
            "f=\"$HOME/display\"; Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 3>\"$f\" 2>/dev/null & x=$!; "
            "i=0; while [ ! -s \"$f\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done; "
            "export DISPLAY=\":$(cat \"$f\")\"; \"$@\"; r=$?; kill $x; wait $x 2>/dev/null; exit $r");
    else
        session += QStringLiteral("exec \"$@\"");
    inner.start(QStringLiteral("unshare"),
        {QStringLiteral("-m"),
            QStringLiteral("-n"),
            QStringLiteral("--"),
            QStringLiteral("dbus-run-session"),
            QStringLiteral("--"),
            QStringLiteral("sh"),
            QStringLiteral("-c"),
            session,
            QStringLiteral("sh"),
            QString::fromStdString(polkit_runner()),
            QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
            QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    InnerRun run;
    run.finished = inner.waitForFinished(static_cast<int>(options.wait.count()));
    if (!run.finished) {
        inner.kill();
        inner.waitForFinished(hang_limit_ms);
    }
    run.exit_code = inner.exitCode();
    run.output = inner.readAll().toStdString();
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return run;
}

} // namespace test
