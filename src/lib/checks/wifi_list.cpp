#include "lib/checks/wifi_list.h"

#include "lib/checks/check_rows.h"
#include "lib/main_window/main_window.h"

#include <QColor>
#include <qrcodegen/qrcodegen.hpp>

#include <algorithm>
#include <cstdint>

namespace lib
{

namespace
{

constexpr int module_pixels = 6;
constexpr int border_pixels = 18;

} // namespace

void show_wifi_networks_result(MainWindow& window,
    const core::Result<std::vector<core::WifiNetwork>>& result,
    const QString& card_name,
    const QString& note)
{
    window.set_wifi_list_failed(!result.ok());
    if (!result.ok()) {
        window.set_wifi_card_text(QString());
        window.set_wifi_networks({});
        window.set_wifi_message(QString::fromStdString(result.error));
    } else {
        const auto& networks = *result.value;
        const auto connected = std::find_if(networks.begin(), networks.end(), [](const core::WifiNetwork& network) {
            return network.connected;
        });
        const auto count = static_cast<qulonglong>(networks.size());
        if (connected != networks.end())
            window.set_wifi_card_text(QStringLiteral("Wi-Fi card %1: connected to %2. %3 network(s) in range.")
                                          .arg(card_name, QString::fromStdString(connected->name))
                                          .arg(count));
        else
            window.set_wifi_card_text(
                QStringLiteral("Wi-Fi card %1: not connected. %2 network(s) in range.").arg(card_name).arg(count));
        std::vector<WifiRow> rows;
        rows.reserve(networks.size());
        for (const auto& network : networks)
            rows.push_back(wifi_row(network));
        window.set_wifi_networks(std::move(rows));
        window.set_wifi_message(note);
    }
    // Every new list closes the password form, and the text typed in it goes with it.
    window.set_wifi_selected(-1);
    window.set_wifi_join_password(QString());
    window.set_wifi_busy(false);
}

std::vector<core::WifiNetwork> demo_wifi_networks()
{
    return {
        core::demo_wifi_network("Home-5G", 87, "WPA2", "36", "5 GHz", "866 Mbps", true, true),
        core::demo_wifi_network("Home-2.4", 74, "WPA2", "6", "2.4 GHz", "144 Mbps", false, true),
        core::demo_wifi_network("Neighbours_WiFi", 46, "WPA2", "11", "2.4 GHz", "130 Mbps", false, false),
        core::demo_wifi_network("Corner Cafe Guest", 33, "Open", "1", "2.4 GHz", "54 Mbps", false, false),
        core::demo_wifi_network("TP-Link_4A21", 21, "WPA3", "149", "5 GHz", "433 Mbps", false, false),
    };
}

std::optional<QImage> qr_code_image(std::string_view text)
{
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::optional<qrcodegen::QrCode> code;
    try {
        // Level M exactly: no raising of the error correction when the text would fit a higher one.
        code = qrcodegen::QrCode::encodeSegments({qrcodegen::QrSegment::makeBytes(bytes)},
            qrcodegen::QrCode::Ecc::MEDIUM,
            1,
            40,
            -1,
            false);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const int modules = code->getSize();
    const int side = modules * module_pixels + 2 * border_pixels;
    QImage image(side, side, QImage::Format_RGBA8888);
    image.fill(QColor(255, 255, 255, 255));
    const QRgb black = qRgba(0, 0, 0, 255);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (!code->getModule(x, y))
                continue;
            for (int dy = 0; dy < module_pixels; ++dy)
                for (int dx = 0; dx < module_pixels; ++dx)
                    image.setPixel(border_pixels + module_pixels * x + dx,
                        border_pixels + module_pixels * y + dy,
                        black);
        }
    }
    return image;
}

} // namespace lib
