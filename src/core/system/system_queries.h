#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace core
{

inline constexpr std::string_view run_key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::string_view run_value_name = "Zorvik Network Manager";
inline constexpr std::string_view registry_change_refused = "the registry would not take the change";

/// The last start-at-login answer and the moment it was read; one per application, so tests start empty.
/// Thread-safe.
class StartAtLoginCache
{
public:
    /// The remembered answer when it was read at most 4 whole seconds before `now`; an answer stamped after `now`
    /// is stale.
    [[nodiscard]] std::optional<bool> fresh_answer(std::chrono::steady_clock::time_point now) const;
    void remember(bool on, std::chrono::steady_clock::time_point read_at);
    void forget();

private:
    mutable std::mutex m_lock;
    std::optional<std::pair<bool, std::chrono::steady_clock::time_point>> m_answer;
};

/// Switches start at login on or off: the Run value through reg.exe, or where reg.exe cannot start (Linux) an XDG
/// autostart entry. None on success, else the sentence above. Empties the cache. Blocking.
[[nodiscard]] std::optional<std::string> registry_set_run_value(bool on, StartAtLoginCache& cache);

/// Whether start at login is on; a fresh answer of the cache is reused. Blocking; thread-safe.
[[nodiscard]] bool registry_query_run_value(StartAtLoginCache& cache);
/// The same at a given moment of the monotonic clock (the seam for tests of the cache).
[[nodiscard]] bool registry_query_run_value(StartAtLoginCache& cache, std::chrono::steady_clock::time_point now);

/// The Linux start-at-login entry: "zorvik-network-manager.desktop" in the XDG autostart folder; none without
/// XDG_CONFIG_HOME (absolute) or HOME. Pure apart from reading the environment.
[[nodiscard]] std::optional<std::filesystem::path> autostart_entry_path();

/// One argument of a desktop entry's Exec line: quoted as the Desktop Entry rules ask, then escaped for the file
/// format, with '%' doubled so it is no field code. Pure.
[[nodiscard]] std::string desktop_exec_argument(std::string_view argument);

/// The autostart entry's text for a program path, started with "--background". Pure.
[[nodiscard]] std::string autostart_entry_text(std::string_view program_path);

/// The Windows name and version, such as "Windows 11 Pro 23H2"; "Windows" when the registry cannot be read.
[[nodiscard]] std::string windows_product_name();

/// The name from a listing of the Windows NT CurrentVersion key. Pure.
[[nodiscard]] std::string windows_product_name_from_listing(std::string_view listing);

/// A value read out of what "reg query" prints: the first line whose first word is the name and that has a type
/// and a non-empty value. Pure.
[[nodiscard]] std::optional<std::string> registry_listing_value(std::string_view listing, std::string_view name);

/// This computer's name: COMPUTERNAME trimmed; where it is unset or empty off Windows, the host name. Empty when
/// neither is known.
[[nodiscard]] std::string computer_name();

/// This user's account name: USERNAME on Windows; elsewhere USER, else the password database's name of the
/// effective user (a root session or a service often has no USER). Empty when neither is known.
[[nodiscard]] std::string account_user_name();

/// The path of the running program file; none when the system cannot tell it.
[[nodiscard]] std::optional<std::filesystem::path> running_program_path();

/// The machine's lasting id: MachineGuid through reg.exe, or where reg.exe cannot start, this program's keyed
/// hash of /etc/machine-id (app_specific_machine_id).
[[nodiscard]] std::optional<std::string> machine_guid();

/// The machine id in the text of /etc/machine-id; none when empty. Pure.
[[nodiscard]] std::optional<std::string> machine_id_from_text(std::string_view text);

/// The user's cleaned name, only when two or more people have profiles on this computer.
[[nodiscard]] std::optional<std::string> user_name_if_shared_computer();

/// The number of people's profiles in a listing of the ProfileList key. Pure.
[[nodiscard]] std::size_t count_user_profiles(std::string_view listing);

/// A user name without control characters or parentheses, trimmed. Pure.
[[nodiscard]] std::string clean_user_name(std::string_view name);

} // namespace core
