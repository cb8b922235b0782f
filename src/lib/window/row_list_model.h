#pragma once

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lib
{

/// The common base of the window's row models, so QML can declare a model property with a type. Rows and roles
/// come from `RowModel<Row>`.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Row models are made by the application")
    Q_PROPERTY(int count READ count NOTIFY count_changed)

public:
    explicit RowListModel(QObject* parent = nullptr);

    [[nodiscard]] int count() const;
    /// The row at `index` as role name to value (nested lists as models); empty past the end.
    [[nodiscard]] Q_INVOKABLE QVariantMap row_at(int index) const;

Q_SIGNALS:
    void count_changed();
};

} // namespace lib
