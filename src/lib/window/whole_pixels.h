#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace lib
{

/// Keeps items on whole pixels wherever their parents are drawn: before each frame of a window it moves each item it
/// keeps there off its parent's origin by as much as takes that origin to the nearest whole pixel of what it is
/// drawn into (the window, or the nearest ancestor drawn as a layer, whose texture is then drawn as it is). A
/// scrolled view leaves its contents at any fraction of a pixel, and a picture drawn into a texture of its own and
/// shown smoothed at half a pixel mixes each of its edges with the pixel beside it. A kept item's own x and y are its
/// work. One for the engine rather than one beside each item, as a page may hold thousands of pictures.
class WholePixels : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WholePixels(QObject* parent = nullptr);
    ~WholePixels() override;
    WholePixels(const WholePixels&) = delete;
    WholePixels& operator=(const WholePixels&) = delete;
    WholePixels(WholePixels&&) = delete;
    WholePixels& operator=(WholePixels&&) = delete;

    /// Keeps `item` on whole pixels from now on, and moves it there now.
    Q_INVOKABLE void keep(QQuickItem* item);
    /// Stops keeping `item`, which goes back to its parent's origin.
    Q_INVOKABLE void release(QQuickItem* item);

    [[nodiscard]] int kept() const
    {
        return static_cast<int>(m_kept.size());
    }

    /// Moves `item` onto whole pixels now.
    static void snap(QQuickItem* item);

private:
    void follow(QQuickWindow* window);
    void snap_in(QQuickWindow* window);

    QHash<QQuickItem*, QPointer<QQuickItem>> m_kept;
    QSet<QQuickWindow*> m_windows;
};

} // namespace lib
