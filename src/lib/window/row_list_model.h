#pragma once

#include <QAbstractListModel>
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

Q_SIGNALS:
    void count_changed();
};

} // namespace lib
