#pragma once

#include "core/devices/map_layout.h"

#include <cstddef>
#include <vector>

namespace core
{

/// The devices of a map sorted into a grid of cells by where they stand, so that a look for devices near a spot
/// reads only the cells around it instead of every device. Positions are fractions of the map area; a point
/// outside 0..1 falls into the nearest border cell.
class MapGrid
{
public:
    void add(std::size_t device, MapPoint at);
    /// Moves `device`, which stood at `from`, to `to`.
    void move(std::size_t device, MapPoint from, MapPoint to);
    [[nodiscard]] bool empty() const
    {
        return m_count == 0;
    }

    /// True when `near(device)` holds for one of the devices in the cells within `half_width` across and
    /// `half_height` down from `at`: every device nearer than that is among them.
    template <class Near>
    [[nodiscard]] bool any_near(MapPoint at, float half_width, float half_height, Near&& near) const
    {
        const Span span = span_of(at, half_width, half_height);
        for (int row = span.first_row; row <= span.last_row; ++row)
            for (int column = span.first_column; column <= span.last_column; ++column)
                for (const std::size_t device : m_cells[cell_index(column, row)])
                    if (near(device))
                        return true;
        return false;
    }

private:
    // Cells of 1/16 across and 1/10 down: a look near a spot reads about 4 by 4 cells.
    static constexpr int columns = 16;
    static constexpr int rows = 10;

    struct Span {
        int first_column, last_column, first_row, last_row;
    };

    [[nodiscard]] static int column_of(float x);
    [[nodiscard]] static int row_of(float y);
    [[nodiscard]] static std::size_t cell_index(int column, int row)
    {
        return static_cast<std::size_t>(row * columns + column);
    }
    [[nodiscard]] static std::size_t cell_of(MapPoint at)
    {
        return cell_index(column_of(at.x), row_of(at.y));
    }
    /// The cells within the distances.
    [[nodiscard]] static Span span_of(MapPoint at, float half_width, float half_height);

    std::vector<std::vector<std::size_t>> m_cells = std::vector<std::vector<std::size_t>>(columns * rows);
    std::size_t m_count = 0;
};

} // namespace core
