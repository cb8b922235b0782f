#include "lib/checks/check_rows.h"

#include "core/checks/internet_check.h"
#include "lib/window/qt_text.h"

#include <cstdio>

namespace lib
{

namespace
{

/// The task page that looks into a part of the connection; parts are matched by their exact name.
QString check_target(const QString& part_name)
{
    if (part_name == QLatin1String("Internet"))
        return QStringLiteral("Net Troubleshooting");
    if (part_name == QLatin1String("Wi-Fi"))
        return QStringLiteral("Wi-Fi Connection");
    return QStringLiteral("LAN Troubleshooting");
}

QString check_level(const QString& state_word)
{
    if (state_word == QLatin1String("ok") || state_word == QLatin1String("warn"))
        return state_word;
    return QStringLiteral("info");
}

} // namespace

StatusCheckRow status_check_row(QString part_name, QString state_word, QString finding)
{
    StatusCheckRow row;
    row.level = check_level(state_word);
    row.target = check_target(part_name);
    row.part_name = std::move(part_name);
    row.state_word = std::move(state_word);
    row.finding = std::move(finding);
    return row;
}

CheckResultRow check_result_row(const core::CheckRow& item)
{
    return {to_qstring(item.detail), to_qstring(item.title), false, item.ok};
}

CheckResultRow check_result_row(const core::ReviewItem& item)
{
    return {to_qstring(item.detail), to_qstring(item.title), item.serious, item.ok};
}

QString link_speed_text(const std::optional<std::uint32_t>& speed_mbps)
{
    if (!speed_mbps)
        return QStringLiteral("unknown");
    const std::uint32_t speed = *speed_mbps;
    if (speed < 1000)
        return QStringLiteral("%1 Mbps").arg(speed);
    if (speed % 1000 == 0)
        return QStringLiteral("%1 Gbps").arg(speed / 1000);
    const float gbps = static_cast<float>(speed) / 1000.0F;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f Gbps", static_cast<double>(gbps));
    return QString::fromLatin1(buffer);
}

PortRow port_row(const core::WiredPortRow& port)
{
    const core::CheckRow advice = core::cable_link_advice(port);
    PortRow row;
    row.advice_text = to_qstring(advice.detail);
    row.duplex_text = port.duplex.empty() ? QStringLiteral("unknown") : to_qstring(port.duplex);
    row.advice_title = to_qstring(advice.title);
    row.port_address = port.ipv4.empty() ? QStringLiteral("none") : to_qstring(port.ipv4);
    row.port_mac = to_qstring(port.mac);
    row.port_name = to_qstring(port.name);
    row.speed_text = link_speed_text(port.speed_mbps);
    row.advice_ok = advice.ok;
    return row;
}

std::pair<QString, int> signal_word_and_bars(int percent)
{
    if (percent < 25)
        return {QStringLiteral("Weak"), 1};
    if (percent < 50)
        return {QStringLiteral("Fair"), 2};
    if (percent < 75)
        return {QStringLiteral("Good"), 3};
    return {QStringLiteral("Excellent"), 4};
}

WifiRow wifi_row(const core::WifiNetwork& network)
{
    WifiRow row;
    row.band_text = to_qstring(network.band);
    row.channel_text = to_qstring(network.channel);
    row.rate_text = to_qstring(network.rate);
    // An open network has no label; its class word "Open" is what the page shows.
    row.security_text = to_qstring(network.label.empty() ? network.kind : network.label);
    row.network_name = to_qstring(network.name);
    const int percent = network.signal;
    auto [word, bars] = signal_word_and_bars(percent);
    row.signal_word = word;
    row.signal_bars = bars;
    row.signal_percent = percent;
    row.is_connected = network.connected;
    row.is_known = network.known;
    row.secured = row.security_text != QStringLiteral("Open");
    return row;
}

DnsServerRow dns_server_row(const std::string& address, const std::optional<std::string>& router)
{
    return {to_qstring(address), to_qstring(core::public_dns_list(address, router))};
}

} // namespace lib
