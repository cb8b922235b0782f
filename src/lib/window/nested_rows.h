#pragma once

#include "lib/window/row_model.h"

#include <QJSEngine>
#include <QObject>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace lib
{

/// A row field that is itself a list: its role gives QML a model of its own. Copies of the row share the model.
/// The model is deleted through the event loop, so views that still show it when the outer model is reset let
/// go of it first.
template <class Row>
struct NestedRows {
    std::shared_ptr<RowModel<Row>> model;

    [[nodiscard]] static NestedRows of(std::vector<Row> rows)
    {
        auto* made = new RowModel<Row>();
        // The model is the C++ side's; the QML engine must never collect it.
        QJSEngine::setObjectOwnership(made, QJSEngine::CppOwnership);
        made->set_rows(std::move(rows));
        return {std::shared_ptr<RowModel<Row>>(made, [](RowModel<Row>* gone) {
            gone->deleteLater();
        })};
    }

    [[nodiscard]] const std::vector<Row>& rows() const
    {
        static const std::vector<Row> none;
        return model ? model->rows() : none;
    }
};

template <class Row>
[[nodiscard]] QVariant role_value(const NestedRows<Row>& nested)
{
    return QVariant::fromValue(static_cast<QObject*>(nested.model.get()));
}

} // namespace lib
