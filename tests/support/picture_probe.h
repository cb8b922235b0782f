#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

namespace test
{

class QmlHarness;

/// Loads `qml` (its root an Item) into `harness` and gives what the item drew, on a transparent background: every
/// pixel with some alpha was drawn by the item. A null image when loading or rendering failed (`error` says why).
[[nodiscard]] QImage render_on_transparent(QmlHarness& harness, const QByteArray& qml, QString* error = nullptr);

/// The smallest rectangle holding every pixel whose alpha is at least `min_alpha`; empty when there is none.
[[nodiscard]] QRect drawn_bounds(const QImage& image, int min_alpha = 1);

} // namespace test
