#include "lib/window/sliding_window_model.h"

#include <algorithm>
#include <cmath>

namespace lib
{

std::pair<long long, long long>
lines_near_viewport(double view_top, double view_height, double line_height, double lead)
{
    if (!(line_height > 0) || !(view_height > 0))
        return {0, 0};
    const double top = (view_top - lead) / line_height;
    const double bottom = (view_top + view_height + lead) / line_height;
    // Clamped before the cast, so a huge or non-finite offset stays in range.
    const auto clamp_line = [](double line) {
        return static_cast<long long>(std::clamp(std::isfinite(line) ? line : 0.0, 0.0, 1.0e9));
    };
    return {clamp_line(std::floor(top)), clamp_line(std::ceil(bottom))};
}

void SlidingWindowModel::slide_window(int first, int end)
{
    if (first == m_first && end == m_end)
        return;
    if (first >= m_end || end <= m_first || m_first == m_end || first == end) {
        beginResetModel();
        m_first = first;
        m_end = end;
        endResetModel();
        return;
    }
    if (first > m_first) {
        beginRemoveRows({}, 0, first - m_first - 1);
        m_first = first;
        endRemoveRows();
    }
    if (end < m_end) {
        beginRemoveRows({}, end - m_first, m_end - m_first - 1);
        m_end = end;
        endRemoveRows();
    }
    if (first < m_first) {
        beginInsertRows({}, 0, m_first - first - 1);
        m_first = first;
        endInsertRows();
    }
    if (end > m_end) {
        beginInsertRows({}, m_end - m_first, end - m_first - 1);
        m_end = end;
        endInsertRows();
    }
}

} // namespace lib
