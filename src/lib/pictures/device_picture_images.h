#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QVariantList>

class QQmlEngine;

namespace lib
{

/// Serves the device pictures as images for DevicePictureImage:
/// "picture/<online>/<colours>/<kind>/<internet|router|other>/<warning><wifi><linked><trusted>" (flags 0 or 1) is
/// the parts "pedestal/<online>/<colours>", "kind/<kind>" and "marks/<internet|router|other>/<flags>" laid over one
/// another in that order. Every part is drawn by the picture drawing itself, all of them at once on one sheet
/// (DevicePictureSheet) the first time one is asked for and again when the pedestal colours change; each picture is
/// laid together once and then handed out to every node that shows it. With a graphics API the sheet is drawn larger
/// and averaged down to its size, so that its edges are as smooth as a drawing's own.
class DevicePictureImages final : public QQuickImageProvider
{
public:
    /// Draws with `engine`'s types and looks; the engine owns the provider and so outlives it.
    explicit DevicePictureImages(QQmlEngine* engine);

    QImage requestImage(const QString& id, QSize* size, const QSize& requested_size) override;

    /// The sheet's cells in order, each a map of the sheet's cell fields, its image's id (without the pedestal
    /// colours, which the sheet itself names) and "same_as", the ids of the parts that look just like it.
    [[nodiscard]] static QVariantList sheet_cells();

private:
    /// The part of that id, drawing the sheet when it is due; null when there is none.
    QImage part(const QString& id);
    /// Draws the sheet with the looks now in force and keeps its parts; false when it could not be drawn.
    bool draw_sheet();

    QQmlEngine* m_engine;
    // Asked for from the UI thread; a loader thread may ask too and then gets only what is drawn already.
    QMutex m_lock;
    QHash<QString, QImage> m_parts;
    QHash<QString, QImage> m_pictures;
    // The size of every part in pixels, as the sheet was drawn.
    QSize m_part_size{110, 84};
    // UI thread only.
    bool m_drawn = false;
    bool m_draw_failed = false;
    QString m_drawn_colours;
    // Pedestal colours asked for that a new sheet still did not give: not drawn again for them.
    QString m_failed_colours;
};

} // namespace lib
