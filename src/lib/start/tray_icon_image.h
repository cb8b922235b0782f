#pragma once

#include <QIcon>

#include <optional>

namespace lib
{

/// The tray picture as an icon: the alert variant when `alert` is set. None when Qt refuses the pixels, so the
/// caller keeps the tray's current picture.
[[nodiscard]] std::optional<QIcon> map_layout_refresh(bool alert);

/// The same picture under the name the tray code uses.
[[nodiscard]] inline std::optional<QIcon> tray_icon_image(bool alert)
{
    return map_layout_refresh(alert);
}

} // namespace lib
