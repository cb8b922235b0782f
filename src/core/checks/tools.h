#pragma once

#include "core/checks/endpoints.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

enum class DiagnosticTool : std::uint8_t {
    Ping = 0,
    RouteTrace = 1,
    NameLookup = 2,
    RouteTable = 3,
};

/// What a tool run gives back.
struct DiagnosticRun {
    /// The program and its arguments joined with single spaces; empty when nothing ran.
    std::string command_line;
    std::string output;

    bool operator==(const DiagnosticRun&) const = default;
};

struct RouteHop {
    std::uint32_t hop = 0;
    std::optional<std::string> address;

    bool operator==(const RouteHop&) const = default;
};

/// 1 to 253 characters of ASCII letters, digits, "-", "." and ":" after trimming, not starting with "-" or ".". Pure.
[[nodiscard]] bool valid_diagnostic_target(std::string_view target);

/// The command lines to try for a tool (this platform's tool; exactly one). The target is one argument. Pure.
[[nodiscard]] std::vector<std::vector<std::string>> diagnostic_command_lines(DiagnosticTool tool,
    std::string_view target);

/// Runs a tool on the user's target (checked first); never fails. Blocking for up to 40 s.
[[nodiscard]] DiagnosticRun diagnostic_tools_text(DiagnosticTool tool, std::string_view target);

/// Runs a command line hidden with a limit in whole seconds: standard output, then standard error when it is not
/// blank, then a note when the tool was stopped; none when the program did not start. Each stream is cut at the tool
/// output cap and kept as plain text (control characters other than line feeds and tabs dropped). Blocking.
[[nodiscard]] std::optional<std::string> run_tool_capture(const std::vector<std::string>& command_line,
    unsigned limit_seconds);

/// The hops of a route trace's output, in line order. Pure.
[[nodiscard]] std::vector<RouteHop> parse_route_hops(std::string_view output);

/// The first IPv4 address outside the private, loopback, link-local and zero ranges. Pure.
[[nodiscard]] std::optional<std::string> first_public_ipv4(const std::vector<std::optional<std::string>>& addresses);

/// The first public router on the way to the Internet, from a short route trace; none on every failure. Blocking.
[[nodiscard]] std::optional<std::string> traceroute_step();

/// The IPv4 address of the name server that looks names up for this network; none on every failure. Blocking.
[[nodiscard]] std::optional<std::string> public_address_lookup(const Endpoints& endpoints = default_endpoints());

} // namespace core
