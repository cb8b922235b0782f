#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace core
{

/// A program file of that name in a folder of PATH, or in /usr/sbin, /sbin or /usr/local/sbin. Reads the file
/// system.
[[nodiscard]] bool find_program(const std::string& name);

/// How long smbclient may wait for the server's answer to one request (its "-t"): the most it takes, since it
/// counts in milliseconds in an int. A stopped smbclient's time runs on, so a pause of a transfer shorter than this
/// is waited out.
inline constexpr std::chrono::seconds smbclient_request_limit{2'000'000};

/// The argument vector and the added environment of one smbclient command against a folder: "//address/share",
/// "-U" and the user name (or "guest%"), "-D" and the folders when there are any, "-t" and
/// `smbclient_request_limit`, "-c" and the command. The password goes only into the environment ("PASSWD"), never
/// into the arguments, which any local user can read.
struct SmbclientInvocation {
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
};

/// None when the folder's address or names cannot be used, else the invocation. Pure.
[[nodiscard]] Result<SmbclientInvocation> smbclient_invocation(const RemoteFolder& folder, const std::string& command);

/// Most bytes of smbclient's output that are read. A folder listing or a recursive copy prints about 100 bytes per
/// item, so this holds about 300,000 items, far more than the 1 MiB of other programs' answers; smbclient is stopped
/// when it writes more, and its run fails.
inline constexpr std::size_t smbclient_output_cap = 32 * 1024 * 1024;

/// Asked about every 0.1 s while smbclient runs, with its process id; answering false stops it. It may hold
/// smbclient still and wait while its transfer is paused: the time it takes does not count against the time limit.
using SmbclientWatch = std::function<bool(std::int64_t process_id)>;

/// Runs one smbclient command in `working_folder`: its output, or the failure (a cancel when the watch stopped it;
/// a missing item is `Failure::vanished`). The caller has checked every item name in `command` with
/// `is_smbclient_safe_name`. Blocking (up to an hour); thread-safe.
[[nodiscard]] Result<std::string> run_smbclient(const RemoteFolder& folder,
    const std::filesystem::path& working_folder,
    const std::string& command,
    const SmbclientWatch& watch = {});

/// The share list of a computer through smbclient ("-g -L", as a guest or with a sign-in): its "Disk" shares, or
/// the sentence of `share_list_error_text` with its kind (`share_list_failure_kind`). Blocking; thread-safe.
[[nodiscard]] Result<std::vector<ShareEntry>> list_computer_shares_smbclient(const std::string& address,
    const std::optional<SignIn>& sign_in);

inline constexpr const char* smbclient_missing_text =
    "The program \"smbclient\" is needed to work with other computers' folders.";

} // namespace core
