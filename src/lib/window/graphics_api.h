#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace lib
{

/// Whether Qt Quick draws `window` with a graphics API (OpenGL, say) rather than with the software renderer; known as
/// soon as the window is made.
[[nodiscard]] bool drawn_with_graphics_api(const QQuickWindow& window);

/// `Renderer.graphics_api` of an item: whether a graphics API draws the window it stands in, as
/// `drawn_with_graphics_api` tells it (false until the item is in a window). It follows the item into another window.
class RendererAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool graphics_api READ graphics_api NOTIFY graphics_api_changed)

public:
    explicit RendererAttached(QObject* object);

    [[nodiscard]] bool graphics_api() const
    {
        return m_graphics_api;
    }

Q_SIGNALS:
    void graphics_api_changed();

private:
    void follow(QQuickWindow* window);

    bool m_graphics_api = false;
};

/// What draws a window, for QML, as an attached property of any item or window: the one place QML asks it.
class Renderer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Renderer is an attached property.")
    // Named whole, so the tools that read the types find it.
    QML_ATTACHED(lib::RendererAttached)

public:
    [[nodiscard]] static RendererAttached* qmlAttachedProperties(QObject* object);
};

} // namespace lib
