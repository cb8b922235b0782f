#pragma once

#include "core/common/result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// The record of admin.json: salts and derived values as hex text, never the password.
struct AdminFile {
    std::uint32_t version = 1;
    std::uint32_t iterations = 0;
    std::string salt;
    std::string hash;
    std::string recovery_salt;
    std::string recovery_hash;

    bool operator==(const AdminFile&) const = default;
};

/// PBKDF2 iterations of every newly set admin password.
inline constexpr std::uint32_t admin_new_iterations = 200000;
/// How long a sign-in lasts after the last protected action.
inline constexpr std::chrono::seconds admin_unlock_span{900};

/// What the program says while admin.json is there but cannot be read.
inline constexpr std::string_view admin_file_damaged_text =
    "The admin password file is damaged, so changes stay locked. Restore admin.json from a backup, or delete it to "
    "set a new admin password.";

/// The admin password held in memory; no record means no admin password is set.
struct AdminStore {
    std::optional<std::filesystem::path> path;
    std::optional<AdminFile> record;
    std::uint32_t new_iterations = admin_new_iterations;
    /// admin.json is there but cannot be read: `record` then holds a stand-in that no password or code matches,
    /// so the program stays locked instead of acting as if no password were set.
    bool damaged = false;
};

/// The end of the current sign-in on the monotonic clock; none when signed out.
using AdminDeadline = std::optional<std::chrono::steady_clock::time_point>;

/// admin.json inside `folder`.
[[nodiscard]] std::filesystem::path admin_file_path(const std::filesystem::path& folder);

/// Loads admin.json; a missing or foreign file (another version, no iterations, salt or hash not hex) means no
/// record; one that cannot be read or is not an admin record at all (empty, cut short) is damaged. Every file is
/// left untouched. Never fails.
[[nodiscard]] AdminStore admin_file_load(const std::optional<std::filesystem::path>& path);

/// The pretty JSON text of the record.
[[nodiscard]] std::string admin_file_to_json(const AdminFile& record);

/// True when `typed` derives the stored hash. Blocking (one derivation).
[[nodiscard]] bool admin_password_matches(const AdminStore& store, std::string_view typed);

/// True when the normalised `typed` code derives the stored recovery hash. Blocking.
[[nodiscard]] bool admin_recovery_code_matches(const AdminStore& store, std::string_view typed);

/// Sets a new password and recovery code without the old password; the recovery code, or the sentence why nothing
/// was set. The store changes only after the file was written. Blocking (two derivations).
[[nodiscard]] Result<std::string> admin_password_set(AdminStore& store, std::string_view new_password);

/// Changes the password after checking the current one; none, or the sentence. The recovery code stays valid; the
/// store changes only after the file was written. Blocking.
[[nodiscard]] std::optional<std::string>
admin_password_store(AdminStore& store, std::string_view current, std::string_view new_password);

/// With a matching recovery code does what admin_password_set does; else "That recovery code is not right.".
[[nodiscard]] Result<std::string>
admin_reset_with_recovery_code(AdminStore& store, std::string_view code, std::string_view new_password);

/// A new recovery code for the current password (the old one stops working), or the sentence. Blocking.
[[nodiscard]] Result<std::string> admin_recovery_code_renew(AdminStore& store);

/// Removes the admin password: deletes the file (already missing is fine), then drops the record; on a failed
/// deletion the record stays and the sentence says so.
[[nodiscard]] std::optional<std::string> admin_state_clear(AdminStore& store);

/// Writes the store's record owner-only; success without a path or record; else "Could not save the admin
/// password.".
[[nodiscard]] std::optional<std::string> admin_file_write(const AdminStore& store);

/// Only the ASCII letters and digits of a typed recovery code, letters made capital.
[[nodiscard]] std::string normalize_recovery_code(std::string_view typed);

/// A new random recovery code: four groups of five characters joined by "-".
[[nodiscard]] std::string make_recovery_code();

/// Starts a sign-in: the deadline becomes now + 900 seconds.
void admin_unlock_now(AdminDeadline& deadline,
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

/// Extends a sign-in that is still running (now strictly before the deadline) to now + 900 seconds.
void admin_unlock_extend(AdminDeadline& deadline,
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

/// The name the password dialogs use for admin_password_store.
[[nodiscard]] inline std::optional<std::string>
admin_password_change(AdminStore& store, std::string_view current, std::string_view new_password)
{
    return admin_password_store(store, current, new_password);
}

/// The name the admin gate uses for admin_password_matches.
[[nodiscard]] inline bool admin_password_verify(const AdminStore& store, std::string_view typed)
{
    return admin_password_matches(store, typed);
}

/// The name the password dialogs use for admin_state_clear.
[[nodiscard]] inline std::optional<std::string> admin_password_remove(AdminStore& store)
{
    return admin_state_clear(store);
}

} // namespace core
