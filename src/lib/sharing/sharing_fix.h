#pragma once

#include "lib/sharing/sharing_parts.h"

#include <QString>

#include <memory>

namespace lib
{

class MainWindow;

/// What the sharing fix takes of the application state.
struct SharingFixParts {
    AdminSession& admin;
    const DeviceView& devices;
    const SharesCells& shares;
    /// The stored records, which name and picture the computers the check asks as the Devices page does.
    core::SharedConfig& config;
};

/// The sharing check the fix runs once the admin gate let it pass and no check runs: the network's or the sample
/// network's.
using SharingCheck = void (*)(MainWindow& window, const SharingFixParts& parts);

/// What the admin sign-in says about fixing sharing problems.
[[nodiscard]] QString sharing_fix_reason();

/// The admin gate of `fix_sharing_problems`: true when the fix may go on now; false when the sign-in was asked
/// for, and the request is raised again once the admin signs in.
[[nodiscard]] bool allow_sharing_fix(MainWindow& window, AdminSession& admin);

/// Installs the handler of `fix_sharing_problems`: the admin gate, nothing while a check runs, then `check`.
void wire_sharing_fix(MainWindow& window, const StateParts<SharingFixParts>& parts, SharingCheck check);

} // namespace lib
