#pragma once

#include "support/wait_limits.h"

#include <QProcessEnvironment>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

namespace test
{

/// What a finished child process left behind.
struct ProgramResult {
    std::string out;
    std::string err;
    int exit_code = -1;
    bool crashed = false;
    bool finished = false;
};

/// Runs a program to its end (or kills it after `timeout_ms`) and captures both streams. Arguments are raw
/// bytes, so a test can pass text that is not valid UTF-8.
[[nodiscard]] ProgramResult run_program(const std::string& program,
    const std::vector<std::string>& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    int timeout_ms = hang_limit_ms);

/// The path of the built zorvik-network-manager.
[[nodiscard]] std::string program_path();

/// True when this process may create network namespaces (root with unshare available).
[[nodiscard]] bool can_make_network_namespace();

/// The `key=value` lines of a program's output; other lines are ignored and a later key wins.
[[nodiscard]] std::map<std::string, std::string> key_values(const std::string& text);

} // namespace test
