#pragma once

#include "core/sharing/other_computers/saved_sign_ins.h"
#include "core/sharing/share_records.h"
#include "core/system/job_control.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core
{

/// What the file-sharing port of a computer did.
enum class PortState : std::uint8_t { Open, Refused, NoAnswer };

/// The connection attempts of the port probe, in order; a refusal ends the probe.
inline constexpr std::chrono::milliseconds file_sharing_probe_limits[] = {std::chrono::milliseconds(700),
    std::chrono::milliseconds(2500),
    std::chrono::milliseconds(5000)};

/// TCP port 445 of a numeric address: open, refused at once, or no answer after every attempt (about 8.2 s); no
/// answer at once when `control` asks to stop, in the middle of an attempt too. Blocking; thread-safe.
[[nodiscard]] PortState probe_file_sharing_port(const std::string& address, const JobControl& control);

/// One computer's check: its shares, or the sentence to show beside it.
struct ComputerShares {
    std::string name;
    std::string address;
    std::vector<ShareEntry> shares;
    std::string message;
    /// It was asked with a sign-in and did not accept it (a wrong user name or password).
    bool sign_in_refused = false;
};

/// Checks one computer: port, then its share list (with the sign-in when one is known); none for an address that
/// is no IP address, an unreachable computer when `report_unreachable` is false, or a check ended by the stop of
/// `control`, at once whatever the computer does. Blocking.
[[nodiscard]] std::optional<ComputerShares> check_computer_sharing(const std::string& name,
    const std::string& address,
    bool report_unreachable,
    const std::optional<SignIn>& sign_in,
    const JobControl& control);

/// One computer to check and whether an unreachable one is still reported.
struct ComputerToCheck {
    std::string name;
    std::string address;
    bool report_unreachable = false;
};

/// Checks every computer on up to 8 threads; the records in the order of `computers`. Once `control` asks to stop, no
/// computer is checked further and the rest are left out. Blocking.
[[nodiscard]] std::vector<ComputerShares> check_all_computers(const std::vector<ComputerToCheck>& computers,
    const SavedSignIns& sign_ins,
    const JobControl& control);

/// The sign-in dialog's check: the texts, the address, the port, then the share list with the sign-in; a cancel
/// once `control` asks to stop, at once whatever the computer does. Blocking.
[[nodiscard]] Result<ComputerShares> sign_in_and_list_shares(const std::string& name,
    const std::string& address,
    const SignIn& sign_in,
    const JobControl& control);

} // namespace core
