#pragma once

#include <QMetaObject>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace lib
{

/// A place whose contents stand on whole pixels wherever its parent is drawn: before each frame it moves itself off
/// its parent's origin by as much as takes that origin to the nearest whole pixel of what it is drawn into (the
/// window, or the nearest ancestor drawn as a layer, whose texture is then drawn as it is). A scrolled view leaves
/// its contents at any fraction of a pixel, and a picture drawn into a texture of its own and shown smoothed at half
/// a pixel mixes each of its edges with the pixel beside it. Its own x and y are its work; give it only a size.
class WholePixelPlace : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    /// How far the place stands off its parent's origin just now, in its parent's units.
    Q_PROPERTY(QPointF offset READ offset NOTIFY offset_changed)
    /// Whether it moves at all; while false it stands on its parent's origin.
    Q_PROPERTY(bool active READ active WRITE set_active NOTIFY active_changed)

public:
    explicit WholePixelPlace(QQuickItem* parent = nullptr);
    ~WholePixelPlace() override;
    WholePixelPlace(const WholePixelPlace&) = delete;
    WholePixelPlace& operator=(const WholePixelPlace&) = delete;
    WholePixelPlace(WholePixelPlace&&) = delete;
    WholePixelPlace& operator=(WholePixelPlace&&) = delete;

    [[nodiscard]] QPointF offset() const
    {
        return position();
    }

    [[nodiscard]] bool active() const
    {
        return m_active;
    }
    void set_active(bool active);

    /// Moves the place onto whole pixels now; each frame does it too.
    Q_INVOKABLE void snap();

Q_SIGNALS:
    void offset_changed();
    void active_changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void follow_window(QQuickWindow* window);

    QMetaObject::Connection m_frames;
    bool m_active = true;
};

} // namespace lib
