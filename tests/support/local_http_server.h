#pragma once

#include "support/wait_limits.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace test
{

/// A self-made certificate authority file and key for HTTPS test servers on this machine's loopback (names
/// "localhost", 127.0.0.1 and 1.1.1.1, the last only ever inside a test's own network namespace).
struct TestCertificate {
    std::filesystem::path folder;
    std::filesystem::path cert;
    std::filesystem::path key;

    static std::optional<TestCertificate> make()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-cert-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return std::nullopt;
        TestCertificate made{pattern,
            std::filesystem::path(pattern) / "cert.pem",
            std::filesystem::path(pattern) / "key.pem"};
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            {QStringLiteral("req"),
                QStringLiteral("-x509"),
                QStringLiteral("-newkey"),
                QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"),
                QStringLiteral("-days"),
                QStringLiteral("1"),
                QStringLiteral("-subj"),
                QStringLiteral("/CN=localhost"),
                QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1,IP:1.1.1.1"),
                QStringLiteral("-keyout"),
                QString::fromStdString(made.key.string()),
                QStringLiteral("-out"),
                QString::fromStdString(made.cert.string())});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return std::nullopt;
        return made;
    }
};

/// tests/bench/checks/http_server.py running until this object goes away.
class LocalHttpServer
{
public:
    explicit LocalHttpServer(const std::vector<std::string>& arguments)
    {
        QStringList list{QString::fromStdString(std::string(ZORVIK_BENCH_DIR) + "/checks/http_server.py")};
        for (const auto& argument : arguments)
            list << QString::fromStdString(argument);
        m_process.start(QStringLiteral("python3"), list);
        if (!m_process.waitForStarted(hang_limit_ms))
            return;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(hang_limit_ms)) { }
        if (m_process.canReadLine())
            m_port = std::atoi(m_process.readLine().constData());
    }
    ~LocalHttpServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// 0 when the server did not start.
    [[nodiscard]] int port() const
    {
        return m_port;
    }

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace test
