#pragma once

#include "core/common/result.h"
#include "core/wifi/wifi.h"

#include <QImage>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace lib
{

class MainWindow;

/// Puts a finished Wi-Fi scan (or its failure sentence) on the Wi-Fi Connection page and ends its busy state.
/// UI thread.
void show_wifi_networks_result(MainWindow& window,
    const core::Result<std::vector<core::WifiNetwork>>& result,
    const QString& card_name,
    const QString& note);

/// The five sample networks of demo mode. Pure.
[[nodiscard]] std::vector<core::WifiNetwork> demo_wifi_networks();

/// The join code picture: error correction M, 6 pixels a module, a white border of three modules; none when the
/// text does not fit in any QR version. Pure.
[[nodiscard]] std::optional<QImage> qr_code_image(std::string_view text);

} // namespace lib
