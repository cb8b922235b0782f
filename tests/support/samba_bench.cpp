#include "support/samba_bench.h"

#include "core/sharing/smbclient_run.h"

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
    for (const char* tool : {"smbd", "smbclient", "smbpasswd", "nft", "unshare", "useradd"}) {
        if (!on_path(tool))
            return std::string(tool) + " is missing";
    }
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
    const ProgramResult up =
        run_program("/bin/bash", {script(), "up", m_folder.string()}, QProcessEnvironment::systemEnvironment(), 30000);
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

InnerRun run_self_in_samba_namespace(const char* marker, const char* filter)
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
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    // The keyring is created with a password on first unlock, so it is unlocked for the whole session.
    const QString session = QStringLiteral(
        "printf 'bench-keyring\\n' | gnome-keyring-daemon --unlock --components=secrets >/dev/null; exec \"$@\"");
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
            QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
            QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    InnerRun run;
    run.finished = inner.waitForFinished(180000);
    if (!run.finished) {
        inner.kill();
        inner.waitForFinished(5000);
    }
    run.exit_code = inner.exitCode();
    run.output = inner.readAll().toStdString();
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return run;
}

} // namespace test
