#include "lib/window/whole_pixel_place.h"

#include <QQuickWindow>

#include <cmath>

namespace lib
{

namespace
{

// What the item is drawn into: its nearest ancestor drawn as a layer (a texture of its own), else the window's
// content (nullptr).
QQuickItem* drawn_into(QQuickItem* item)
{
    for (QQuickItem* above = item ? item->parentItem() : nullptr; above; above = above->parentItem()) {
        if (above->isTextureProvider())
            return above;
    }
    return nullptr;
}

// A 256th of a pixel past the whole one. The drawings put some edges on half pixels, which the software renderer
// rounds to whole ones: a place exactly on a whole pixel reaches the renderer a hair either side of it (item places
// are carried in single precision), and an edge would round up at one scrolled place and down at the next. A 256th of
// a pixel is far past that error and mixes no edge with its neighbour by as much as one level of colour.
constexpr double past_whole_pixel = 1.0 / 256;

double to_whole_pixel(double at, double pixel_ratio)
{
    return (std::round(at * pixel_ratio) + past_whole_pixel) / pixel_ratio;
}

} // namespace

WholePixelPlace::WholePixelPlace(QQuickItem* parent)
    : QQuickItem(parent)
{
    connect(this, &QQuickItem::xChanged, this, &WholePixelPlace::offset_changed);
    connect(this, &QQuickItem::yChanged, this, &WholePixelPlace::offset_changed);
}

WholePixelPlace::~WholePixelPlace()
{
    disconnect(m_frames);
}

void WholePixelPlace::snap()
{
    QQuickItem* holder = parentItem();
    QQuickWindow* shown_in = window();
    if (!holder || !shown_in || !isVisible())
        return;
    const double pixel_ratio = shown_in->effectiveDevicePixelRatio() > 0 ? shown_in->effectiveDevicePixelRatio() : 1;
    QQuickItem* const target = drawn_into(this);
    const QPointF origin = target ? holder->mapToItem(target, QPointF(0, 0)) : holder->mapToScene(QPointF(0, 0));
    const QPointF whole(to_whole_pixel(origin.x(), pixel_ratio), to_whole_pixel(origin.y(), pixel_ratio));
    setPosition(target ? holder->mapFromItem(target, whole) : holder->mapFromScene(whole));
}

void WholePixelPlace::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        follow_window(value.window);
    else if (change == ItemParentHasChanged)
        snap();
}

void WholePixelPlace::follow_window(QQuickWindow* window)
{
    disconnect(m_frames);
    if (!window)
        return;
    // Emitted on this thread before each frame's scene is handed to the renderer, after every item has moved.
    m_frames = connect(window, &QQuickWindow::afterAnimating, this, &WholePixelPlace::snap);
    snap();
}

} // namespace lib
