#include "core/checks/tools.h"

#include "core/common/platform.h"
#include "core/network/ip_address.h"
#include "core/system/process_run.h"
#include "core/text/check_text.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"

#include <QHostAddress>
#include <QHostInfo>

#include <limits>

namespace core
{

namespace
{

constexpr std::size_t target_limit = 253;
constexpr unsigned tool_limit_seconds = 40;
constexpr unsigned trace_step_limit_seconds = 20;

bool blank(std::string_view text)
{
    return trim_spaces(text).empty();
}

// Tool output is shown as it stands, so terminal colour codes, carriage returns and other control characters are
// dropped rather than drawn as boxes; line feeds and tabs keep its layout.
std::string plain_output(std::string_view bytes)
{
    std::u32string kept;
    for (const char32_t c : decode_utf8(utf8_lossy(bytes))) {
        if (c == U'\n' || c == U'\t' || !is_control_char(c))
            kept.push_back(c);
    }
    return encode_utf8(kept);
}

std::vector<std::string> trace_step_command()
{
    if (on_windows)
        return {"tracert", "-d", "-h", "6", "-w", "1000", "1.1.1.1"};
    return {"traceroute", "-n", "-m", "6", "-w", "1", "1.1.1.1"};
}

} // namespace

bool valid_diagnostic_target(std::string_view target)
{
    target = trim_spaces(target);
    if (target.empty() || target.size() > target_limit || target.front() == '-' || target.front() == '.')
        return false;
    for (const char c : target) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == ':';
        if (!allowed)
            return false;
    }
    return true;
}

std::vector<std::vector<std::string>> diagnostic_command_lines(DiagnosticTool tool, std::string_view target)
{
    const std::string t(trim_spaces(target));
    if (on_windows) {
        switch (tool) {
        case DiagnosticTool::Ping:
            return {{"ping", "-n", "4", "-w", "2000", t}};
        case DiagnosticTool::RouteTrace:
            return {{"tracert", "-d", "-h", "15", "-w", "2000", t}};
        case DiagnosticTool::NameLookup:
            return {{"nslookup", t}};
        case DiagnosticTool::RouteTable:
            break;
        }
        return {{"route", "print", "-4"}};
    }
    switch (tool) {
    case DiagnosticTool::Ping:
        return {{"ping", "-c", "4", "-W", "2", t}};
    case DiagnosticTool::RouteTrace:
        return {{"traceroute", "-n", "-m", "15", "-w", "2", t}};
    case DiagnosticTool::NameLookup:
        return {{"nslookup", t}};
    case DiagnosticTool::RouteTable:
        break;
    }
    return {{"ip", "-4", "route"}};
}

std::optional<std::string> run_tool_capture(const std::vector<std::string>& command_line, unsigned limit_seconds)
{
    if (command_line.empty())
        return std::nullopt;
    const std::vector<std::string> arguments(command_line.begin() + 1, command_line.end());
    const auto run = run_process(tool_request(command_line.front(), arguments, std::chrono::seconds(limit_seconds)));
    if (!run.started)
        return std::nullopt;
    std::string text = plain_output(run.out);
    if (!blank(run.err))
        text += plain_output(run.err);
    if (run.timed_out)
        text += "\n(stopped: it took too long)\n";
    if (run.output_cut)
        text += "\n(stopped: it wrote more than 1 MiB, so only the start is shown)\n";
    return text;
}

DiagnosticRun diagnostic_tools_text(DiagnosticTool tool, std::string_view target)
{
    if (tool != DiagnosticTool::RouteTable && !valid_diagnostic_target(target))
        return {{}, "That is not a valid address or website name. Use letters, digits, dots and dashes only."};
    const auto lines = diagnostic_command_lines(tool, target);
    std::string names;
    for (const auto& line : lines) {
        if (const auto output = run_tool_capture(line, tool_limit_seconds)) {
            std::string joined;
            for (const auto& word : line)
                joined += (joined.empty() ? "" : " ") + word;
            return {joined, blank(*output) ? std::string("(no output)") : *output};
        }
        names += (names.empty() ? "" : ", ") + line.front();
    }
    return {{},
        "This computer has none of these programs installed: " + names
            + ". Install one with your package manager (for example `sudo apt install traceroute` or `sudo dnf "
              "install traceroute`)."};
}

std::vector<RouteHop> parse_route_hops(std::string_view output)
{
    std::vector<RouteHop> hops;
    for (const auto line : text_lines(output)) {
        std::vector<std::string_view> words;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\f' || line[i] == '\v'))
                ++i;
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\f' && line[end] != '\v')
                ++end;
            if (end > i)
                words.push_back(line.substr(i, end - i));
            i = end;
        }
        if (words.empty())
            continue;
        std::string_view first = words.front();
        while (!first.empty() && first.back() == ':')
            first.remove_suffix(1);
        unsigned long long number = 0;
        if (!read_unsigned(first, std::numeric_limits<std::uint32_t>::max(), number))
            continue;
        RouteHop hop;
        hop.hop = static_cast<std::uint32_t>(number);
        for (std::size_t w = 1; w < words.size(); ++w) {
            if (const auto address = parse_ipv4(words[w])) {
                hop.address = ipv4_text(*address);
                break;
            }
        }
        hops.push_back(std::move(hop));
    }
    return hops;
}

std::optional<std::string> first_public_ipv4(const std::vector<std::optional<std::string>>& addresses)
{
    for (const auto& text : addresses) {
        if (!text)
            continue;
        const auto address = parse_ipv4(*text);
        if (!address)
            continue;
        const std::uint32_t v = address->value;
        const bool excluded = v == 0 || (v >> 24) == 10 || (v >> 24) == 127 || (v >> 20) == ((172u << 4) | 1u)
            || (v >> 16) == ((192u << 8) | 168u) || (v >> 16) == ((169u << 8) | 254u);
        if (!excluded)
            return ipv4_text(*address);
    }
    return std::nullopt;
}

std::optional<std::string> traceroute_step()
{
    const auto command = trace_step_command();
    const auto output = run_tool_capture(command, trace_step_limit_seconds);
    if (!output)
        return std::nullopt;
    std::vector<std::optional<std::string>> addresses;
    for (auto& hop : parse_route_hops(*output))
        addresses.push_back(std::move(hop.address));
    return first_public_ipv4(addresses);
}

std::optional<std::string> public_address_lookup(const Endpoints& endpoints)
{
    const QHostInfo info = QHostInfo::fromName(QString::fromStdString(endpoints.resolver_echo_host));
    if (info.error() != QHostInfo::NoError)
        return std::nullopt;
    for (const auto& address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString().toStdString();
    }
    return std::nullopt;
}

} // namespace core
