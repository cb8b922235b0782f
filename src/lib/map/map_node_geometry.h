#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace lib
{

/// Where the parts of a map node lie in the node's own coordinates. A small map's node (ui/map/MapNode.qml) is laid
/// out from these through `MapNodeGeometry`, and a large map's node layer draws and hit-tests its nodes with them, so
/// the two show a node alike.
namespace map_node
{

/// The node's point that stands on the device's place.
inline constexpr QPointF point(70, 58);
/// The node's box: the picture, the name pill and the two lines under it.
inline constexpr QSizeF size(140, 150);
/// The device's picture (its size is the picture's own).
inline constexpr QRectF picture(15, 0, 110, 84);
/// Where the picture takes clicks.
inline constexpr QRectF picture_click(20, 0, 100, 88);
/// The intruder mark over the picture.
inline constexpr QRectF badge(6, 4, 62, 18);
/// The name pill, which takes clicks too, and the name in it: its left in the pill and its width.
inline constexpr QRectF pill(6, 90, 128, 26);
inline constexpr double name_left = 8;
inline constexpr double name_width = 112;
/// The own-title and address lines under the pill, as wide as the node: the address takes the own title's place when
/// there is no own title, and stands below it otherwise.
inline constexpr double line_width = 140;
inline constexpr double own_title_top = 119;
inline constexpr double address_below_title = 133;

} // namespace map_node

/// A map node's geometry (`map_node`) for the QML node.
class MapNodeGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QPointF point READ point CONSTANT)
    Q_PROPERTY(QSizeF size READ size CONSTANT)
    Q_PROPERTY(QRectF picture READ picture CONSTANT)
    Q_PROPERTY(QRectF picture_click READ picture_click CONSTANT)
    Q_PROPERTY(QRectF badge READ badge CONSTANT)
    Q_PROPERTY(QRectF pill READ pill CONSTANT)
    Q_PROPERTY(double name_left READ name_left CONSTANT)
    Q_PROPERTY(double name_width READ name_width CONSTANT)
    Q_PROPERTY(double line_width READ line_width CONSTANT)
    Q_PROPERTY(double own_title_top READ own_title_top CONSTANT)
    Q_PROPERTY(double address_below_title READ address_below_title CONSTANT)

public:
    explicit MapNodeGeometry(QObject* parent = nullptr);

    [[nodiscard]] QPointF point() const;
    [[nodiscard]] QSizeF size() const;
    [[nodiscard]] QRectF picture() const;
    [[nodiscard]] QRectF picture_click() const;
    [[nodiscard]] QRectF badge() const;
    [[nodiscard]] QRectF pill() const;
    [[nodiscard]] double name_left() const;
    [[nodiscard]] double name_width() const;
    [[nodiscard]] double line_width() const;
    [[nodiscard]] double own_title_top() const;
    [[nodiscard]] double address_below_title() const;
};

} // namespace lib
