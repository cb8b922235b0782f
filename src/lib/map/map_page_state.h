#pragma once

#include "lib/rows/group_member_row.h"
#include "lib/rows/map_group_label.h"
#include "lib/rows/star_row.h"
#include "lib/window/row_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lib
{

/// What only the Map page shows: the group labels and the opened group's members, the centre where the router
/// stands, the "Show:" filter and the star field's stars. The main window owns one and hands it to its root as
/// `map_page_state`; the view's apply step, the device handlers and the star field's tick set it through its setters,
/// and the page declares it as a required input beside the values it shares with other pages (`network_devices`,
/// `stars_anim`, `map_background`). Setting a value it already holds wakes nothing.
class MapPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window hands the Map page its state")
    /// Device nodes of the map: the opened group's members (`GroupMemberRow`).
    Q_PROPERTY(lib::RowListModel* map_nodes READ map_nodes CONSTANT)
    /// Group labels of the map (`MapGroupLabel`).
    Q_PROPERTY(lib::RowListModel* map_labels READ map_labels CONSTANT)
    /// The map centre, where the router stands, as fractions of the map area.
    Q_PROPERTY(double map_centre_x READ map_centre_x NOTIFY map_centre_x_changed)
    Q_PROPERTY(double map_centre_y READ map_centre_y NOTIFY map_centre_y_changed)
    /// The "Show:" filter: 0 all, 1 wired only, 2 Wi-Fi only.
    Q_PROPERTY(int map_show READ map_show NOTIFY map_show_changed)
    /// Heading of the group opened on the map; empty when none.
    Q_PROPERTY(QString map_expanded_group READ map_expanded_group NOTIFY map_expanded_group_changed)
    /// Moving stars of the map background (`StarRow`): the one model kept and changed in place.
    Q_PROPERTY(lib::RowListModel* star_field_rows READ star_field_rows CONSTANT)

public:
    explicit MapPageState(QObject* parent = nullptr);

    [[nodiscard]] RowModel<GroupMemberRow>* map_nodes();
    void set_map_nodes(std::vector<GroupMemberRow> rows);
    [[nodiscard]] RowModel<MapGroupLabel>* map_labels();
    /// Changes only the labels that differ: each label has several painted items, which a reset would make again.
    void set_map_labels(std::vector<MapGroupLabel> rows);
    [[nodiscard]] double map_centre_x() const;
    void set_map_centre_x(double x);
    [[nodiscard]] double map_centre_y() const;
    void set_map_centre_y(double y);
    [[nodiscard]] int map_show() const;
    void set_map_show(int filter);
    [[nodiscard]] QString map_expanded_group() const;
    void set_map_expanded_group(const QString& group);
    [[nodiscard]] RowModel<StarRow>* star_field_rows();
    /// Changes the stars in place while their number stays, so views of them keep their delegates on every tick of
    /// the flying stars.
    void set_star_field_rows(std::vector<StarRow> rows);

Q_SIGNALS:
    void map_centre_x_changed();
    void map_centre_y_changed();
    void map_show_changed();
    void map_expanded_group_changed();

private:
    RowModel<GroupMemberRow> m_map_nodes{this};
    RowModel<MapGroupLabel> m_map_labels{this};
    double m_map_centre_x = 0.5;
    double m_map_centre_y = 0.5;
    int m_map_show = 0;
    QString m_map_expanded_group;
    RowModel<StarRow> m_star_field_rows{this};
};

} // namespace lib
