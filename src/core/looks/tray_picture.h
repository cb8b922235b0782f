#pragma once

#include <array>
#include <cstdint>

namespace core
{

inline constexpr int tray_picture_size = 32;

/// 32 x 32 pixels, 4 bytes each (red, green, blue, alpha), rows from the top.
using TrayPicture = std::array<std::uint8_t, tray_picture_size * tray_picture_size * 4>;

/// The tray picture: the robot on a green rounded square, with an orange dot ringed in white in the lower-right
/// corner when `alert` is set (only pixels 17..31 in both directions differ). A fresh copy each call. Pure.
[[nodiscard]] TrayPicture tray_picture_pixels(bool alert);

} // namespace core
