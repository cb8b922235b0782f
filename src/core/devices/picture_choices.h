#pragma once

#include <string>
#include <vector>

namespace core
{

/// One entry of the device picture picker: the kind id stored as the device's icon (empty hands the picture back
/// to the program) and the words shown for it.
struct PictureChoice {
    std::string kind;
    std::string label;
};

/// The picker's 28 entries: "Automatic" first, then every kind a user may choose as a device's icon, in the order
/// the picker lists them.
[[nodiscard]] std::vector<PictureChoice> device_icon_choices();

} // namespace core
