#pragma once

#include "lib/window/row_list_model.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace lib
{

/// A field's value as its role gives it; a nested list overloads this (nested_rows.h).
template <class T>
[[nodiscard]] QVariant role_value(const T& value)
{
    return QVariant::fromValue(value);
}

/// Whether a row's field holds the same in `a` and `b`; a field that cannot be compared counts as changed.
template <class T>
[[nodiscard]] bool same_field(const T& a, const T& b)
{
    if constexpr (std::equality_comparable<T>)
        return a == b;
    else
        return false;
}

/// Whether every field of two rows holds the same.
template <class Row>
[[nodiscard]] bool same_row(const Row& a, const Row& b)
{
    return std::apply(
        [&](const auto&... field) {
            return (same_field(a.*(field.member), b.*(field.member)) && ...);
        },
        Row::fields());
}

/// A list model over row records; the role names are the records' field names. Replacing the rows is a reset.
template <class Row>
class RowModel final : public RowListModel
{
public:
    using RowListModel::RowListModel;

    void set_rows(std::vector<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

    /// Changes the rows in place when their number stays, so views keep their delegates (the star field does so 30
    /// times a second); a different number of rows is a reset.
    void update_rows(std::vector<Row> rows)
    {
        if (rows.empty() || rows.size() != m_rows.size()) {
            set_rows(std::move(rows));
            return;
        }
        m_rows = std::move(rows);
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
    }

    /// Changes only what differs, so views keep the delegates of the rows that stay: the rows equal at the start and
    /// at the end stay as they are, the rows between change in place, and the surplus among them is removed or
    /// inserted after those.
    void replace_rows(std::vector<Row> rows)
    {
        const std::size_t old_count = m_rows.size();
        const std::size_t new_count = rows.size();
        std::size_t head = 0;
        while (head < old_count && head < new_count && same_row(m_rows[head], rows[head]))
            ++head;
        std::size_t tail = 0;
        while (tail < old_count - head && tail < new_count - head
            && same_row(m_rows[old_count - 1 - tail], rows[new_count - 1 - tail]))
            ++tail;
        const std::size_t old_middle = old_count - head - tail;
        const std::size_t new_middle = new_count - head - tail;
        const std::size_t changed = std::min(old_middle, new_middle);
        // Rows changed in place, reported as runs of rows that differ.
        std::size_t run_start = 0;
        bool in_run = false;
        for (std::size_t k = head; k <= head + changed; ++k) {
            const bool differs = k < head + changed && !same_row(m_rows[k], rows[k]);
            if (differs && !in_run) {
                run_start = k;
                in_run = true;
            } else if (!differs && in_run) {
                for (std::size_t i = run_start; i < k; ++i)
                    m_rows[i] = std::move(rows[i]);
                Q_EMIT dataChanged(index(static_cast<int>(run_start)), index(static_cast<int>(k) - 1));
                in_run = false;
            }
        }
        const std::size_t from = head + changed;
        if (old_middle > new_middle) {
            beginRemoveRows(QModelIndex(), static_cast<int>(from), static_cast<int>(head + old_middle) - 1);
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(from),
                m_rows.begin() + static_cast<std::ptrdiff_t>(head + old_middle));
            endRemoveRows();
        } else if (new_middle > old_middle) {
            beginInsertRows(QModelIndex(), static_cast<int>(from), static_cast<int>(head + new_middle) - 1);
            m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(from),
                std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(from)),
                std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(head + new_middle)));
            endInsertRows();
        }
    }

    [[nodiscard]] const std::vector<Row>& rows() const
    {
        return m_rows;
    }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const Row& row = m_rows[static_cast<std::size_t>(index.row())];
        QVariant value;
        int field_role = first_role;
        std::apply(
            [&](const auto&... field) {
                ((field_role++ == role ? void(value = role_value(row.*(field.member))) : void()), ...);
            },
            Row::fields());
        return value;
    }

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        int field_role = first_role;
        std::apply(
            [&](const auto&... field) {
                ((names.insert(field_role++, QByteArray(field.name))), ...);
            },
            Row::fields());
        return names;
    }

private:
    static constexpr int first_role = Qt::UserRole + 1;

    std::vector<Row> m_rows;
};

} // namespace lib
