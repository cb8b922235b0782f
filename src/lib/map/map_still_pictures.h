#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace lib
{

/// Draws the map's four orbits with `painter` on a canvas of `canvas` pixels whose map centre is at `centre`
/// (fractions of the canvas), as `MapOrbit` draws each: ellipses of 230 x 140 pixels times their number, centred 10
/// pixels below the centre, outlined 1 pixel wide, the innermost faintly filled.
void draw_map_orbits(QPainter& painter, const QSizeF& canvas, const QPointF& centre);

/// A still part of the map drawn once by the program as one picture, and shown as such until its size, the window's
/// pixels or what it is drawn from change. With the software renderer, a tick of the flying stars repaints only the
/// tiles that hold a star; where a tile crosses a Shape, that renderer fills and strokes the Shape's whole path
/// again, where a picture is only copied.
class MapStillPicture : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS
    /// Shown within the flying star field's picture, which takes `picture()`, rather than by the item itself.
    Q_PROPERTY(bool in_star_field READ in_star_field WRITE set_in_star_field NOTIFY in_star_field_changed)

public:
    explicit MapStillPicture(QQuickItem* parent = nullptr);

    [[nodiscard]] bool in_star_field() const;
    void set_in_star_field(bool in_star_field);
    /// The picture as the item shows it, drawn again first if it is out of date; null with no window or no size.
    /// Taken while the window updates its nodes.
    QImage picture();

    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

Q_SIGNALS:
    void in_star_field_changed();
    /// What the picture is drawn from changed.
    void picture_changed();

protected:
    /// Draws the part onto `image`, transparent, of the item's size at the window's pixels.
    virtual void draw(QImage& image) const = 0;
    /// The picture is drawn again before it is next shown.
    void changed();

private:
    QImage m_picture;
    bool m_stale = true;
    bool m_in_star_field = false;
};

/// The map's background: a rounded box of radius 6 filled with a radial gradient from its middle, of three stops,
/// reaching its corners; nothing on a canvas of 12 pixels or less either way.
class MapBackdropPicture : public lib::MapStillPicture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor inner MEMBER m_inner NOTIFY look_changed)
    Q_PROPERTY(QColor middle MEMBER m_middle NOTIFY look_changed)
    Q_PROPERTY(QColor outer MEMBER m_outer NOTIFY look_changed)
    Q_PROPERTY(double middle_at MEMBER m_middle_at NOTIFY look_changed)

public:
    explicit MapBackdropPicture(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void look_changed();

protected:
    void draw(QImage& image) const override;

private:
    QColor m_inner;
    QColor m_middle;
    QColor m_outer;
    double m_middle_at = 0.5;
};

} // namespace lib
