#include "lib/pictures/device_picture_images.h"

#include "lib/window/graphics_api.h"
#include "lib/window/window_log.h"

#include <QMutexLocker>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QThread>
#include <QUrl>
#include <QVariantMap>

#include <algorithm>
#include <memory>

namespace lib
{

namespace
{

constexpr int cell_width = 110;
constexpr int cell_height = 84;
// Past this many parts or pictures (pedestal colours come and go with the looks) the old ones are dropped.
constexpr qsizetype kept_parts = 1000;

const QString sheet_url = QStringLiteral("qrc:/qt/qml/Zorvik/pictures/DevicePictureSheet.qml");

// A hidden window is grabbed with one sample of each pixel, which leaves the edges of every Shape stepped unless the
// software renderer draws them (the sheet's cells draw parts, which go without the drawings' own smoothed layers):
// drawn with a graphics API, the sheet is drawn this many times larger each way and brought back to its size by
// averaging each square of pixels, which smooths its edges as the drawings' layers smooth theirs.
constexpr int graphics_api_sheet_scale = 3;

// The kinds DevicePictureDrawing has a drawing for, each once: a kind drawn as another kind is is left to the pairs
// below.
constexpr const char* drawn_kinds[] = {"internet",
    "router",
    "pc",
    "vm",
    "phone",
    "tablet",
    "printer",
    "aio",
    "switch",
    "laptop",
    "light",
    "nas",
    "nesthub",
    "echoshow",
    "scanner",
    "nest",
    "server",
    "aircon",
    "heater",
    "plug",
    "tv",
    "mediapc",
    "speaker",
    "radio",
    "camera",
    "repeater",
    "doorbell",
    "device"};

// A kind whose drawing is the drawing of another kind.
struct SameDrawing {
    const char* kind;
    const char* drawn_as;
};
constexpr SameDrawing same_drawings[] = {{"this-pc", "pc"}};

// The marks' flags (8 warning, 4 Wi-Fi, 2 linked, 1 trusted) that the marks of that kind show: the Internet shows
// only its warning, the router its warning and trust mark, every other kind all four.
int shown_flags(const char* marks_kind, int flags)
{
    if (qstrcmp(marks_kind, "internet") == 0)
        return flags & 8;
    if (qstrcmp(marks_kind, "router") == 0)
        return flags & 9;
    return flags;
}

QString marks_id(const char* marks_kind, int flags)
{
    return QStringLiteral("marks/%1/%2%3%4%5")
        .arg(QLatin1String(marks_kind))
        .arg((flags >> 3) & 1)
        .arg((flags >> 2) & 1)
        .arg((flags >> 1) & 1)
        .arg(flags & 1);
}

QVariantMap
cell(const QString& id, const char* part, const QString& kind, bool online, int flags, const QStringList& same_as = {})
{
    return {{QStringLiteral("id"), id},
        {QStringLiteral("same_as"), same_as},
        {QStringLiteral("part"), QString::fromLatin1(part)},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("online"), online},
        {QStringLiteral("warning"), (flags & 8) != 0},
        {QStringLiteral("wifi"), (flags & 4) != 0},
        {QStringLiteral("linked"), (flags & 2) != 0},
        {QStringLiteral("trusted"), (flags & 1) != 0}};
}

// What the window draws, each pixel with its alpha. A graphics API draws a hidden window into a texture of its own,
// which keeps what is left clear. The software renderer draws into an opaque picture, so there the window is drawn
// over black and over white: over black each pixel is its own colour already multiplied by its alpha, and how much
// lighter it is over white is how much of the background shows through.
QImage grab_with_alpha(QQuickWindow& window, bool graphics_api)
{
    if (graphics_api) {
        window.setColor(Qt::transparent);
        return window.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    window.setColor(Qt::black);
    const QImage over_black = window.grabWindow().convertToFormat(QImage::Format_RGB32);
    window.setColor(Qt::white);
    const QImage over_white = window.grabWindow().convertToFormat(QImage::Format_RGB32);
    if (over_black.isNull() || over_black.size() != over_white.size())
        return {};
    QImage drawn(over_black.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* black_line = reinterpret_cast<const QRgb*>(over_black.constScanLine(y));
        const auto* white_line = reinterpret_cast<const QRgb*>(over_white.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(drawn.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb b = black_line[x];
            const QRgb w = white_line[x];
            const int see_through = std::max({qRed(w) - qRed(b), qGreen(w) - qGreen(b), qBlue(w) - qBlue(b), 0});
            const int alpha = 255 - see_through;
            line[x] = qRgba(std::min(qRed(b), alpha), std::min(qGreen(b), alpha), std::min(qBlue(b), alpha), alpha);
        }
    }
    return drawn;
}

QImage transparent_part(QSize size = QSize(cell_width, cell_height))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

DevicePictureImages::DevicePictureImages(QQmlEngine* engine)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_engine(engine)
{
}

QVariantList DevicePictureImages::sheet_cells()
{
    // Parts that look alike are drawn once: the cell's "same_as" names the ids that show its part as well.
    QVariantList cells;
    cells.append(cell(QStringLiteral("pedestal/1/"), "pedestal", QString(), true, 0));
    cells.append(cell(QStringLiteral("pedestal/0/"), "pedestal", QString(), false, 0));
    for (const char* kind : drawn_kinds) {
        QStringList same_as;
        for (const SameDrawing& same : same_drawings) {
            if (qstrcmp(same.drawn_as, kind) == 0)
                same_as.append(QStringLiteral("kind/") + QLatin1String(same.kind));
        }
        cells.append(
            cell(QStringLiteral("kind/") + QLatin1String(kind), "kind", QLatin1String(kind), true, 0, same_as));
    }
    for (const char* marks_kind : {"internet", "router", "other"}) {
        const QString kind = qstrcmp(marks_kind, "other") == 0 ? QString() : QString::fromLatin1(marks_kind);
        for (int flags = 0; flags < 16; ++flags) {
            if (shown_flags(marks_kind, flags) != flags)
                continue;
            QStringList same_as;
            for (int other = 0; other < 16; ++other) {
                if (other != flags && shown_flags(marks_kind, other) == flags)
                    same_as.append(marks_id(marks_kind, other));
            }
            cells.append(cell(marks_id(marks_kind, flags), "marks", kind, true, flags, same_as));
        }
    }
    return cells;
}

QImage DevicePictureImages::part(const QString& id)
{
    QImage found;
    {
        QMutexLocker locker(&m_lock);
        found = m_parts.value(id);
    }
    // The sheet is drawn the first time, and again for pedestal colours it was not drawn with; never off the UI
    // thread, and never again once it could not be drawn.
    if (found.isNull() && !m_draw_failed && m_engine && QThread::currentThread() == m_engine->thread()) {
        const bool pedestal = id.startsWith(QLatin1String("pedestal/"));
        const QString colours = pedestal ? id.section(QLatin1Char('/'), 2) : QString();
        if (!m_drawn || (pedestal && colours != m_drawn_colours && colours != m_failed_colours)) {
            m_draw_failed = !draw_sheet();
            QMutexLocker locker(&m_lock);
            found = m_parts.value(id);
            if (found.isNull() && pedestal)
                m_failed_colours = colours;
        }
    }
    return found;
}

QImage DevicePictureImages::requestImage(const QString& id, QSize* size, const QSize& requested_size)
{
    (void)requested_size;
    const QStringList fields = id.split(QLatin1Char('/'));
    const bool picture = fields.size() == 6 && fields[0] == QLatin1String("picture");
    QImage found;
    if (picture) {
        QMutexLocker locker(&m_lock);
        found = m_pictures.value(id);
    } else {
        found = part(id);
    }
    if (found.isNull() && picture) {
        // The drawing's order: the pedestal, the kind's drawing, the marks.
        found = transparent_part(m_part_size);
        QPainter painter(&found);
        for (const QString& layer : {QStringLiteral("pedestal/%1/%2").arg(fields[1], fields[2]),
                 QStringLiteral("kind/") + fields[3],
                 QStringLiteral("marks/%1/%2").arg(fields[4], fields[5])}) {
            const QImage drawn = part(layer);
            if (!drawn.isNull())
                painter.drawImage(0, 0, drawn);
        }
        painter.end();
        QMutexLocker locker(&m_lock);
        if (m_pictures.size() > kept_parts)
            m_pictures.clear();
        m_pictures.insert(id, found);
    }
    // A kind without a drawing, or a part that could not be drawn, shows nothing.
    if (found.isNull())
        found = transparent_part();
    if (size)
        *size = found.size();
    return found;
}

bool DevicePictureImages::draw_sheet()
{
    const QVariantList cells = sheet_cells();
    QQmlComponent component(m_engine, QUrl(sheet_url));
    std::unique_ptr<QObject> object(component.createWithInitialProperties({{QStringLiteral("cells"), cells}}));
    auto* sheet = qobject_cast<QQuickItem*>(object.get());
    if (!sheet) {
        qCWarning(window_log) << "the device picture sheet could not be made:" << component.errorString().trimmed();
        return false;
    }
    QQuickWindow window;
    const bool graphics_api = drawn_with_graphics_api(window);
    const int scale = graphics_api ? graphics_api_sheet_scale : 1;
    window.resize(static_cast<int>(sheet->width()) * scale, static_cast<int>(sheet->height()) * scale);
    sheet->setTransformOrigin(QQuickItem::TopLeft);
    sheet->setScale(scale);
    sheet->setParentItem(window.contentItem());
    const QString colours = sheet->property("pedestal_colours").toString();
    const int columns = sheet->property("columns").toInt();
    QImage drawn = grab_with_alpha(window, graphics_api);
    object.reset();
    if (drawn.isNull() || columns <= 0 || drawn.width() < columns * cell_width * scale) {
        qCWarning(window_log) << "the device picture sheet could not be drawn";
        return false;
    }
    if (scale > 1)
        drawn = drawn.scaled(drawn.size() / scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A screen of more than one pixel per unit draws each cell larger: the parts keep all its pixels, and the
    // pictures that show them are sized in units.
    const double ratio = static_cast<double>(drawn.width()) / (columns * cell_width);
    QMutexLocker locker(&m_lock);
    if (m_parts.size() > kept_parts)
        m_parts.clear();
    m_part_size = QSize(qRound(cell_width * ratio), qRound(cell_height * ratio));
    for (qsizetype k = 0; k < cells.size(); ++k) {
        const QVariantMap fields = cells[k].toMap();
        QString id = fields.value(QStringLiteral("id")).toString();
        if (id.startsWith(QLatin1String("pedestal/")))
            id += colours;
        const int column = static_cast<int>(k % columns);
        const int row = static_cast<int>(k / columns);
        const QImage part = drawn.copy(
            QRectF(column * cell_width * ratio, row * cell_height * ratio, m_part_size.width(), m_part_size.height())
                .toRect());
        m_parts.insert(id, part);
        for (const QString& same : fields.value(QStringLiteral("same_as")).toStringList())
            m_parts.insert(same, part);
    }
    m_drawn = true;
    m_drawn_colours = colours;
    return true;
}

} // namespace lib
