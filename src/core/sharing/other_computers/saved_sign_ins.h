#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"
#include "core/system/job_control.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// Saved sign-ins by computer address.
using SavedSignIns = std::map<std::string, SignIn>;

/// The keyring search answer: items begin with a "[" line; "attribute.ip = " gives the address, "secret = " the
/// user name and the next line the password. Items that are incomplete, whose address is no IP address or whose
/// texts fail `check_sign_in_text` are skipped; a later item of the same address wins. Pure.
[[nodiscard]] SavedSignIns read_keyring_sign_ins(std::string_view text);

/// secret-tool writes the attributes of each found item to its error stream and the rest to its output: puts
/// each item's "attribute.ip" line back into the item. An item whose label does not name its address (another
/// program's item, or streams that do not pair up) is left out and the others are kept, so a password is never
/// matched with another computer's address. Pure.
[[nodiscard]] std::string join_keyring_search_streams(std::string_view output, std::string_view errors);

/// The answer of the reading script (a JSON list of "ip", "user", "pass"), as the saved sign-ins. Pure.
[[nodiscard]] SavedSignIns read_sign_ins_answer(std::string_view text);

/// Saves a sign-in for an address (the desktop keyring, or the protected file on Windows); none on success, else
/// "The sign-in could not be saved.". Blocking.
[[nodiscard]] std::optional<std::string> save_sign_in(const std::string& address, const SignIn& sign_in);

/// Checks the texts (`check_sign_in_text`) and the address ("That address is not valid.") and then saves. Blocking.
[[nodiscard]] std::optional<std::string> save_sign_in_checked(const std::string& address, const SignIn& sign_in);

/// The sign-in saved for the computer at `address`, or none: the store is read the first time an address is looked
/// up in this run, and the answer kept; saving and forgetting through this program keep it up to date. Blocking
/// on a first look-up, until the store answers or `control` asks to stop (then none, and nothing is kept).
[[nodiscard]] std::optional<SignIn> saved_sign_in_for(const std::string& address, const JobControl& control);

/// The readable saved sign-ins and how many entries the store listed (readable or not).
struct SavedSignInsRead {
    SavedSignIns sign_ins;
    std::size_t listed_entries = 0;
    /// The read was ended by a stop before the store answered, so it tells nothing of what is saved.
    bool stopped = false;
};

/// Every readable saved sign-in, read from the store now, with the store's own count; empty when none can be read.
/// Never fails. Once `control` asks to stop, the store's program is ended at once and the read is `stopped`. The
/// sign-ins kept in memory (`saved_sign_in_for`) stay as they are. Blocking.
[[nodiscard]] SavedSignInsRead read_saved_sign_ins(const JobControl& control);

/// Removes the saved sign-in of an address; the outcome is ignored. Blocking.
void forget_saved_sign_in(const std::string& address);

/// Installs the keyring tools through the permission window; none on success, else the sentence. Blocking.
[[nodiscard]] std::optional<std::string> install_keyring_tools();

} // namespace core
