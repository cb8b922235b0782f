#pragma once

#include "lib/devices/device_parts.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lib
{

class MainWindow;

// Edits of the records of the network shown. Each runs on the UI thread after the admin gate; a row is a position
// in the device list and names nothing when it is out of range. The edited network file is saved through the
// re-read and merge; when that save fails the edit is taken back in memory and the window says so.

inline constexpr std::uint64_t pause_seconds = 3600;

/// No rule, "blocked", "curfew", then no rule again.
void next_access_rule(MainWindow& window, DeviceParts& parts, int row);
/// The next of the four curfew presets.
void next_curfew_times(MainWindow& window, DeviceParts& parts, int row);
/// A pause of an hour from now, or none when one runs.
void toggle_pause(MainWindow& window, DeviceParts& parts, int row);
void toggle_done_on_router(MainWindow& window, DeviceParts& parts, int row);
/// Every present device (not the Internet, the router or this computer): all resumed when any is paused, else all
/// paused for an hour.
void toggle_pause_all(MainWindow& window, DeviceParts& parts);
/// No type, "wifi", "wired", then no type again.
void next_connection_type(MainWindow& window, DeviceParts& parts, int row);
void toggle_trusted(MainWindow& window, DeviceParts& parts, int row);
/// Trusts the device; one already trusted stays so (a second press or a held press never takes the trust back).
void mark_trusted(MainWindow& window, DeviceParts& parts, int row);
void toggle_intruder(MainWindow& window, DeviceParts& parts, int row);
void set_device_group(MainWindow& window, DeviceParts& parts, int row, const QString& group);
void set_device_picture(MainWindow& window, DeviceParts& parts, int row, const QString& picture);
void set_device_name(MainWindow& window, DeviceParts& parts, int row, const QString& name);
void add_group(MainWindow& window, DeviceParts& parts, const QString& name);
/// Blanks the record (so the removal travels to linked computers), forgets the history and drops the entry. The
/// Internet, the router and this computer are never removed.
void remove_device(MainWindow& window, DeviceParts& parts, int row);
/// Moves the group's devices (stored in it, or listed in it by their kind) to the cleaned new name (control
/// characters dropped, trimmed, at most 64 characters) and marks the old group gone; nothing for a name that cleans to
/// empty or to the old one.
void rename_group(MainWindow& window, DeviceParts& parts, const QString& old_name, const QString& new_name);
/// Puts the group's devices in no group ("-") and marks the group gone.
void remove_group(MainWindow& window, DeviceParts& parts, const QString& name);

/// The firewall alert kept for this computer's report: the warning without its trailing advice sentence.
[[nodiscard]] std::string firewall_alert_of(std::string_view warning);

/// The sentences the window shows when the network file could not be written.
inline constexpr std::string_view edit_not_saved_text =
    "The change could not be saved to the network file, so it was not made.";
inline constexpr std::string_view removal_not_saved_text =
    "The device could not be removed: the network file could not be saved.";

/// Saves the network configuration that a Link operation changed, for the shown network, and shows it again.
void save_changed_config(MainWindow& window, DeviceParts& parts);

/// Installs the handlers of the device, group and Internet-access callbacks.
void wire_device_handlers(MainWindow& window, const StateParts<DeviceParts>& parts);

} // namespace lib
