#include "lib/checks/check_rows.h"

#include "core/checks/internet_check.h"

#include <cstdio>

namespace lib
{

namespace
{

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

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
    return {text(item.detail), text(item.title), false, item.ok};
}

CheckResultRow check_result_row(const core::ReviewItem& item)
{
    return {text(item.detail), text(item.title), item.serious, item.ok};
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
    row.advice_text = text(advice.detail);
    row.duplex_text = port.duplex.empty() ? QStringLiteral("unknown") : text(port.duplex);
    row.advice_title = text(advice.title);
    row.port_address = port.ipv4.empty() ? QStringLiteral("none") : text(port.ipv4);
    row.port_mac = text(port.mac);
    row.port_name = text(port.name);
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
    row.band_text = text(network.band);
    row.channel_text = text(network.channel);
    row.rate_text = text(network.rate);
    // An open network has no label; its class word "Open" is what the page shows.
    row.security_text = text(network.label.empty() ? network.kind : network.label);
    row.network_name = text(network.name);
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
    return {text(address), text(core::public_dns_list(address, router))};
}

} // namespace lib
