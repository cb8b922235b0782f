#pragma once

#include <QAbstractItemModel>
#include <QObject>

namespace lib
{

/// Calls `reread` whenever `model` changes in any way (reset, rows in, out or moved, new data, gone), for as long as
/// `context` lives: a layer that draws all of a model's rows reads them again.
template <typename Reread>
void reread_on_any_change(QAbstractItemModel* model, QObject* context, Reread reread)
{
    QObject::connect(model, &QAbstractItemModel::modelReset, context, reread);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context, reread);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, reread);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, context, reread);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, context, reread);
    QObject::connect(model, &QAbstractItemModel::dataChanged, context, reread);
    QObject::connect(model, &QObject::destroyed, context, reread);
}

} // namespace lib
