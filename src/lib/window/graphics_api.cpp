#include "lib/window/graphics_api.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace lib
{

bool drawn_with_graphics_api(const QQuickWindow& window)
{
    const QSGRendererInterface* renderer = window.rendererInterface();
    return renderer && QSGRendererInterface::isApiRhiBased(renderer->graphicsApi());
}

} // namespace lib
