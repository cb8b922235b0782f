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

} // namespace lib
