#include "core/network/probe.h"

#include "core/system/socket_system.h"
#include "core/system/tcp_connect.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#if !defined(_WIN32)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds port_timeout{250};
constexpr milliseconds udp_timeout{700};
constexpr milliseconds ptr_deadline{800};
constexpr milliseconds http_connect_timeout{600};
constexpr milliseconds http_read_timeout{800};
constexpr std::size_t datagram_size = 1500;
constexpr std::size_t read_piece = 4096;

constexpr std::string_view switch_words[] =
    {"switch", "tl-sg", "dgs-", "usw-", "jgs", "gs108", "gs105", "gs308", "gs110"};
constexpr std::string_view printer_words[] = {"printer",
    "laserjet",
    "officejet",
    "deskjet",
    "pixma",
    "mfc-",
    "hl-l",
    "ecotank",
    "workforce",
    "imageclass",
    "laserbase",
    "phaser"};
constexpr std::string_view generic_names[] =
    {"none", "null", "wpad", "linux", "ubuntu", "debian", "unknown", "unnamed", "localhost", "workgroup"};
constexpr std::string_view useless_titles[] = {"home",
    "login",
    "index",
    "log in",
    "router",
    "sign in",
    "welcome",
    "document",
    "untitled",
    "index page",
    "web interface"};

bool has_word(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

std::uint16_t be16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(
        (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]));
}

void put16(std::string& out, std::uint16_t value)
{
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xff));
}

bool is_dropped(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e)
        || (c >= 0x2066 && c <= 0x2069) || c == 0xfeff || c == 0xfffd || c == U'"' || c == U'<' || c == U'>'
        || c == U'\\' || c == U'`';
}

void replace_all_in(std::string& text, std::string_view from, std::string_view to)
{
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

sockaddr_in socket_address(Ipv4Address address, std::uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address.value);
    return to;
}

// Owns one descriptor.
class Socket
{
public:
    explicit Socket(SocketHandle fd)
        : m_fd(fd)
    {
    }
    ~Socket()
    {
#if defined(_WIN32)
        close_socket(m_fd);
#else
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    [[nodiscard]] SocketHandle fd() const
    {
        return m_fd;
    }

private:
    SocketHandle m_fd;
};

#if defined(_WIN32)
bool set_timeouts(SocketHandle fd, milliseconds read, milliseconds write)
{
    return set_socket_timeout(fd, SO_RCVTIMEO, read) && set_socket_timeout(fd, SO_SNDTIMEO, write);
}

SocketHandle open_udp(milliseconds read, milliseconds write)
{
    const SocketHandle fd = open_socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (fd == no_socket)
        return no_socket;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 || !set_timeouts(fd, read, write)) {
        close_socket(fd);
        return no_socket;
    }
    // Winsock reports a "port unreachable" answer to the next read as a reset, so a device that has already said
    // no ends the read at once, as IP_RECVERR does on Linux.
    return fd;
}

std::optional<std::pair<std::string, std::uint32_t>> receive_datagram(SocketHandle fd)
{
    std::array<char, datagram_size> buffer{};
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const int n =
        ::recvfrom(fd, buffer.data(), static_cast<int>(buffer.size()), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0)
        return std::nullopt;
    if (from.sin_family != AF_INET)
        return std::pair<std::string, std::uint32_t>{std::string(buffer.data(), static_cast<std::size_t>(n)), 0};
    return std::pair<std::string, std::uint32_t>{std::string(buffer.data(), static_cast<std::size_t>(n)),
        ntohl(from.sin_addr.s_addr)};
}

bool send_datagram(SocketHandle fd, const std::string& bytes, Ipv4Address to_address, std::uint16_t port)
{
    const sockaddr_in to = socket_address(to_address, port);
    return ::sendto(fd,
               bytes.data(),
               static_cast<int>(bytes.size()),
               0,
               reinterpret_cast<const sockaddr*>(&to),
               sizeof to)
        == static_cast<int>(bytes.size());
}

bool send_all_once(SocketHandle fd, const std::string& bytes)
{
    return ::send(fd, bytes.data(), static_cast<int>(bytes.size()), 0) == static_cast<int>(bytes.size());
}

int receive_some(SocketHandle fd, char* buffer, std::size_t size)
{
    return ::recv(fd, buffer, static_cast<int>(size), 0);
}
#else
bool set_timeouts(int fd, milliseconds read, milliseconds write)
{
    const auto to_timeval = [](milliseconds t) {
        timeval tv{};
        tv.tv_sec = static_cast<time_t>(t.count() / 1000);
        tv.tv_usec = static_cast<suseconds_t>((t.count() % 1000) * 1000);
        return tv;
    };
    const timeval r = to_timeval(read);
    const timeval w = to_timeval(write);
    return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &r, sizeof r) == 0
        && ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &w, sizeof w) == 0;
}

int open_udp(milliseconds read, milliseconds write)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 || !set_timeouts(fd, read, write)) {
        ::close(fd);
        return -1;
    }
#ifdef IP_RECVERR
    // An unconnected socket is not told of a "port unreachable" answer, so a device that has already said no would
    // cost the whole read time-out; with this the read ends at once with the error. Answers may still come from
    // any port, which a connected socket would refuse.
    const int on = 1;
    (void)::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
#endif
    return fd;
}

// One datagram and its sender; none on an error or the read time-out.
std::optional<std::pair<std::string, std::uint32_t>> receive_datagram(int fd)
{
    std::array<char, datagram_size> buffer{};
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = ::recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0)
        return std::nullopt;
    if (from.sin_family != AF_INET)
        return std::pair<std::string, std::uint32_t>{std::string(buffer.data(), static_cast<std::size_t>(n)), 0};
    return std::pair<std::string, std::uint32_t>{std::string(buffer.data(), static_cast<std::size_t>(n)),
        ntohl(from.sin_addr.s_addr)};
}

bool send_datagram(int fd, const std::string& bytes, Ipv4Address to_address, std::uint16_t port)
{
    const sockaddr_in to = socket_address(to_address, port);
    return ::sendto(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to)
        == static_cast<ssize_t>(bytes.size());
}

bool send_all_once(int fd, const std::string& bytes)
{
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

ssize_t receive_some(int fd, char* buffer, std::size_t size)
{
    return ::recv(fd, buffer, size, 0);
}
#endif

} // namespace

std::optional<std::string> guess_kind_from_name(const std::vector<std::uint16_t>& ports, std::string_view text)
{
    const std::string lower = ascii_lower(text);
    const bool switch_word = std::any_of(std::begin(switch_words), std::end(switch_words), [&](auto w) {
        return has_word(lower, w);
    });
    if (switch_word && !has_word(lower, "printer"))
        return "switch";
    if (std::find(ports.begin(), ports.end(), 515) != ports.end()
        || std::find(ports.begin(), ports.end(), 9100) != ports.end())
        return "printer";
    if (std::any_of(std::begin(printer_words), std::end(printer_words), [&](auto w) {
            return has_word(lower, w);
        }))
        return "printer";
    return std::nullopt;
}

std::string sanitize_text(std::string_view text, std::size_t maximum)
{
    std::u32string kept;
    for (char32_t c : decode_utf8((text))) {
        if (kept.size() >= maximum)
            break;
        if (is_white_space(c))
            c = U' ';
        else if (is_dropped(c))
            continue;
        if (c == U' ' && (kept.empty() || kept.back() == U' '))
            continue;
        kept.push_back(c);
    }
    return trim_unicode(encode_utf8(kept));
}

std::optional<std::string> clean_device_name(std::string_view raw, Ipv4Address address)
{
    std::string name = trim_unicode(raw);
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.resize(dot);
    name = sanitize_text(name, 40);
    if (name.size() < 2)
        return std::nullopt;
    const std::string lower = ascii_lower(name);
    std::string dashed = ipv4_text(address);
    std::replace(dashed.begin(), dashed.end(), '.', '-');
    const std::uint32_t v = address.value;
    const std::string reversed = std::to_string(v & 0xff) + "-" + std::to_string((v >> 8) & 0xff) + "-"
        + std::to_string((v >> 16) & 0xff) + "-" + std::to_string(v >> 24);
    if (has_word(lower, dashed) || lower == reversed || lower.starts_with("dhcp-")
        || std::find(std::begin(generic_names), std::end(generic_names), lower) != std::end(generic_names))
        return std::nullopt;
    return name;
}

std::string ptr_query(std::uint16_t id, Ipv4Address address)
{
    std::string out;
    put16(out, id);
    put16(out, 0x0100);
    put16(out, 1);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    const std::uint32_t v = address.value;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::string label = std::to_string((v >> shift) & 0xff);
        out.push_back(static_cast<char>(label.size()));
        out += label;
    }
    for (std::string_view label : {std::string_view("in-addr"), std::string_view("arpa")}) {
        out.push_back(static_cast<char>(label.size()));
        out += label;
    }
    out.push_back('\0');
    put16(out, 12);
    put16(out, 1);
    return out;
}

std::optional<std::pair<std::string, std::size_t>> read_dns_name(std::string_view message, std::size_t position)
{
    std::string text;
    std::optional<std::size_t> after_pointer;
    int pointers = 0;
    while (position < message.size()) {
        const auto byte = static_cast<unsigned char>(message[position]);
        if (byte == 0)
            return std::pair{text, after_pointer.value_or(position + 1)};
        if (byte >= 192) {
            if (position + 1 >= message.size() || ++pointers > 10)
                return std::nullopt;
            const std::size_t target =
                static_cast<std::size_t>(byte & 0x3f) * 256 + static_cast<unsigned char>(message[position + 1]);
            if (target >= message.size())
                return std::nullopt;
            if (!after_pointer)
                after_pointer = position + 2;
            position = target;
            continue;
        }
        if (byte >= 64)
            return std::nullopt;
        if (position + 1 + byte >= message.size())
            return std::nullopt;
        if (!text.empty())
            text += '.';
        text += utf8_lossy(message.substr(position + 1, byte));
        if (text.size() >= 256)
            return std::nullopt;
        position += 1 + byte;
    }
    return std::nullopt;
}

std::optional<std::string> parse_ptr_answer(std::string_view bytes, bool check_id, std::uint16_t id)
{
    if (bytes.size() < 12 || (check_id && be16(bytes, 0) != id) || (static_cast<unsigned char>(bytes[2]) & 0x80) == 0
        || (static_cast<unsigned char>(bytes[3]) & 0x0f) != 0)
        return std::nullopt;
    const std::size_t questions = std::min<std::size_t>(be16(bytes, 4), 4);
    const std::size_t answers = std::min<std::size_t>(be16(bytes, 6), 8);
    std::size_t position = 12;
    for (std::size_t i = 0; i < questions; ++i) {
        const auto name = read_dns_name(bytes, position);
        if (!name)
            return std::nullopt;
        position = name->second + 4;
    }
    for (std::size_t i = 0; i < answers; ++i) {
        const auto owner = read_dns_name(bytes, position);
        if (!owner)
            return std::nullopt;
        position = owner->second;
        if (position + 10 > bytes.size())
            return std::nullopt;
        if (be16(bytes, position) == 12) {
            const auto name = read_dns_name(bytes, position + 10);
            if (!name)
                return std::nullopt;
            return name->first;
        }
        position += 10 + be16(bytes, position + 8);
    }
    return std::nullopt;
}

std::string node_status_query(std::uint16_t id)
{
    std::string out;
    put16(out, id);
    put16(out, 0);
    put16(out, 1);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    out.push_back(32);
    out += "CKAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    out.push_back('\0');
    put16(out, 0x0021);
    put16(out, 1);
    return out;
}

std::optional<std::string> parse_node_status(std::string_view bytes, std::uint16_t id)
{
    if (bytes.size() <= 11 || be16(bytes, 0) != id || (static_cast<unsigned char>(bytes[2]) & 0x80) == 0)
        return std::nullopt;
    const auto name = read_dns_name(bytes, 12);
    if (!name)
        return std::nullopt;
    const std::size_t at = name->second;
    if (at + 10 >= bytes.size() || be16(bytes, at) != 0x0021)
        return std::nullopt;
    const std::size_t count = std::min<std::size_t>(static_cast<unsigned char>(bytes[at + 10]), 32);
    if (count == 0)
        return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = at + 11 + i * 18;
        if (entry + 18 > bytes.size())
            break;
        if (bytes[entry + 15] == 0 && (static_cast<unsigned char>(bytes[entry + 16]) & 0x80) == 0)
            return trim_unicode(utf8_lossy(bytes.substr(entry, 15)));
    }
    return std::nullopt;
}

std::string http_request_text(Ipv4Address address)
{
    return "GET / HTTP/1.0\r\nHost: " + ipv4_text(address)
        + "\r\nUser-Agent: ZorvikNetworkManager\r\nAccept: text/html\r\nConnection: close\r\n\r\n";
}

std::pair<std::string, std::string> parse_http_answer(std::string_view bytes)
{
    const std::size_t split = bytes.find("\r\n\r\n");
    const std::string head = utf8_lossy(bytes.substr(0, split));
    const std::string_view body = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 4);

    std::string server;
    std::size_t start = 0;
    while (start <= head.size()) {
        std::size_t end = head.find('\n', start);
        if (end == std::string::npos)
            end = head.size();
        std::string_view line(head.data() + start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (const auto colon = line.find(':'); colon != std::string_view::npos
            && equals_ignore_ascii_case(trim_unicode(line.substr(0, colon)), "server")) {
            server = sanitize_text(trim_unicode(line.substr(colon + 1)), 60);
            break;
        }
        start = end + 1;
    }

    std::string title;
    const std::string lower = ascii_lower(body);
    const std::size_t open = lower.find("<title");
    const std::size_t close_angle = open == std::string::npos ? open : lower.find('>', open);
    if (close_angle != std::string::npos && body.size() - (close_angle + 1) >= 7) {
        const std::size_t end = lower.find("</title", close_angle + 1);
        if (end != std::string::npos) {
            const std::size_t length = std::min<std::size_t>(end - (close_angle + 1), 400);
            std::string raw = utf8_lossy(body.substr(close_angle + 1, length));
            replace_all_in(raw, "&amp;", "&");
            replace_all_in(raw, "&nbsp;", " ");
            replace_all_in(raw, "&quot;", "");
            replace_all_in(raw, "&#39;", "'");
            replace_all_in(raw, "&lt;", "");
            replace_all_in(raw, "&gt;", "");
            title = sanitize_text(raw, 40);
        }
    }
    return {server, title};
}

bool title_is_useful_name(std::string_view title)
{
    if (decode_utf8((title)).size() < 4)
        return false;
    const std::string lower = ascii_lower(title);
    if (std::find(std::begin(useless_titles), std::end(useless_titles), lower) != std::end(useless_titles))
        return false;
    return !(has_word(lower, "404") || has_word(lower, "not found") || has_word(lower, "error")
        || has_word(lower, "redirect"));
}

std::vector<std::uint16_t> probe_open_ports(Ipv4Address address, const ProbeNetwork& network)
{
    std::vector<std::uint16_t> open;
    for (const std::uint16_t port : probed_tcp_ports) {
        const auto real = network.port_for(port);
        if (!real)
            continue;
        if (tcp_connects(ipv4_text(address), *real, port_timeout))
            open.push_back(port);
    }
    return open;
}

std::optional<std::string> query_ptr_name(Ipv4Address server, std::uint16_t port, Ipv4Address address, bool unicast)
{
    const Socket socket(open_udp(udp_timeout, udp_timeout));
    if (socket.fd() == no_socket
        || !send_datagram(socket.fd(), ptr_query(unicast ? ptr_router_id : 0, address), server, port))
        return std::nullopt;
    const auto deadline = Clock::now() + ptr_deadline;
    for (;;) {
        if (Clock::now() >= deadline)
            return std::nullopt;
        const auto datagram = receive_datagram(socket.fd());
        if (!datagram)
            return std::nullopt;
        if (datagram->second != server.value)
            continue;
        const auto name = parse_ptr_answer(datagram->first, unicast, ptr_router_id);
        if (!name)
            return std::nullopt;
        return clean_device_name(*name, address);
    }
}

std::optional<std::string> query_node_status_name(Ipv4Address address, std::uint16_t port)
{
    const Socket socket(open_udp(udp_timeout, udp_timeout));
    if (socket.fd() == no_socket || !send_datagram(socket.fd(), node_status_query(node_status_id), address, port))
        return std::nullopt;
    const auto datagram = receive_datagram(socket.fd());
    if (!datagram || datagram->second != address.value)
        return std::nullopt;
    const auto name = parse_node_status(datagram->first, node_status_id);
    if (!name)
        return std::nullopt;
    return clean_device_name(*name, address);
}

std::optional<std::pair<std::string, std::string>>
http_fetch(Ipv4Address address, std::uint16_t port, std::chrono::milliseconds total)
{
    const Socket socket(open_tcp_connection(ipv4_text(address), port, http_connect_timeout).value_or(no_socket));
    if (socket.fd() == no_socket || !set_timeouts(socket.fd(), http_read_timeout, http_read_timeout))
        return std::nullopt;
    const std::string request = http_request_text(address);
    if (!send_all_once(socket.fd(), request))
        return std::nullopt;
    const auto deadline = Clock::now() + total;
    std::string received;
    std::array<char, read_piece> buffer{};
    while (received.size() < http_answer_limit && Clock::now() < deadline) {
        const std::size_t want = std::min(buffer.size(), http_answer_limit - received.size());
        const auto n = receive_some(socket.fd(), buffer.data(), want);
        if (n <= 0)
            break;
        received.append(buffer.data(), static_cast<std::size_t>(n));
    }
    if (received.empty())
        return std::nullopt;
    return parse_http_answer(received);
}

namespace
{

// The device's own multicast-DNS name, else its NetBIOS name, else the router's reverse lookup: each asked only when
// the one before gave no name.
std::optional<std::string>
ask_device_name(Ipv4Address address, std::optional<Ipv4Address> router, const ProbeNetwork& network)
{
    std::optional<std::string> name;
    if (const auto mdns = network.port_for(5353))
        name = query_ptr_name(address, *mdns, address, false);
    if (!name) {
        if (const auto nbns = network.port_for(137))
            name = query_node_status_name(address, *nbns);
    }
    if (!name && router && is_private_or_link_local(*router)) {
        if (const auto dns = network.port_for(53))
            name = query_ptr_name(*router, *dns, address, true);
    }
    return name;
}

} // namespace

ProbeAnswer probe_device(Ipv4Address address, std::optional<Ipv4Address> router, const ProbeNetwork& network)
{
    // The name queries need nothing from the port tries, and both mostly wait: the names are asked on a second
    // thread while the ports are tried, so a silent device costs the longer of the two, not their sum.
    std::optional<std::string> name;
    std::jthread names;
    try {
        names = std::jthread([&name, address, router, &network] {
            name = ask_device_name(address, router, network);
        });
    } catch (const std::system_error&) {
        // No second thread: the names are asked after the ports.
    }
    const auto ports = probe_open_ports(address, network);
    if (names.joinable())
        names.join();
    else
        name = ask_device_name(address, router, network);
    const auto has = [&](std::uint16_t p) {
        return std::find(ports.begin(), ports.end(), p) != ports.end();
    };

    std::uint16_t plain = 0;
    for (const std::uint16_t p : {80, 8080, 631})
        if (plain == 0 && has(p))
            plain = p;
    std::uint16_t tls = 0;
    if (plain == 0)
        tls = has(443) ? 443 : (has(8443) ? 8443 : 0);

    std::optional<std::pair<std::string, std::string>> page;
    if (plain != 0) {
        if (const auto real = network.port_for(plain))
            page = http_fetch(address, *real);
    }
    const std::string text = page ? page->second + " " + page->first : std::string();

    ProbeAnswer answer;
    answer.kind = guess_kind_from_name(ports, text);
    if (!name && answer.kind && page && title_is_useful_name(page->second))
        name = page->second;
    answer.name = name.value_or(std::string());
    answer.web_port = plain != 0 ? plain : tls;
    answer.https = plain == 0 && tls != 0;
    return answer;
}

bool is_private_or_link_local(Ipv4Address address)
{
    const std::uint32_t a = address.value >> 24;
    const std::uint32_t b = (address.value >> 16) & 0xff;
    return a == 10 || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168) || (a == 169 && b == 254);
}

} // namespace core
