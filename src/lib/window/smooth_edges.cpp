#include "lib/window/smooth_edges.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSurfaceFormat>

namespace lib
{

bool drawn_with_graphics_api(const QQuickWindow& window)
{
    const QSGRendererInterface* renderer = window.rendererInterface();
    return renderer && QSGRendererInterface::isApiRhiBased(renderer->graphicsApi());
}

void ask_for_smooth_edges(QQuickWindow* window)
{
    if (!window || !drawn_with_graphics_api(*window))
        return;
    // The format counts only until the window is first shown, when its surface is made.
    QSurfaceFormat format = window->requestedFormat();
    if (format.samples() >= smooth_edge_samples)
        return;
    format.setSamples(smooth_edge_samples);
    window->setFormat(format);
}

} // namespace lib
