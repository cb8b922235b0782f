#include "support/own_namespace.h"

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <string>

namespace test
{

bool only_loopback_here()
{
    std::ifstream dev("/proc/self/net/dev");
    std::string line;
    int interfaces = 0;
    bool loopback = false;
    // The two heading lines carry no colon.
    while (std::getline(dev, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(' '));
        ++interfaces;
        loopback = loopback || name == "lo";
    }
    return interfaces == 1 && loopback;
}

InnerRun run_self_in_own_namespace(const char* marker, const char* filter)
{
    QProcess inner;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start(QStringLiteral("unshare"),
        {QStringLiteral("-n"),
            QStringLiteral("--"),
            QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
            QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    InnerRun run;
    run.finished = inner.waitForFinished(180000);
    run.exit_code = inner.exitCode();
    run.output = inner.readAll().toStdString();
    return run;
}

} // namespace test
