#pragma once

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <limits>
#include <vector>

class QPen;

namespace lib
{

/// Strokes lines one after another onto an image of Format_ARGB32_Premultiplied, antialiased, each pixel as a
/// QPainter on that image draws it (composition SourceOver), with all of the work on the calling thread.
///
/// Qt's raster engine blends a large batch of a translucent colour's pixels on its own pool of threads and waits for
/// them: over thousands of long strokes the waking and the waiting cost more than the drawing. A translucent stroke
/// is drawn here as Source onto an empty scratch image, which the engine does on the calling thread, and blended
/// from there into the image with the engine's own SourceOver arithmetic, only where the line can reach.
class StrokePainter
{
public:
    /// Draws onto `image`, which outlives the painter, until the painter is destroyed.
    explicit StrokePainter(QImage& image);

    /// The transform the strokes are drawn with, on top of the image's device pixel ratio.
    void set_transform(const QTransform& transform);
    /// Strokes the line through `points` with a pen of any width, cap and join.
    void stroke(const QPolygonF& points, const QPen& pen);

private:
    bool start_scratch();
    void reach_segment(QPointF from, QPointF to, double reach);
    void reach_box(QPointF centre, double reach);
    void reach_row(int row, double from, double to);
    void blend_scratch();

    QImage& m_image;
    QImage m_scratch;
    QPainter m_painter;
    QPainter m_scratch_painter;
    QTransform m_transform;
    // For each row of the image, the columns the stroke on the scratch image can have reached.
    std::vector<int> m_from;
    std::vector<int> m_to;
    int m_first_row = std::numeric_limits<int>::max();
    int m_last_row = -1;
};

} // namespace lib
