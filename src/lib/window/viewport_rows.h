#pragma once

#include "lib/window/row_list_model.h"
#include "lib/window/sliding_window_model.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <utility>

namespace lib
{

/// The rows of `source` that lie in or near a scrolled viewport, for a Repeater in a Flickable: the items stand
/// `columns` to a line, lines `line_height` apart, and the viewport shows `view_height` from `view_top` down. Every
/// role of `source` is passed on, plus `row_number`, the row's place in `source`. Moving the viewport inserts and
/// removes rows at the ends and keeps the others, so their delegates stay; changed data stays a data change; a reset
/// or any other change of `source` is a reset.
class ViewportRows : public lib::SlidingWindowModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lib::RowListModel* source READ source WRITE set_source NOTIFY source_changed)
    Q_PROPERTY(int columns READ columns WRITE set_columns NOTIFY view_changed)
    Q_PROPERTY(double line_height READ line_height WRITE set_line_height NOTIFY view_changed)
    Q_PROPERTY(double view_top READ view_top WRITE set_view_top NOTIFY view_changed)
    Q_PROPERTY(double view_height READ view_height WRITE set_view_height NOTIFY view_changed)

public:
    explicit ViewportRows(QObject* parent = nullptr);

    [[nodiscard]] RowListModel* source() const;
    void set_source(RowListModel* model);
    [[nodiscard]] int columns() const;
    void set_columns(int columns);
    [[nodiscard]] double line_height() const;
    void set_line_height(double height);
    [[nodiscard]] double view_top() const;
    void set_view_top(double top);
    [[nodiscard]] double view_height() const;
    void set_view_height(double height);

    /// The source rows listed now: [first, end).
    [[nodiscard]] std::pair<int, int> listed_rows() const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void source_changed();
    void view_changed();

private:
    [[nodiscard]] std::pair<int, int> wanted_rows() const;
    void begin_source_change();
    void end_source_change();
    void pass_data_change(const QModelIndex& top_left, const QModelIndex& bottom_right, const QList<int>& roles);
    void move_window();

    QPointer<RowListModel> m_source;
    int m_columns = 1;
    double m_line_height = 0;
    double m_view_top = 0;
    double m_view_height = 0;
    bool m_resetting = false;
};

} // namespace lib
