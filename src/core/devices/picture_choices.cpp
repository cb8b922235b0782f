#include "core/devices/picture_choices.h"

#include "core/devices/device_kinds.h"

#include <array>
#include <string_view>

namespace core
{

std::vector<PictureChoice> device_icon_choices()
{
    // Every id here is one that kind_catalogue takes as a stored icon; the labels are the kinds' own.
    static constexpr std::array<std::string_view, 27> kinds = {"laptop",
        "pc",
        "vm",
        "phone",
        "tablet",
        "light",
        "plug",
        "heater",
        "aircon",
        "tv",
        "mediapc",
        "speaker",
        "radio",
        "nest",
        "nesthub",
        "echoshow",
        "camera",
        "doorbell",
        "repeater",
        "server",
        "nas",
        "printer",
        "aio",
        "scanner",
        "switch",
        "router",
        "device"};
    std::vector<PictureChoice> choices;
    choices.reserve(kinds.size() + 1);
    choices.push_back({std::string(), "Automatic: from the device's name"});
    for (const std::string_view kind : kinds)
        choices.push_back({std::string(kind), kind_label(kind)});
    return choices;
}

} // namespace core
