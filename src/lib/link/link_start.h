#pragma once

#include "core/link/link_notifier.h"
#include "core/link/link_server.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core
{
class LinkState;
}

namespace lib
{

class MainWindow;
struct DeviceView;
struct LinkService;
struct StartFacts;

/// The notifier the Link service reports through: a change runs `config_changed`, a notice goes into
/// `notice_text`. Both are posted to the window's thread and dropped once the window is gone. Any thread.
[[nodiscard]] core::LinkNotifierHandle make_window_link_notifier(MainWindow& window,
    std::function<void()> config_changed);

/// Whether this computer has a Link to serve at start: it knows another Link computer, belongs to a Link group or
/// waits to join one. Takes the Link state's locks.
[[nodiscard]] bool link_listening_wanted(core::LinkState& link);

/// Starts the Link server unless one already runs. None on success; else the sentence for the user ("Link is
/// switched off in this mode." or the failed start). UI thread.
[[nodiscard]] std::optional<QString> start_link_listening(const StartFacts& start, LinkService& link);

/// The start's Link step: listens only with Link on and a Link to serve; a failure is not shown. UI thread.
void start_link_at_start(const StartFacts& start, LinkService& link);

/// The port this computer's Link server listens on, or the Link port when none runs.
[[nodiscard]] std::uint16_t running_link_port(const LinkService& link);

/// The addresses the Link jobs try: those of the devices present now, in entry order, without the Internet entry
/// and without texts that are no IPv4 or IPv6 address. Pure.
[[nodiscard]] std::vector<std::string> link_candidate_addresses(const DeviceView& devices);

} // namespace lib
