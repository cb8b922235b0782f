#include "lib/window/row_list_model.h"

namespace lib
{

RowListModel::RowListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &RowListModel::count_changed);
    connect(this, &QAbstractItemModel::rowsInserted, this, &RowListModel::count_changed);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &RowListModel::count_changed);
}

int RowListModel::count() const
{
    return rowCount();
}

QVariantMap RowListModel::row_at(int index) const
{
    QVariantMap row;
    if (index < 0 || index >= rowCount())
        return row;
    const QModelIndex at = this->index(index);
    const QHash<int, QByteArray> names = roleNames();
    for (auto name = names.cbegin(); name != names.cend(); ++name)
        row.insert(QString::fromUtf8(name.value()), data(at, name.key()));
    return row;
}

} // namespace lib
