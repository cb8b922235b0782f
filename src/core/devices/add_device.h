#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// One choice of the Add a Device page.
struct AddDeviceKind {
    std::string id;
    std::string label;
    /// The device kind id whose picture the tile shows.
    std::string picture;
    bool cable_ok = false;

    bool operator==(const AddDeviceKind&) const = default;
};

/// How to connect one choice.
struct AddDeviceSteps {
    std::string title;
    std::vector<std::string> steps;
    std::vector<std::string> tips;
};

/// The eleven choices, in page order. Pure.
[[nodiscard]] const std::vector<AddDeviceKind>& add_device_kind_list();

/// The choice with exactly this id; "other" for any other id. Pure.
[[nodiscard]] const AddDeviceKind& add_device_kinds(std::string_view id);

/// The instructions for a choice; the cable way only when asked for and possible. Pure.
[[nodiscard]] AddDeviceSteps add_device_steps(std::string_view id, bool wants_cable);

/// The Wi-Fi join code ("WIFI:T:...;S:...;P:...;;") with `\ ; , : "` escaped in the name and password. Pure.
[[nodiscard]] std::string
wifi_encryption_word(std::string_view name, std::string_view password, std::string_view authentication);

} // namespace core
