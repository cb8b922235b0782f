#include "core/devices/map_grid.h"

#include <algorithm>
#include <cmath>

namespace core
{

int MapGrid::column_of(float x)
{
    const float cell = std::floor(x * static_cast<float>(columns));
    return static_cast<int>(std::clamp(cell, 0.0F, static_cast<float>(columns - 1)));
}

int MapGrid::row_of(float y)
{
    const float cell = std::floor(y * static_cast<float>(rows));
    return static_cast<int>(std::clamp(cell, 0.0F, static_cast<float>(rows - 1)));
}

MapGrid::Span MapGrid::span_of(MapPoint at, float half_width, float half_height)
{
    // A little more than asked, so that rounding in the sums never leaves a device out.
    constexpr float spare = 1e-4F;
    return {column_of(at.x - half_width - spare),
        column_of(at.x + half_width + spare),
        row_of(at.y - half_height - spare),
        row_of(at.y + half_height + spare)};
}

void MapGrid::add(std::size_t device, MapPoint at)
{
    m_cells[cell_of(at)].push_back(device);
    ++m_count;
}

void MapGrid::move(std::size_t device, MapPoint from, MapPoint to)
{
    const std::size_t before = cell_of(from);
    const std::size_t after = cell_of(to);
    if (before == after)
        return;
    std::vector<std::size_t>& cell = m_cells[before];
    const auto found = std::find(cell.begin(), cell.end(), device);
    if (found == cell.end())
        return;
    *found = cell.back();
    cell.pop_back();
    m_cells[after].push_back(device);
}

} // namespace core
