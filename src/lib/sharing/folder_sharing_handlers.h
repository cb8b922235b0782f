#pragma once

#include "core/devices/device_list.h"
#include "lib/sharing/sharing_parts.h"

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lib
{

class FolderSharingActions;
class MainWindow;

/// The success sentence of a share: the name quoted, the address with the name percent-encoded (or, without an
/// address, that the address is not known yet), then each note on its own line. Pure.
[[nodiscard]] QString
share_success_message(const std::string& name, const std::string& address, const std::vector<std::string>& notes);

/// The share name a chosen folder suggests: its last part when it is a valid share name, else empty. Pure.
[[nodiscard]] QString suggested_share_name(const QString& folder);

/// This computer's address from the device list; without one, the computer's name when it can stand in an address
/// (letters, digits, "-" and "."); else empty. Pure.
[[nodiscard]] std::string this_computer_address(const std::vector<core::DeviceEntry>& entries,
    std::string_view computer_name);

/// Installs the Share a Folder page's handlers, which act through `actions`, and the sharing account maker of the
/// "share-pass" dialog.
void wire_folder_sharing_handlers(MainWindow& window,
    const StateParts<FolderSharingParts>& parts,
    std::shared_ptr<FolderSharingActions> actions);

} // namespace lib
