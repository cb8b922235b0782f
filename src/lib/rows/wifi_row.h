#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One Wi-Fi network in reach.
struct WifiRow {
    QString band_text;
    QString channel_text;
    QString rate_text;
    QString security_text;
    QString network_name;
    QString signal_word;
    int signal_bars = 0;
    int signal_percent = 0;
    bool is_connected = false;
    bool is_known = false;
    bool secured = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("band_text", &WifiRow::band_text),
            row_field("channel_text", &WifiRow::channel_text),
            row_field("rate_text", &WifiRow::rate_text),
            row_field("security_text", &WifiRow::security_text),
            row_field("network_name", &WifiRow::network_name),
            row_field("signal_word", &WifiRow::signal_word),
            row_field("signal_bars", &WifiRow::signal_bars),
            row_field("signal_percent", &WifiRow::signal_percent),
            row_field("is_connected", &WifiRow::is_connected),
            row_field("is_known", &WifiRow::is_known),
            row_field("secured", &WifiRow::secured));
    }
};

} // namespace lib
