#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace lib
{

/// Keeps an item on whole pixels wherever its parent is drawn: before each frame it moves the item off its parent's
/// origin by as much as takes that origin to the nearest whole pixel of what it is drawn into (the window, or the
/// nearest ancestor drawn as a layer, whose texture is then drawn as it is). A scrolled view leaves its contents at
/// any fraction of a pixel, and a picture drawn into a texture of its own and shown smoothed at half a pixel mixes
/// each of its edges with the pixel beside it. The item's own x and y are its work. A plain object rather than an
/// item, as hundreds of pictures each hold one.
class WholePixelSnap : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The item it moves.
    Q_PROPERTY(QQuickItem* item READ item WRITE set_item NOTIFY item_changed)
    /// Whether it moves the item at all; while false the item stands on its parent's origin.
    Q_PROPERTY(bool active READ active WRITE set_active NOTIFY active_changed)

public:
    explicit WholePixelSnap(QObject* parent = nullptr);
    ~WholePixelSnap() override;
    WholePixelSnap(const WholePixelSnap&) = delete;
    WholePixelSnap& operator=(const WholePixelSnap&) = delete;
    WholePixelSnap(WholePixelSnap&&) = delete;
    WholePixelSnap& operator=(WholePixelSnap&&) = delete;

    [[nodiscard]] QQuickItem* item() const
    {
        return m_item;
    }
    void set_item(QQuickItem* item);
    [[nodiscard]] bool active() const
    {
        return m_active;
    }
    void set_active(bool active);

    /// Moves the item onto whole pixels now; each frame does it too.
    Q_INVOKABLE void snap();

Q_SIGNALS:
    void item_changed();
    void active_changed();

private:
    void follow_window(QQuickWindow* window);

    QPointer<QQuickItem> m_item;
    QMetaObject::Connection m_frames;
    bool m_active = true;
};

} // namespace lib
