#include "lib/window/graphics_api.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace lib
{

bool drawn_with_graphics_api(const QQuickWindow& window)
{
    const QSGRendererInterface* renderer = window.rendererInterface();
    return renderer && QSGRendererInterface::isApiRhiBased(renderer->graphicsApi());
}

RendererAttached::RendererAttached(QObject* object)
    : QObject(object)
{
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        connect(item, &QQuickItem::windowChanged, this, &RendererAttached::follow);
        follow(item->window());
    } else {
        follow(qobject_cast<QQuickWindow*>(object));
    }
}

void RendererAttached::follow(QQuickWindow* window)
{
    // A window's renderer is known from the moment it is made, before its scene graph starts.
    const bool graphics_api = window && drawn_with_graphics_api(*window);
    if (graphics_api == m_graphics_api)
        return;
    m_graphics_api = graphics_api;
    Q_EMIT graphics_api_changed();
}

RendererAttached* Renderer::qmlAttachedProperties(QObject* object)
{
    return new RendererAttached(object);
}

} // namespace lib
