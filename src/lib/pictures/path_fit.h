#pragma once

#include <string>
#include <string_view>

namespace lib
{

/// The box a picture path's commands are written in.
struct ViewBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// Rewrites SVG path commands (absolute and relative M L H V C S Q T A Z) from view-box coordinates to an item of
/// `width` x `height`: the view box is fitted into the item less `stroke_width` (half on each side) with one scale for
/// both axes and centred. Only coordinates move: arc radii scale, arc rotations and flags stay, and the stroke itself
/// is not scaled. An empty view box leaves the commands as given; an item too small for the stroke gives no path.
/// Commands after a malformed one are dropped, as SVG renderers do.
[[nodiscard]] std::string
fit_path(std::string_view commands, const ViewBox& view_box, double width, double height, double stroke_width);

/// The commands of an ellipse inscribed in a w x h box: two half-ellipse arcs from the middle of the left edge to
/// the middle of the right edge and back. Numbers below 2^24 are written as the shortest text of their 32-bit value.
[[nodiscard]] std::string ellipse_commands(double width, double height);

} // namespace lib
