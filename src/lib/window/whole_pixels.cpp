#include "lib/window/whole_pixels.h"

#include <QQuickWindow>

#include <cmath>
#include <utility>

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

WholePixels::WholePixels(QObject* parent)
    : QObject(parent)
{
}

WholePixels::~WholePixels() = default;

void WholePixels::keep(QQuickItem* item)
{
    if (!item || m_kept.contains(item))
        return;
    m_kept.insert(item, QPointer<QQuickItem>(item));
    connect(item, &QQuickItem::windowChanged, this, &WholePixels::follow);
    connect(item, &QObject::destroyed, this, [this, item] {
        m_kept.remove(item);
    });
    follow(item->window());
    snap(item);
}

void WholePixels::release(QQuickItem* item)
{
    if (!item || !m_kept.remove(item))
        return;
    disconnect(item, nullptr, this, nullptr);
    item->setPosition(QPointF(0, 0));
}

void WholePixels::follow(QQuickWindow* window)
{
    if (!window || m_windows.contains(window))
        return;
    m_windows.insert(window);
    // Emitted on this thread before each frame's scene is handed to the renderer, after every item has moved.
    connect(window, &QQuickWindow::afterAnimating, this, [this, window] {
        snap_in(window);
    });
    connect(window, &QObject::destroyed, this, [this, window] {
        m_windows.remove(window);
    });
}

void WholePixels::snap_in(QQuickWindow* window)
{
    for (const QPointer<QQuickItem>& item : std::as_const(m_kept)) {
        if (item && item->window() == window)
            snap(item);
    }
}

void WholePixels::snap(QQuickItem* item)
{
    QQuickItem* const holder = item ? item->parentItem() : nullptr;
    QQuickWindow* const shown_in = item ? item->window() : nullptr;
    if (!holder || !shown_in || !item->isVisible())
        return;
    const double pixel_ratio = shown_in->effectiveDevicePixelRatio() > 0 ? shown_in->effectiveDevicePixelRatio() : 1;
    QQuickItem* const target = drawn_into(item);
    const QPointF origin = target ? holder->mapToItem(target, QPointF(0, 0)) : holder->mapToScene(QPointF(0, 0));
    const QPointF whole(whole_pixel_for(origin.x(), pixel_ratio), whole_pixel_for(origin.y(), pixel_ratio));
    if (whole == origin)
        item->setPosition(QPointF(0, 0));
    else
        item->setPosition(target ? holder->mapFromItem(target, whole) : holder->mapFromScene(whole));
}

} // namespace lib
