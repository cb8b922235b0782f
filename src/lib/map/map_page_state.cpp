#include "lib/map/map_page_state.h"

#include "lib/window/page_state_change.h"

#include <utility>

namespace lib
{

MapPageState::MapPageState(QObject* parent)
    : QObject(parent)
{
}

RowModel<GroupMemberRow>* MapPageState::map_nodes()
{
    return &m_map_nodes;
}

void MapPageState::set_map_nodes(std::vector<GroupMemberRow> rows)
{
    m_map_nodes.set_rows(std::move(rows));
}

RowModel<MapGroupLabel>* MapPageState::map_labels()
{
    return &m_map_labels;
}

void MapPageState::set_map_labels(std::vector<MapGroupLabel> rows)
{
    m_map_labels.replace_rows(std::move(rows));
}

double MapPageState::map_centre_x() const
{
    return m_map_centre_x;
}

void MapPageState::set_map_centre_x(double x)
{
    change_page_value(this, m_map_centre_x, x, &MapPageState::map_centre_x_changed);
}

double MapPageState::map_centre_y() const
{
    return m_map_centre_y;
}

void MapPageState::set_map_centre_y(double y)
{
    change_page_value(this, m_map_centre_y, y, &MapPageState::map_centre_y_changed);
}

int MapPageState::map_show() const
{
    return m_map_show;
}

void MapPageState::set_map_show(int filter)
{
    change_page_value(this, m_map_show, filter, &MapPageState::map_show_changed);
}

QString MapPageState::map_expanded_group() const
{
    return m_map_expanded_group;
}

void MapPageState::set_map_expanded_group(const QString& group)
{
    change_page_value(this, m_map_expanded_group, group, &MapPageState::map_expanded_group_changed);
}

RowModel<StarRow>* MapPageState::star_field_rows()
{
    return &m_star_field_rows;
}

void MapPageState::set_star_field_rows(std::vector<StarRow> rows)
{
    m_star_field_rows.update_rows(std::move(rows));
}

} // namespace lib
