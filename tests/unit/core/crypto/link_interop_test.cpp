// Our Noise and SPAKE2 against independent implementations (Debian's python3-dissononce and python3-spake2).
#include "core/crypto/spake2.h"
#include "core/link/link_session.h"
#include "core/text/hex_text.h"
#include "support/bench_skip.h"
#include "support/program_run.h"
#include "support/wait_limits.h"

#include <QProcess>

#include <arpa/inet.h>
#include <filesystem>
#include <map>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

// Debian's modules live with the system interpreter, which a user's own Python on PATH may hide.
std::string python_with(const std::string& module)
{
    for (const std::string candidate : {"/usr/bin/python3", "python3"}) {
        const auto result = test::run_program(candidate, {"-c", "import " + module});
        if (result.finished && result.exit_code == 0)
            return candidate;
    }
    return {};
}

std::string script(const std::string& name)
{
    return std::string(ZORVIK_SOURCE_DIR) + "/tests/interop/" + name;
}

std::map<std::string, std::string> read_fields(const std::string& text)
{
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    std::string key;
    std::string value;
    while (lines >> key >> value)
        fields[key] = value;
    return fields;
}

core::Bytes as_bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

class NoiseInterop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_python = python_with("dissononce");
        if (m_python.empty())
            SKIP_OR_FAIL_BENCH() << "python3-dissononce is not installed; the Noise interop test cannot run";
        auto identity = core::new_link_keypair();
        ASSERT_TRUE(identity.ok());
        m_identity = identity.value();
    }

    std::string m_python;
    core::Identity m_identity;
};

TEST_F(NoiseInterop, OurInitiatorAgainstTheirResponder)
{
    QProcess peer;
    peer.start(QString::fromStdString(m_python),
        {QString::fromStdString(script("noise_peer.py")), QStringLiteral("responder")});
    ASSERT_TRUE(peer.waitForStarted(test::hang_limit_ms));
    // The port line may arrive in pieces.
    while (!peer.canReadLine())
        ASSERT_TRUE(peer.waitForReadyRead(test::hang_limit_ms)) << peer.readAllStandardError().toStdString();
    const auto first = read_fields(peer.readLine().toStdString());
    ASSERT_TRUE(first.count("port"));

    core::LinkAddress address;
    address.ip = {127, 0, 0, 1};
    address.port = static_cast<std::uint16_t>(std::stoi(first.at("port")));
    auto socket = core::connect_link(address);
    ASSERT_TRUE(socket.ok()) << core::link_error_debug(socket.error());
    auto session = core::noise_handshake(std::move(socket.value()), m_identity.private_key, true);
    ASSERT_TRUE(session.ok()) << core::link_error_debug(session.error());

    const std::vector<std::pair<std::uint8_t, core::Bytes>> sent = {{0, as_bytes(R"({"mode":"probe"})")},
        {1, core::Bytes(60000, 'x')},
        {2, {}}};
    for (const auto& [kind, payload] : sent) {
        ASSERT_TRUE(core::send_link_message(session.value(), kind, payload).ok());
        auto answer = core::receive_link_message(session.value());
        ASSERT_TRUE(answer.ok()) << core::link_error_debug(answer.error());
        EXPECT_EQ(answer.value().kind, kind);
        core::Bytes expected = as_bytes("re:");
        expected.insert(expected.end(), payload.begin(), payload.end());
        EXPECT_EQ(answer.value().payload, expected);
    }
    ASSERT_TRUE(peer.waitForFinished(test::hang_limit_ms));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    const auto fields = read_fields(peer.readAllStandardOutput().toStdString());
    EXPECT_EQ(fields.at("hash"), core::hex_lower(session.value().handshake_hash));
    EXPECT_EQ(fields.at("remote"), core::hex_lower(m_identity.public_key));
    EXPECT_EQ(fields.at("local"), core::hex_lower(session.value().peer_key));
}

TEST_F(NoiseInterop, TheirInitiatorAgainstOurResponder)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof bound;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length), 0);

    QProcess peer;
    peer.start(QString::fromStdString(m_python),
        {QString::fromStdString(script("noise_peer.py")),
            QStringLiteral("initiator"),
            QString::number(ntohs(bound.sin_port))});
    ASSERT_TRUE(peer.waitForStarted(test::hang_limit_ms));
    core::LinkSocket accepted(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
    ::close(listener);
    ASSERT_TRUE(accepted.is_open());

    auto session = core::noise_handshake(std::move(accepted), m_identity.private_key, false);
    ASSERT_TRUE(session.ok()) << core::link_error_debug(session.error());
    for (int i = 0; i < 3; ++i) {
        auto message = core::receive_link_message(session.value());
        ASSERT_TRUE(message.ok()) << core::link_error_debug(message.error());
        core::Bytes answer = as_bytes("re:");
        answer.insert(answer.end(), message.value().payload.begin(), message.value().payload.end());
        ASSERT_TRUE(core::send_link_message(session.value(), message.value().kind, answer).ok());
    }
    ASSERT_TRUE(peer.waitForFinished(test::hang_limit_ms));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    const auto fields = read_fields(peer.readAllStandardOutput().toStdString());
    EXPECT_EQ(fields.at("hash"), core::hex_lower(session.value().handshake_hash));
    EXPECT_EQ(fields.at("remote"), core::hex_lower(m_identity.public_key));
    EXPECT_EQ(fields.at("local"), core::hex_lower(session.value().peer_key));
}

class Spake2Interop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_python = python_with("spake2");
        if (m_python.empty())
            SKIP_OR_FAIL_BENCH() << "python3-spake2 is not installed; the SPAKE2 interop test cannot run";
    }

    std::map<std::string, std::string> run(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> all = {script("spake2_peer.py")};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const auto result = test::run_program(m_python, all);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        return read_fields(result.out);
    }

    std::string m_python;
};

constexpr std::string_view id_a = "zorvik-network-manager joiner";
constexpr std::string_view id_b = "zorvik-network-manager host";

TEST_F(Spake2Interop, BlindingPointsMatchTheirs)
{
    const auto fields = run({"params"});
    EXPECT_EQ(fields.at("M"), core::hex_lower(core::spake2::element_m()));
    EXPECT_EQ(fields.at("N"), core::hex_lower(core::spake2::element_n()));
}

TEST_F(Spake2Interop, KeysAgreeExactlyWhenPasswordsAgree)
{
    struct Case {
        const char* name;
        std::string ours;
        std::string theirs;
    };
    const Case cases[] = {
        {"same ascii password", "correct horse", "correct horse"},
        {"same non-ascii password", "p\xc3\xa4ssw\xc3\xb6rd", "p\xc3\xa4ssw\xc3\xb6rd"},
        {"empty passwords", "", ""},
        {"different passwords", "correct horse", "correct horsf"},
        {"trailing blank differs", "secret", "secret "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool same = c.ours == c.theirs;
        const auto ours = core::Bytes(c.ours.begin(), c.ours.end());
        const std::string theirs_hex = core::hex_lower(core::Bytes(c.theirs.begin(), c.theirs.end()));

        // We are A (the joiner), they are B (the host).
        core::spake2::Spake2 a(core::spake2::Side::A, ours, id_a, id_b);
        const auto a_message = a.start();
        ASSERT_TRUE(a_message);
        EXPECT_EQ((*a_message)[0], 'A');
        const auto b_fields = run({"B", theirs_hex.empty() ? "" : theirs_hex, core::hex_lower(*a_message)});
        const auto b_message = core::hex_decode(b_fields.at("msg"));
        ASSERT_TRUE(b_message);
        const auto a_key = a.finish(*b_message);
        ASSERT_TRUE(a_key);
        EXPECT_EQ(core::hex_lower(*a_key) == b_fields.at("key"), same);

        // They are A, we are B.
        const auto a_fields = run({"A-start", theirs_hex});
        core::spake2::Spake2 b(core::spake2::Side::B, ours, id_a, id_b);
        const auto our_b_message = b.start();
        ASSERT_TRUE(our_b_message);
        EXPECT_EQ((*our_b_message)[0], 'B');
        const auto their_a_message = core::hex_decode(a_fields.at("msg"));
        ASSERT_TRUE(their_a_message);
        const auto b_key = b.finish(*their_a_message);
        ASSERT_TRUE(b_key);
        const auto finish_fields = run({"A-finish", a_fields.at("state"), core::hex_lower(*our_b_message)});
        EXPECT_EQ(core::hex_lower(*b_key) == finish_fields.at("key"), same);
    }
}

} // namespace
