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
    return {std::max(column_of(at.x - half_width) - 1, 0),
        std::min(column_of(at.x + half_width) + 1, columns - 1),
        std::max(row_of(at.y - half_height) - 1, 0),
        std::min(row_of(at.y + half_height) + 1, rows - 1)};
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

void MapGrid::gather_near(MapPoint at, float half_width, float half_height, std::vector<std::size_t>& out) const
{
    const Span span = span_of(at, half_width, half_height);
    for (int row = span.first_row; row <= span.last_row; ++row)
        for (int column = span.first_column; column <= span.last_column; ++column) {
            const std::vector<std::size_t>& cell = m_cells[cell_index(column, row)];
            out.insert(out.end(), cell.begin(), cell.end());
        }
}

} // namespace core
