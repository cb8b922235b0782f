#include "core/sharing/printers/ipp_printers.h"

#include "core/common/platform.h"
#include "core/network/ip_address.h"
#include "core/sharing/printers/cups_printers.h"
#include "core/sharing/share_texts.h"
#include "core/sharing/this_computer/local_shares.h"
#include "core/sharing/windows/windows_share_answers.h"
#include "core/system/elevation.h"
#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/system/socket_system.h"
#include "core/system/tcp_connect.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#if !defined(_WIN32)
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

constexpr std::chrono::milliseconds port_wait{700};
constexpr std::size_t ipp_answer_limit = 1024 * 1024;

bool is_queue_name(std::string_view name)
{
    return is_valid_cups_name(name);
}

// The address as it stands in a URL: IPv6 between brackets.
std::optional<std::string> url_host(std::string_view address)
{
    const auto canonical = canonical_ip_text(address);
    if (!canonical)
        return std::nullopt;
    return canonical->find(':') != std::string::npos ? "[" + *canonical + "]" : *canonical;
}

void put_u16(std::string& out, std::size_t value)
{
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

void put_attribute(std::string& out, char tag, std::string_view name, std::string_view value)
{
    out.push_back(tag);
    put_u16(out, name.size());
    out += name;
    put_u16(out, value.size());
    out += value;
}

std::size_t get_u16(std::string_view bytes, std::size_t at)
{
    return (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) << 8)
        | static_cast<unsigned char>(bytes[at + 1]);
}

void set_socket_limit(SocketHandle socket, int option, std::chrono::seconds limit)
{
#if defined(_WIN32)
    (void)set_socket_timeout(socket, option, limit);
#else
    timeval value{};
    value.tv_sec = static_cast<time_t>(limit.count());
    (void)::setsockopt(socket, SOL_SOCKET, option, &value, sizeof value);
#endif
}

void close_connection(SocketHandle socket)
{
#if defined(_WIN32)
    close_socket(socket);
#else
    ::close(socket);
#endif
}

#if defined(_WIN32)
constexpr int no_broken_pipe_signal = 0;
#else
constexpr int no_broken_pipe_signal = MSG_NOSIGNAL;
#endif

bool printable_text(std::string_view text)
{
    for (const char32_t c : decode_utf8(text)) {
        if (c < 32 || (c >= 127 && c <= 159))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> ipp_printer_uri(std::string_view address, std::string_view queue)
{
    const auto host = url_host(address);
    if (!host || (!queue.empty() && !is_queue_name(queue)))
        return std::nullopt;
    if (queue.empty())
        return "ipp://" + *host + ":631/ipp/print";
    return "ipp://" + *host + ":631/printers/" + std::string(queue);
}

std::string build_cups_get_printers_request()
{
    std::string body;
    body += std::string("\x01\x01\x40\x02\x00\x00\x00\x01", 8);
    body.push_back('\x01');
    put_attribute(body, '\x47', "attributes-charset", "utf-8");
    put_attribute(body, '\x48', "attributes-natural-language", "en");
    put_attribute(body, '\x44', "requested-attributes", "printer-name");
    put_attribute(body, '\x44', "", "printer-is-shared");
    body.push_back('\x03');
    return body;
}

std::string cups_get_printers_http_request(std::string_view address)
{
    const std::string body = build_cups_get_printers_request();
    const std::string host = url_host(address).value_or(std::string(address));
    return "POST / HTTP/1.1\r\nHost: " + host + ":631\r\nContent-Type: application/ipp\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::vector<std::string> read_ipp_printer_names(std::string_view body)
{
    std::vector<std::string> names;
    std::optional<std::string> current;
    bool shared = true;
    const auto close_printer = [&] {
        if (current && shared)
            names.push_back(*current);
        current.reset();
        shared = true;
    };
    std::size_t at = 8;
    while (at < body.size()) {
        const auto tag = static_cast<unsigned char>(body[at]);
        if (tag == 0x03)
            break;
        if (tag < 0x10) {
            if (tag == 0x04)
                close_printer();
            ++at;
            continue;
        }
        if (at + 3 > body.size())
            break;
        const std::size_t name_length = get_u16(body, at + 1);
        const std::size_t name_at = at + 3;
        if (name_at + name_length + 2 > body.size())
            break;
        const std::string_view name = body.substr(name_at, name_length);
        const std::size_t value_length = get_u16(body, name_at + name_length);
        const std::size_t value_at = name_at + name_length + 2;
        if (value_at + value_length > body.size())
            break;
        const std::string_view value = body.substr(value_at, value_length);
        if (name == "printer-name")
            current = utf8_lossy(value);
        else if (name == "printer-is-shared")
            shared = value.empty() || value[0] != '\0';
        at = value_at + value_length;
    }
    close_printer();
    std::erase_if(names, [](const std::string& name) {
        return !is_queue_name(name);
    });
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::optional<std::vector<std::string>> read_ipp_http_answer(std::string_view answer)
{
    const auto head_end = answer.find("\r\n\r\n");
    if (head_end == std::string_view::npos)
        return std::nullopt;
    const std::string_view body = answer.substr(head_end + 4);
    if (body.size() < 8 || static_cast<unsigned char>(body[0]) > 2)
        return std::nullopt;
    const std::size_t status = get_u16(body, 2);
    if (status > 0x00FF && status != 0x0406)
        return std::nullopt;
    return read_ipp_printer_names(body);
}

std::optional<std::vector<std::string>> query_ipp_printers(const std::string& address, std::uint16_t port)
{
    const auto fd = open_tcp_connection(address, port, std::chrono::seconds(3));
    if (!fd)
        return std::nullopt;
    set_socket_limit(*fd, SO_RCVTIMEO, std::chrono::seconds(5));
    set_socket_limit(*fd, SO_SNDTIMEO, std::chrono::seconds(3));
    const std::string request = cups_get_printers_http_request(address);
    std::size_t sent = 0;
    while (sent < request.size()) {
        const auto n =
            ::send(*fd, request.data() + sent, static_cast<int>(request.size() - sent), no_broken_pipe_signal);
        if (n <= 0) {
            close_connection(*fd);
            return std::nullopt;
        }
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buffer[16384];
    while (answer.size() < ipp_answer_limit) {
        const auto n =
            ::recv(*fd, buffer, static_cast<int>(std::min(sizeof buffer, ipp_answer_limit - answer.size())), 0);
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close_connection(*fd);
    return read_ipp_http_answer(answer);
}

std::vector<std::string> read_net_view_printers(std::string_view output)
{
    return printer_share_names(parse_net_table(output));
}

std::vector<std::string> net_view_shares(const std::string& address)
{
    const ProcessResult run =
        run_process(tool_request("net.exe", {"view", "\\\\" + address}, std::chrono::seconds(15)));
    if (!run.started || run.out.empty())
        return {};
    return read_net_view_printers(utf8_lossy(run.out));
}

std::vector<FoundPrinter> device_printers(const PrinterSearchDevice& device,
    const std::vector<PrinterPlace>& installed,
    std::uint16_t ipp_port,
    std::uint16_t smb_port)
{
    std::vector<FoundPrinter> found;
    const auto host = canonical_ip_text(device.address);
    if (!host)
        return found;
    const auto added = [&installed, &host](std::string_view queue) {
        const PrinterPlace place{*host, ascii_lower(queue)};
        return std::find(installed.begin(), installed.end(), place) != installed.end();
    };
    if (tcp_connects(device.address, ipp_port, port_wait)) {
        const auto queues = query_ipp_printers(device.address, ipp_port).value_or(std::vector<std::string>{""});
        for (const std::string& queue : queues) {
            const auto uri = ipp_printer_uri(device.address, queue);
            if (!uri)
                continue;
            found.push_back({device.name, device.name, queue, device.address, added(queue), *uri});
        }
        return found;
    }
    if (!tcp_connects(device.address, smb_port, port_wait))
        return found;
    for (const std::string& share : net_view_shares(device.address))
        found.push_back(
            {device.name, device.name, share, device.address, added(share), "smb://" + device.address + "/" + share});
    return found;
}

std::vector<FoundPrinter> find_network_printers(const std::vector<PrinterSearchDevice>& devices)
{
    const std::vector<PrinterPlace> installed = installed_printers();
    std::vector<std::vector<FoundPrinter>> answers(devices.size());
    std::atomic<std::size_t> next{0};
    const std::size_t workers = std::max<std::size_t>(1, std::min<std::size_t>(devices.size(), 8));
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < workers; ++i) {
            threads.emplace_back([&] {
                for (std::size_t at = next++; at < devices.size(); at = next++)
                    answers[at] = device_printers(devices[at], installed);
            });
        }
    }
    std::vector<FoundPrinter> found;
    for (auto& answer : answers)
        found.insert(found.end(), std::make_move_iterator(answer.begin()), std::make_move_iterator(answer.end()));
    return found;
}

std::optional<std::string> add_printer_script(std::string_view printer_name, std::string_view connection)
{
    if (connection.starts_with("smb://")) {
        const std::string_view rest = connection.substr(6);
        const auto slash = rest.find('/');
        if (slash == std::string_view::npos)
            return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        const std::string_view share = rest.substr(slash + 1);
        if (!canonical_ip_text(host) || share.empty() || share.find_first_of("\"'/\\") != std::string_view::npos
            || !printable_text(share))
            return std::nullopt;
        return "$ErrorActionPreference='Stop'; Add-Printer -ConnectionName "
            + powershell_quote("\\\\" + std::string(host) + "\\" + std::string(share)) + "; exit 0";
    }
    if (!connection.starts_with("ipp://"))
        return std::nullopt;
    const std::string_view rest = connection.substr(6);
    const auto port = rest.find(":631/");
    if (port == std::string_view::npos)
        return std::nullopt;
    const std::string_view host = rest.substr(0, port);
    const std::string_view path = rest.substr(port + 5);
    const std::string_view bare = host.starts_with('[') && host.ends_with(']') ? host.substr(1, host.size() - 2) : host;
    const bool bracketed = host.starts_with('[');
    const auto canonical = canonical_ip_text(bare);
    if (!canonical || bracketed != (canonical->find(':') != std::string::npos))
        return std::nullopt;
    const bool path_ok = path == "ipp/print" || (path.starts_with("printers/") && is_queue_name(path.substr(9)));
    if (!path_ok || printer_name.empty() || !printable_text(printer_name)
        || printer_name.find_first_of("\"$'`") != std::string_view::npos)
        return std::nullopt;
    const std::string quoted = powershell_quote(printer_name);
    return "$ErrorActionPreference='Stop'; $u='http://" + std::string(host) + ":631/" + std::string(path)
        + "'; $a='printui.dll,PrintUIEntry /if /b \"'+" + quoted
        + "+'\" /r \"'+$u+'\" /m \"Microsoft IPP Class Driver\"'; $p=Start-Process -FilePath rundll32.exe "
          "-ArgumentList "
          "$a -Wait -PassThru; if (-not (Get-Printer -Name "
        + quoted + " -ErrorAction SilentlyContinue)) { exit 4 }; exit 0";
}

std::string remove_network_printer_script(std::string_view address, std::string_view queue)
{
    // Whole port names are compared, so the printer at .6 never matches one at .60.
    const std::string host = url_host(address).value_or(std::string(address));
    const std::string place = queue.empty() ? host + ":631/ipp/print" : host + ":631/printers/" + std::string(queue);
    return "$ErrorActionPreference='Stop'; $ip=" + powershell_quote(address) + "; $q=" + powershell_quote(queue)
        + "; $u=" + powershell_quote(place)
        + "; $m=@(Get-Printer | Where-Object { ($q -ne '' -and $_.Name -ieq ('\\\\'+$ip+'\\'+$q)) -or ($_.PortName "
          "-ieq ('http://'+$u)) -or ($_.PortName -ieq ('ipp://'+$u)) }); if ($m.Count -eq 0) { exit 3 }; $m | "
          "ForEach-Object { Remove-Printer -Name $_.Name }; exit 0";
}

std::optional<std::string> add_printer(const std::string& printer_name, const std::string& connection)
{
    if (!on_windows) {
        // A found printer becomes a driverless CUPS queue named as the page shows it.
        return cups_add_network_printer(clean_printer_name(printer_name), connection);
    }
    const auto script = add_printer_script(printer_name, connection);
    if (!script)
        return "That printer cannot be added from here.";
    return elevated_outcome_text(run_powershell_elevated(*script, {}).exit_code,
        "The printer could not be added. It may need its own driver: add it in Windows' printer settings instead.");
}

std::optional<std::string> remove_network_printer(const std::string& address, const std::string& queue)
{
    const auto host = canonical_ip_text(address);
    if (!host || (!queue.empty() && !is_queue_name(queue)))
        return "That printer cannot be removed from here.";
    if (!on_windows)
        return cups_remove_network_printer({*host, ascii_lower(queue)});
    const ElevatedOutcome run = run_powershell_elevated(remove_network_printer_script(address, queue), {});
    if (run.exit_code == 3)
        return "That printer is not on this computer any more.";
    return elevated_outcome_text(run.exit_code, "The printer could not be removed.");
}

} // namespace core
