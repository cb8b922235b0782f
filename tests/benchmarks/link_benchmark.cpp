// Link channel speed: a whole handshake with the password exchange, and a 1 MiB chunked payload, on loopback TCP.
#include "core/link/link_address.h"
#include "core/link/link_session.h"
#include "core/link/password_exchange.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

std::span<const std::uint8_t> bytes_of(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class Listener
{
public:
    Listener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in bound{};
        bound.sin_family = AF_INET;
        bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof bound;
        (void)::bind(m_fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound);
        (void)::listen(m_fd, 16);
        (void)::getsockname(m_fd, reinterpret_cast<sockaddr*>(&bound), &length);
        m_address.ip = {127, 0, 0, 1};
        m_address.port = ntohs(bound.sin_port);
    }
    ~Listener()
    {
        ::close(m_fd);
    }
    core::LinkSocket accept()
    {
        return core::LinkSocket(::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC));
    }
    const core::LinkAddress& address() const
    {
        return m_address;
    }

private:
    int m_fd = -1;
    core::LinkAddress m_address;
};

struct Pair {
    core::LinkSession initiator;
    core::LinkSession responder;
};

Pair connect_pair(Listener& listener, const core::Identity& a, const core::Identity& b)
{
    auto responder = std::async(std::launch::async, [&] {
        return core::noise_handshake(listener.accept(), b.private_key, false);
    });
    auto socket = core::connect_link(listener.address());
    auto initiator = core::noise_handshake(std::move(socket.value()), a.private_key, true);
    auto responded = responder.get();
    return {std::move(initiator.value()), std::move(responded.value())};
}

void BM_HandshakeAndPasswordExchange(benchmark::State& state)
{
    Listener listener;
    const auto joiner = core::new_link_keypair().value();
    const auto host = core::new_link_keypair().value();
    for (auto _ : state) {
        auto host_side = std::async(std::launch::async, [&] {
            auto session = core::noise_handshake(listener.accept(), host.private_key, false);
            return core::password_exchange(session.value(),
                core::PasswordRole::Host,
                bytes_of("blue-whale-7"),
                session.value().handshake_hash);
        });
        auto socket = core::connect_link(listener.address());
        auto session = core::noise_handshake(std::move(socket.value()), joiner.private_key, true);
        auto result = core::password_exchange(session.value(),
            core::PasswordRole::Joiner,
            bytes_of("blue-whale-7"),
            session.value().handshake_hash);
        if (!result.ok() || !host_side.get().ok())
            state.SkipWithError("exchange failed");
    }
}
BENCHMARK(BM_HandshakeAndPasswordExchange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ChunkedMegabyte(benchmark::State& state)
{
    Listener listener;
    const auto a = core::new_link_keypair().value();
    const auto b = core::new_link_keypair().value();
    auto pair = connect_pair(listener, a, b);
    const core::Bytes payload(core::config_limit, 0x42);
    for (auto _ : state) {
        auto receiver = std::async(std::launch::async, [&] {
            return core::receive_chunks(pair.responder, core::config_limit);
        });
        if (!core::send_chunks(pair.initiator, payload).ok() || !receiver.get().ok())
            state.SkipWithError("transfer failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_ChunkedMegabyte)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
