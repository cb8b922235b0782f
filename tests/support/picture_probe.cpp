#include "support/picture_probe.h"

#include "support/qml_harness.h"

#include <QQuickWindow>

#include <algorithm>

namespace test
{

QImage render_on_transparent(QmlHarness& harness, const QByteArray& qml, QString* error)
{
    if (!harness.load_text(qml, {}, error))
        return {};
    QQuickWindow* window = harness.window();
    if (!window) {
        if (error)
            *error = QStringLiteral("the root is not an item");
        return {};
    }
    // The software renderer draws into an opaque window, so the picture is taken over white and over black: where
    // the two differ, the background showed through, and by how much gives each pixel's alpha.
    window->setColor(Qt::white);
    const QImage over_white = harness.grab().convertToFormat(QImage::Format_RGB32);
    window->setColor(Qt::black);
    const QImage over_black = harness.grab().convertToFormat(QImage::Format_RGB32);
    if (over_white.isNull() || over_black.isNull() || over_white.size() != over_black.size()) {
        if (error)
            *error = QStringLiteral("the window could not be rendered");
        return {};
    }
    QImage picture(over_white.size(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* white_line = reinterpret_cast<const QRgb*>(over_white.constScanLine(y));
        const auto* black_line = reinterpret_cast<const QRgb*>(over_black.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb w = white_line[x];
            const QRgb b = black_line[x];
            const int see_through = std::max({qRed(w) - qRed(b), qGreen(w) - qGreen(b), qBlue(w) - qBlue(b), 0});
            const int alpha = 255 - see_through;
            const auto unmix = [alpha](int over_black_channel) {
                return alpha == 0 ? 0 : std::min(255, (over_black_channel * 255 + alpha / 2) / alpha);
            };
            line[x] = qRgba(unmix(qRed(b)), unmix(qGreen(b)), unmix(qBlue(b)), alpha);
        }
    }
    return picture;
}

QRect drawn_bounds(const QImage& image, int min_alpha)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) >= min_alpha)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace test
