#pragma once

#include <QImage>
#include <QQuickWindow>
#include <QRectF>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGRendererInterface>
#include <QSGTexture>

#include <algorithm>
#include <utility>

namespace lib
{

/// An item's whole picture as a node of its own: the picture's texture, held for as long as the node shows it, and
/// the image node that shows it at the item's corner, one pixel of the picture to each pixel of the window. Made from
/// a QImage, the software renderer's texture shares the image's pixels, where a painted item's pixmap is made, cleared
/// and copied once more before the image is painted onto it: on a large map, two canvases of fresh memory fewer for
/// each layer the first time it is shown.
class PictureNode : public QSGNode
{
public:
    PictureNode() = default;
    ~PictureNode() override
    {
        delete m_texture;
    }
    PictureNode(const PictureNode&) = delete;
    PictureNode& operator=(const PictureNode&) = delete;
    PictureNode(PictureNode&&) = delete;
    PictureNode& operator=(PictureNode&&) = delete;

    /// `old` (a node this made, or null) made to show `picture` in `window`; null, with `old` gone, when there is no
    /// picture to show.
    static QSGNode* show(QQuickWindow* window, QSGNode* old, const QImage& picture)
    {
        if (!window || picture.isNull()) {
            delete old;
            return nullptr;
        }
        const bool software = window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
        // The software renderer blends every row of the node within the box round all that changed, clear or not,
        // each time anything over it moves (the flying stars, on every tick): it is given only the rows from the
        // first to the last that hold something. Whole rows, which lie one after another in memory: a box narrower
        // than the picture made each blend slower.
        const auto [first, end] = software ? rows_holding_something(picture) : std::pair(0, picture.height());
        if (first >= end) {
            delete old;
            return nullptr;
        }
        auto* node = static_cast<PictureNode*>(old);
        if (!node) {
            node = new PictureNode;
            node->m_image = window->createImageNode();
            node->m_image->setOwnsTexture(false);
            // The picture lies one of its pixels on each of the window's. Asked to smooth it, the software renderer
            // sends every row of it through its general path, handed out to other threads, each time any part of
            // it is drawn again; unsmoothed, it copies the rows straight. Other renderers keep smoothing it.
            node->m_image->setFiltering(software ? QSGTexture::Nearest : QSGTexture::Linear);
            node->appendChildNode(node->m_image);
        }
        QSGTexture* texture = window->createTextureFromImage(picture);
        node->m_image->setTexture(texture);
        node->m_image->setSourceRect(QRectF(0, first, picture.width(), end - first));
        const double ratio = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1.0;
        node->m_image->setRect(QRectF(0, first / ratio, picture.width() / ratio, (end - first) / ratio));
        delete node->m_texture;
        node->m_texture = texture;
        return node;
    }

    /// The first row of `picture` that holds a pixel other than all zeros (which blended changes nothing) and the
    /// row past the last; equal when there is none. Pictures of other than 32-bit pixels are taken whole.
    static std::pair<int, int> rows_holding_something(const QImage& picture)
    {
        if (picture.depth() != 32)
            return {0, picture.height()};
        const auto holds_something = [&picture](int y) {
            const auto* row = reinterpret_cast<const quint32*>(picture.constScanLine(y));
            return std::any_of(row, row + picture.width(), [](quint32 pixel) {
                return pixel != 0;
            });
        };
        int first = 0;
        while (first < picture.height() && !holds_something(first))
            ++first;
        int end = picture.height();
        while (end > first && !holds_something(end - 1))
            --end;
        return {first, end};
    }

private:
    QSGTexture* m_texture = nullptr;
    QSGImageNode* m_image = nullptr;
};

} // namespace lib
