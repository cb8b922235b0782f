#pragma once

#include "core/checks/endpoints.h"
#include "lib/state/admin_session.h"
#include "lib/state/check_state.h"
#include "lib/state/device_view.h"
#include "lib/state/network_updates.h"
#include "lib/state/start_facts.h"
#include "lib/state/window_settings.h"
#include "lib/window/window_binding.h"

#include <QString>

#include <array>
#include <memory>
#include <string_view>

namespace lib
{

class MainWindow;

/// What the Settings page's handlers use of the application state.
struct SettingsParts {
    AdminSession& admin;
    const StartFacts& start;
    WindowSettings& settings;
    /// The kept probe answers.
    DeviceView& devices;
    /// The public address and the Internet check's services.
    CheckState& checks;
    /// The device entries, the view and the scan, which a switch brings up to date.
    NetworkUpdates network;
};

/// The support links the program's pages pass, character for character (the web site, the support e-mail, the
/// donation page), and the two addresses its failure sentence names.
inline constexpr std::array<std::string_view, 3> support_links{
    "https://www.zorvik.net",
    "mailto:support@zorvik.net",
    "https://www.zorvik.net/donate",
};
inline constexpr std::string_view support_web_address = "www.zorvik.net";
inline constexpr std::string_view support_mail_address = "support@zorvik.net";

/// `probe` switched: saved; off drops the kept probe answers at once, on starts a scan.
void set_probe(MainWindow& window, SettingsParts& parts, bool on);
/// `external_ip` switched: saved; off forgets the public address at once, on starts a scan.
void set_external_ip(MainWindow& window, SettingsParts& parts, bool on);
/// Opens one of the support links; any other text does nothing. On the sample network nothing is opened.
void open_support_link(MainWindow& window, const StartFacts& start, const QString& link);

/// The name the "Show my Internet address" switch gives the service that tells the network's public address: the
/// host of the Internet check's trace service.
[[nodiscard]] QString trace_service_name(const core::Endpoints& endpoints);

/// Lays out the help document "guide", "thanks" or "eula" and shows it; any other id does nothing.
void open_help_document(MainWindow& window, const QString& id);

/// Installs the handlers of the Settings page's two network switches, the support links, the help documents and the
/// password hint, and shows the trace service's name.
void wire_settings_handlers(MainWindow& window, const StateParts<SettingsParts>& parts);

} // namespace lib
