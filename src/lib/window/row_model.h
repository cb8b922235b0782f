#pragma once

#include "lib/window/row_list_model.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>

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
