#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/system/job_control.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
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

/// How long smbclient may go without a sign that the other computer answers, while its transfer is not paused,
/// before it is stopped (`SilenceLimit` over `smbclient_activity`): a computer taken off the network, or whose server
/// stopped, ends a copy in about a minute, while a command the server keeps answering (a large file coming slowly,
/// a long deltree) is never cut. Far above a busy server's pauses between two answers.
inline constexpr std::chrono::seconds smbclient_answer_limit{60};

/// The sentence of a command stopped at `smbclient_answer_limit`.
inline constexpr const char* stopped_answering_text = "The other computer stopped answering.";

/// What smbclient `process_id` has read and written so far (`child_io`), which moves while the other computer
/// answers: a file coming down is written here as it comes, a file going up leaves only as the server takes it, and
/// every further request goes out once the one before was answered. None when it cannot be read. Blocking for a
/// file read; thread-safe.
[[nodiscard]] std::optional<std::uint64_t> smbclient_activity(std::int64_t process_id);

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

/// Told about every 0.1 s while smbclient runs, with its process id: where a copy reads how far it got. The stop
/// and the pause of its job are the run's control's (`SmbclientWait`), not the watch's.
using SmbclientWatch = std::function<void(std::int64_t process_id)>;

/// Runs one smbclient command in `working_folder` under `control`: its output, or the failure (a cancel once the job
/// is asked to stop, smbclient killed at once; `stopped_answering_text` once the other computer gave no answer for
/// `answer_limit`, the job's pauses left out; a missing item is `Failure::vanished`). While the job is paused
/// smbclient is held still. The caller has checked every item name in `command` with `is_smbclient_safe_name`.
/// Blocking, for as long as the other computer answers; thread-safe.
[[nodiscard]] Result<std::string> run_smbclient(const RemoteFolder& folder,
    const std::filesystem::path& working_folder,
    const std::string& command,
    const JobControl& control,
    const SmbclientWatch& watch = {},
    std::chrono::milliseconds answer_limit = smbclient_answer_limit);

/// The share list of a computer through smbclient ("-g -L", as a guest or with a sign-in): its "Disk" shares, or
/// the sentence of `share_list_error_text` with its kind (`share_list_failure_kind`); a cancel once `control` asks to
/// stop, `stopped_answering_text` once the computer gave no answer for `smbclient_answer_limit`. Blocking;
/// thread-safe.
[[nodiscard]] Result<std::vector<ShareEntry>> list_computer_shares_smbclient(const std::string& address,
    const std::optional<SignIn>& sign_in,
    const JobControl& control);

inline constexpr const char* smbclient_missing_text =
    "The program \"smbclient\" is needed to work with other computers' folders.";

} // namespace core
