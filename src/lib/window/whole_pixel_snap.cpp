#include "lib/window/whole_pixel_snap.h"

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

// Where to stand for a place at `at` (in units of which `pixel_ratio` make a pixel): where it is, on a whole pixel
// already (within a hair: item places travel in single precision); else a 256th of a pixel past the nearest whole
// one. The drawings put some edges on half pixels, which the software renderer rounds up from a place on a whole
// pixel; a place moved onto one reaches the renderer a hair either side of it, and an edge would round up at one
// scrolled place and down at the next. A 256th of a pixel is far past that hair and moves no edge by a level of
// colour under a graphics API, where the picture is a texture shown smoothed.
double whole_pixel_for(double at, double pixel_ratio)
{
    constexpr double past_whole_pixel = 1.0 / 256;
    constexpr double already_whole = 1.0 / 1024;
    const double pixels = at * pixel_ratio;
    const double whole = std::round(pixels);
    if (std::abs(pixels - whole) < already_whole)
        return at;
    return (whole + past_whole_pixel) / pixel_ratio;
}

} // namespace

WholePixelSnap::WholePixelSnap(QObject* parent)
    : QObject(parent)
{
}

WholePixelSnap::~WholePixelSnap()
{
    disconnect(m_frames);
}

void WholePixelSnap::set_item(QQuickItem* item)
{
    if (item == m_item)
        return;
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    if (m_item) {
        connect(m_item, &QQuickItem::windowChanged, this, &WholePixelSnap::follow_window);
        connect(m_item, &QQuickItem::parentChanged, this, &WholePixelSnap::snap);
    }
    follow_window(m_item ? m_item->window() : nullptr);
    Q_EMIT item_changed();
}

void WholePixelSnap::set_active(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (m_active)
        snap();
    else if (m_item)
        m_item->setPosition(QPointF(0, 0));
    Q_EMIT active_changed();
}

void WholePixelSnap::snap()
{
    QQuickItem* const moved = m_item;
    QQuickItem* const holder = moved ? moved->parentItem() : nullptr;
    QQuickWindow* const shown_in = moved ? moved->window() : nullptr;
    if (!m_active || !holder || !shown_in || !moved->isVisible())
        return;
    const double pixel_ratio = shown_in->effectiveDevicePixelRatio() > 0 ? shown_in->effectiveDevicePixelRatio() : 1;
    QQuickItem* const target = drawn_into(moved);
    const QPointF origin = target ? holder->mapToItem(target, QPointF(0, 0)) : holder->mapToScene(QPointF(0, 0));
    const QPointF whole(whole_pixel_for(origin.x(), pixel_ratio), whole_pixel_for(origin.y(), pixel_ratio));
    if (whole == origin)
        moved->setPosition(QPointF(0, 0));
    else
        moved->setPosition(target ? holder->mapFromItem(target, whole) : holder->mapFromScene(whole));
}

void WholePixelSnap::follow_window(QQuickWindow* window)
{
    disconnect(m_frames);
    if (!window)
        return;
    // Emitted on this thread before each frame's scene is handed to the renderer, after every item has moved.
    m_frames = connect(window, &QQuickWindow::afterAnimating, this, &WholePixelSnap::snap);
    snap();
}

} // namespace lib
