#include "lib/link/link_start.h"

#include "core/link/link_group_ops.h"
#include "core/link/link_state.h"
#include "core/network/ip_address.h"
#include "lib/link/link_jobs.h"
#include "lib/link/link_progress_reporter.h"
#include "lib/main_window/main_window.h"
#include "lib/state/device_view.h"
#include "lib/state/link_service.h"
#include "lib/state/start_facts.h"

#include <QHostAddress>

#include <algorithm>

namespace lib
{

core::LinkNotifierHandle make_window_link_notifier(MainWindow& window, std::function<void()> config_changed)
{
    auto reporter = std::make_shared<LinkProgressReporter>(QPointer<MainWindow>(&window), std::move(config_changed));
    auto notifier = std::make_shared<core::LinkNotifier>();
    notifier->on_changed = [reporter] {
        reporter->progress_done();
    };
    notifier->on_notice = [reporter](const std::string& text) {
        reporter->show_progress(QString::fromStdString(text));
    };
    return notifier;
}

bool link_listening_wanted(core::LinkState& link)
{
    if (core::has_link_group(link))
        return true;
    const core::State snapshot = core::group_snapshot(link);
    return snapshot.group.has_value() || snapshot.joining.has_value();
}

std::optional<QString> start_link_listening(const StartFacts& start, LinkService& link)
{
    if (!start.link_enabled)
        return QStringLiteral("Link is switched off in this mode.");
    if (!link.link_state)
        return QStringLiteral("Link is switched off in this mode.");
    std::optional<core::LinkServerHandle>& running = link.link_server.handle;
    const std::optional<core::LinkServerHandle> before = running;
    const LinkJobContext context{link.link_state, link.link_notifier, core::link_port};
    auto failure = ensure_link_server(running, start.link_enabled, context);
    // A server that was replaced had stopped or is told to stop now, so only one ever serves the port.
    if (!failure && before && running && before->stop != running->stop)
        before->stop->store(true);
    return failure;
}

void start_link_at_start(const StartFacts& start, LinkService& link)
{
    if (!start.link_enabled || !link.link_state)
        return;
    if (link_listening_wanted(*link.link_state))
        (void)start_link_listening(start, link);
}

std::uint16_t running_link_port(const LinkService& link)
{
    const std::optional<core::LinkServerHandle>& running = link.link_server.handle;
    if (running && !running->stop->load() && running->port != 0)
        return running->port;
    return core::link_port;
}

namespace
{

bool is_ip_address(const std::string& text)
{
    if (core::parse_ipv4(text))
        return true;
    if (text.find(':') == std::string::npos)
        return false;
    QHostAddress address;
    return address.setAddress(QString::fromStdString(text)) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

} // namespace

std::vector<std::string> link_candidate_addresses(const DeviceView& devices)
{
    std::vector<std::string> addresses;
    const std::size_t live = std::min(devices.live_entry_count, devices.entries.size());
    for (std::size_t i = 0; i < live; ++i) {
        const core::DeviceEntry& entry = devices.entries[i];
        if (entry.kind == "internet" || !is_ip_address(entry.address))
            continue;
        addresses.push_back(entry.address);
    }
    return addresses;
}

} // namespace lib
