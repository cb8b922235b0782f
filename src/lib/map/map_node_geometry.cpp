#include "lib/map/map_node_geometry.h"

namespace lib
{

MapNodeGeometry::MapNodeGeometry(QObject* parent)
    : QObject(parent)
{
}

QPointF MapNodeGeometry::point() const
{
    return map_node::point;
}

QSizeF MapNodeGeometry::size() const
{
    return map_node::size;
}

QRectF MapNodeGeometry::picture() const
{
    return map_node::picture;
}

QRectF MapNodeGeometry::picture_click() const
{
    return map_node::picture_click;
}

QRectF MapNodeGeometry::badge() const
{
    return map_node::badge;
}

QRectF MapNodeGeometry::pill() const
{
    return map_node::pill;
}

double MapNodeGeometry::name_left() const
{
    return map_node::name_left;
}

double MapNodeGeometry::name_width() const
{
    return map_node::name_width;
}

double MapNodeGeometry::line_width() const
{
    return map_node::line_width;
}

double MapNodeGeometry::own_title_top() const
{
    return map_node::own_title_top;
}

double MapNodeGeometry::address_below_title() const
{
    return map_node::address_below_title;
}

} // namespace lib
