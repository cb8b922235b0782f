#include "core/system/socket_system.h"

#include <array>
#include <cerrno>
#include <utility>

namespace core
{

namespace
{

// Winsock's numbers, fixed by its interface; spelled out so that the mapping is the same on every system.
constexpr std::array<std::pair<int, std::errc>, 16> windows_socket_errors{{
    {10004, std::errc::interrupted},
    {10013, std::errc::permission_denied},
    {10022, std::errc::invalid_argument},
    {10024, std::errc::too_many_files_open},
    {10035, std::errc::operation_would_block},
    {10036, std::errc::operation_in_progress},
    {10048, std::errc::address_in_use},
    {10049, std::errc::address_not_available},
    {10050, std::errc::network_down},
    {10051, std::errc::network_unreachable},
    {10053, std::errc::connection_aborted},
    {10054, std::errc::connection_reset},
    {10057, std::errc::not_connected},
    {10060, std::errc::timed_out},
    {10061, std::errc::connection_refused},
    {10065, std::errc::host_unreachable},
}};

#if defined(_WIN32)
static_assert(WSAEINTR == 10004 && WSAEWOULDBLOCK == 10035 && WSAETIMEDOUT == 10060 && WSAECONNREFUSED == 10061
    && WSAEHOSTUNREACH == 10065);
#endif

} // namespace

bool start_sockets()
{
#if defined(_WIN32)
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
#else
    return true;
#endif
}

std::error_code windows_socket_error(int code)
{
    for (const auto& [number, portable] : windows_socket_errors) {
        if (number == code)
            return std::make_error_code(portable);
    }
    return {code, std::system_category()};
}

std::error_code last_socket_error()
{
#if defined(_WIN32)
    return windows_socket_error(WSAGetLastError());
#else
    return {errno, std::generic_category()};
#endif
}

#if defined(_WIN32)
SocketHandle open_socket(int family, int type, int protocol)
{
    if (!start_sockets())
        return no_socket;
    return WSASocketW(family, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
}

void close_socket(SocketHandle socket)
{
    if (socket != no_socket)
        (void)closesocket(socket);
}

bool set_socket_blocking(SocketHandle socket, bool blocking)
{
    u_long non_blocking = blocking ? 0 : 1;
    return ioctlsocket(socket, FIONBIO, &non_blocking) == 0;
}

bool set_socket_timeout(SocketHandle socket, int option, std::chrono::milliseconds timeout)
{
    const DWORD value = static_cast<DWORD>(timeout.count());
    return setsockopt(socket, SOL_SOCKET, option, reinterpret_cast<const char*>(&value), sizeof value) == 0;
}
#endif

} // namespace core
