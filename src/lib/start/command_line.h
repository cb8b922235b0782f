#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lib
{

/// The options that act as soon as the pass meets them and end the process.
enum class ActingOption {
    Help,
    Install,
    InstallForMe,
    InstallForEveryone,
    InstallForEveryoneElevated,
    Uninstall,
    UninstallEveryoneElevated,
    AddIcons,
    CheckDeps,
    InstallDeps,
    CheckKeyring,
};

/// What the flag options of a normal start asked for.
struct CommandLineValues {
    bool real_network = true;
    bool link_on = true;
    bool background = false;
    bool share_folder = false;
    bool shares_only = false;
    bool elevated = false;
    std::optional<std::filesystem::path> network_file;
    std::string speed_url;
};

/// A bad command line: the whole text for standard error (reason, usage text), to end with exit code 2.
struct CommandLineError {
    std::string message;
};

struct ActingRequest {
    ActingOption option;
    std::string argument; // the option as typed
};

using CommandLine = std::variant<CommandLineValues, ActingRequest, CommandLineError>;

enum ExitCode : int {
    ExitSuccess = 0,
    ExitFailure = 1,
    ExitBadCommandLine = 2,
};

/// The twenty lines of the usage text, each ended by a newline.
[[nodiscard]] const std::string& usage_text();

/// The default speed-test download address.
[[nodiscard]] std::string default_speed_url();

/// Reads the arguments after the program's path in one pass. An acting option ends the pass where it stands, so
/// nothing after it is read. Arguments are compared as bytes; they need not be valid UTF-8.
[[nodiscard]] CommandLine parse_command_line(const std::vector<std::string>& arguments);

} // namespace lib
