#pragma once

#include <QByteArray>
#include <QImage>

namespace lib
{

/// Reads the plain kind of PNG file the build draws the program's pictures as: 8-bit RGBA, not interlaced, every row
/// unfiltered. Gives the same image Qt's PNG reader gives (Format_ARGB32), without that reader: a reader first asks
/// every image-format plugin whether it reads PNG, which loads all their descriptions before the first frame. Any
/// other file, or a damaged one, gives a null image.
[[nodiscard]] QImage read_plain_png(const QByteArray& bytes);

} // namespace lib
