#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <utility>

namespace lib
{

/// The lines that lie in a scrolled viewport or within `lead` of either edge, for lines `line_height` apart, as
/// [first, end) line numbers; none while the line height or the viewport height is not known. Huge and non-finite
/// offsets are clamped.
[[nodiscard]] std::pair<long long, long long>
lines_near_viewport(double view_top, double view_height, double line_height, double lead);

/// A list model whose rows are a window [m_first, m_end) of a longer list, for a Repeater in a Flickable that makes
/// only the items near the viewport.
class SlidingWindowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QAbstractListModel::QAbstractListModel;

protected:
    /// Moves the window to [first, end). Where the old and new windows overlap, rows are removed and inserted at the
    /// ends only, so the rows in both keep their delegates; any other move is a reset.
    void slide_window(int first, int end);

    int m_first = 0;
    int m_end = 0;
};

} // namespace lib
