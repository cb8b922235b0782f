#pragma once

#include "lib/map/map_node_layer.h"
#include "lib/map/map_still_pictures.h"
#include "lib/map/sky_picture.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class QAbstractItemModel;

namespace lib
{

/// Upright pictures of turned stars by their pixel sizes and corner radius (packed into one key, as each tick looks
/// one up for every star), kept from tick to tick.
using UprightPictures = std::unordered_map<std::uint64_t, QImage>;

/// The star look's whole field of stars in one item, over the canvas it covers: a round-capped streak from each
/// star's tail to its head while they fly, else a disc on its head, later stars over earlier ones. Each star is drawn
/// as a rounded box of the star colour as a Rectangle draws one (a streak turned about its tail), at its opacity.
/// A tick of the flying stars makes no item and runs no binding: the item reads the moved rows and draws every
/// star's little picture once onto one sheet; each star is a node of its own showing its part of that sheet, so the
/// renderer repaints only the stars' own pixels and nothing under or over them is drawn again. With the software
/// renderer, which repaints every layer within the box round all that changed, flying stars are drawn straight onto
/// a copy of the map's background (`backdrop`, which then shows no picture of its own), kept from tick to tick and
/// given the background back only where stars stood; shown opaque where the background is, so that renderer copies
/// it and draws nothing under it. There a star is not drawn on the pixels of the nodes' texts (`nodes`), which stand
/// over the field: a text is thin, and a star seen through its smoothed edges would look drawn over it.
class StarFieldLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* stars READ stars WRITE set_stars NOTIFY stars_changed)
    Q_PROPERTY(bool animated READ animated WRITE set_animated NOTIFY animated_changed)
    Q_PROPERTY(QColor colour READ colour WRITE set_colour NOTIFY colour_changed)
    Q_PROPERTY(int star_count READ star_count NOTIFY stars_read)
    /// The background the flying stars are drawn onto under the software renderer.
    Q_PROPERTY(lib::MapStillPicture* backdrop READ backdrop WRITE set_backdrop NOTIFY backdrop_changed)
    /// The map's nodes, whose texts the flying stars pass behind under the software renderer.
    Q_PROPERTY(lib::MapNodeLayer* nodes READ nodes WRITE set_nodes NOTIFY nodes_changed)

public:
    explicit StarFieldLayer(QQuickItem* parent = nullptr);
    ~StarFieldLayer() override;
    StarFieldLayer(const StarFieldLayer&) = delete;
    StarFieldLayer& operator=(const StarFieldLayer&) = delete;
    StarFieldLayer(StarFieldLayer&&) = delete;
    StarFieldLayer& operator=(StarFieldLayer&&) = delete;

    [[nodiscard]] QAbstractItemModel* stars() const;
    void set_stars(QAbstractItemModel* stars);
    [[nodiscard]] bool animated() const;
    void set_animated(bool animated);
    [[nodiscard]] QColor colour() const;
    void set_colour(const QColor& colour);
    [[nodiscard]] int star_count() const;
    [[nodiscard]] MapStillPicture* backdrop() const;
    void set_backdrop(MapStillPicture* backdrop);
    [[nodiscard]] MapNodeLayer* nodes() const;
    void set_nodes(MapNodeLayer* nodes);

    /// The rounded box star `index` is drawn as, in the item's coordinates before it is turned: "x", "y", "width",
    /// "height", "radius", "rotation" (degrees about the box's left middle) and "opacity"; empty past the last star.
    Q_INVOKABLE [[nodiscard]] QVariantMap star_of(int index) const;

    /// A star's rounded box.
    struct Box {
        QRectF rect;
        double radius = 0;
        double rotation = 0;
        double opacity = 1;
    };

Q_SIGNALS:
    void stars_changed();
    void animated_changed();
    void colour_changed();
    void stars_read();
    void backdrop_changed();
    void nodes_changed();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    struct Star {
        float opacity = 0;
        float x = 0;
        float y = 0;
        float size = 0;
        float trail_x = 0;
        float trail_y = 0;
    };

    void read_stars();
    [[nodiscard]] Box box_of(const Star& star) const;
    /// Draws every star onto one sheet; gives each star's place on the sheet and where it stands in the item.
    const QImage& draw_sheet(std::vector<QRect>& cells, std::vector<QRect>& places) const;
    /// Draws the flying stars onto the background, at `ratio` pixels to a point.
    SkyPicture& draw_field(const QImage& background, double ratio) const;

    QPointer<QAbstractItemModel> m_stars;
    bool m_animated = false;
    QColor m_colour = QColor(0xe6, 0xff, 0xf0);
    QPointer<MapStillPicture> m_backdrop;
    QMetaObject::Connection m_backdrop_followed;
    QPointer<MapNodeLayer> m_nodes;
    QMetaObject::Connection m_nodes_followed;
    std::vector<Star> m_rows;
    // Drawn on the thread that updates the nodes, while the item's thread waits.
    mutable UprightPictures m_upright;
    mutable std::array<QImage, 2> m_sheets;
    mutable int m_next_sheet = 0;
    mutable SkyPicture m_field;
    // Where the flying stars stood in the field's picture when it was last drawn.
    mutable std::vector<QRect> m_drawn;
};

} // namespace lib
