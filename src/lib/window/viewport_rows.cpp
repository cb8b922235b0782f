#include "lib/window/viewport_rows.h"

#include <algorithm>
#include <cmath>

namespace lib
{
namespace
{

// Lines this far beyond either edge of the viewport are listed too, so a short scroll back and forth keeps its items.
// The items a scroll brings in are made before the next frame whatever this distance, so it stays short: every line
// it adds is made on each reset and view change.
constexpr double viewport_lead_distance = 100;
// Far above the source's own roles.
constexpr int row_number_role = Qt::UserRole + 1000;

} // namespace

ViewportRows::ViewportRows(QObject* parent)
    : SlidingWindowModel(parent)
{
}

RowListModel* ViewportRows::source() const
{
    return m_source;
}

void ViewportRows::set_source(RowListModel* model)
{
    if (m_source == model)
        return;
    beginResetModel();
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    if (model) {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ViewportRows::begin_source_change);
        connect(model, &QAbstractItemModel::modelReset, this, &ViewportRows::end_source_change);
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &ViewportRows::begin_source_change);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ViewportRows::end_source_change);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ViewportRows::begin_source_change);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ViewportRows::end_source_change);
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &ViewportRows::begin_source_change);
        connect(model, &QAbstractItemModel::rowsMoved, this, &ViewportRows::end_source_change);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &ViewportRows::begin_source_change);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ViewportRows::end_source_change);
        connect(model, &QAbstractItemModel::dataChanged, this, &ViewportRows::pass_data_change);
        connect(model, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_first = m_end = 0;
            endResetModel();
            Q_EMIT source_changed();
        });
    }
    std::tie(m_first, m_end) = wanted_rows();
    endResetModel();
    Q_EMIT source_changed();
}

int ViewportRows::columns() const
{
    return m_columns;
}

void ViewportRows::set_columns(int columns)
{
    columns = std::max(columns, 1);
    if (m_columns == columns)
        return;
    m_columns = columns;
    move_window();
    Q_EMIT view_changed();
}

double ViewportRows::line_height() const
{
    return m_line_height;
}

void ViewportRows::set_line_height(double height)
{
    if (m_line_height == height)
        return;
    m_line_height = height;
    move_window();
    Q_EMIT view_changed();
}

double ViewportRows::view_top() const
{
    return m_view_top;
}

void ViewportRows::set_view_top(double top)
{
    if (m_view_top == top)
        return;
    m_view_top = top;
    move_window();
    Q_EMIT view_changed();
}

double ViewportRows::view_height() const
{
    return m_view_height;
}

void ViewportRows::set_view_height(double height)
{
    if (m_view_height == height)
        return;
    m_view_height = height;
    move_window();
    Q_EMIT view_changed();
}

std::pair<int, int> ViewportRows::listed_rows() const
{
    return {m_first, m_end};
}

int ViewportRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_end - m_first;
}

QVariant ViewportRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = m_first + index.row();
    if (role == row_number_role)
        return row;
    if (!m_source)
        return {};
    return m_source->data(m_source->index(row), role);
}

QHash<int, QByteArray> ViewportRows::roleNames() const
{
    QHash<int, QByteArray> names = m_source ? m_source->roleNames() : QHash<int, QByteArray>();
    names.insert(row_number_role, QByteArrayLiteral("row_number"));
    return names;
}

std::pair<int, int> ViewportRows::wanted_rows() const
{
    const int count = m_source ? m_source->rowCount() : 0;
    if (count == 0 || !(m_line_height > 0) || !(m_view_height > 0))
        return {0, 0};
    const auto [first_line, end_line] =
        lines_near_viewport(m_view_top, m_view_height, m_line_height, viewport_lead_distance);
    const auto row_of_line = [&](long long line) {
        return static_cast<int>(std::min<long long>(line * m_columns, count));
    };
    const int first = row_of_line(first_line);
    return {first, std::max(first, row_of_line(end_line))};
}

void ViewportRows::begin_source_change()
{
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void ViewportRows::end_source_change()
{
    if (!m_resetting)
        return;
    std::tie(m_first, m_end) = wanted_rows();
    m_resetting = false;
    endResetModel();
}

void ViewportRows::pass_data_change(const QModelIndex& top_left,
    const QModelIndex& bottom_right,
    const QList<int>& roles)
{
    const int first = std::max(top_left.row(), m_first);
    const int last = std::min(bottom_right.row(), m_end - 1);
    if (m_resetting || first > last)
        return;
    Q_EMIT dataChanged(index(first - m_first), index(last - m_first), roles);
}

void ViewportRows::move_window()
{
    if (m_resetting)
        return;
    const auto [first, end] = wanted_rows();
    slide_window(first, end);
}

} // namespace lib
