#pragma once

#include "core/devices/device_list.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// A point as fractions of the map area.
struct MapPoint {
    float x = 0.5F;
    float y = 0.5F;

    bool operator==(const MapPoint&) const = default;
};

/// Where a group's label (or, collapsed, its single node) goes.
struct GroupLabel {
    std::string name;
    std::size_t member_count = 0;
    MapPoint position;
    bool collapsed = false;

    bool operator==(const GroupLabel&) const = default;
};

/// The map's positions, one per shown device, and the labels of the groups.
struct MapLayout {
    std::vector<MapPoint> positions;
    std::vector<std::optional<MapPoint>> group_anchors;
    std::vector<GroupLabel> group_labels;
    std::vector<bool> hidden;
};

/// Lays the shown devices out around the router; every point inside x 0.07..0.93, y 0.1..0.88. Pure.
[[nodiscard]] MapLayout map_layout(const std::vector<DeviceEntry>& devices,
    const std::vector<std::optional<std::string>>& groups,
    const std::vector<bool>& server_flags,
    bool collapse);

/// The same layout from the devices' kinds alone (the only field of a device the layout reads), one per shown device.
[[nodiscard]] MapLayout map_layout_of_kinds(std::span<const std::string_view> kinds,
    const std::vector<std::optional<std::string>>& groups,
    const std::vector<bool>& server_flags,
    bool collapse);

} // namespace core
