#include "lib/map/sky_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lib
{

namespace
{

const std::uint32_t* pixels_of_row(const QImage& image, int y)
{
    return reinterpret_cast<const std::uint32_t*>(image.constBits() + static_cast<qsizetype>(y) * image.bytesPerLine());
}

// Which tiles of `tile` pixels each way of a picture over the sky hold a pixel, row by row: worked out for the last
// picture given on this thread, which the next sky made for the same texts reuses.
struct TilesOver {
    static constexpr int tile = 8;
    qint64 key = 0;
    int columns = 0;
    std::vector<std::uint8_t> tiles;

    void find(const QImage& over)
    {
        key = over.cacheKey();
        columns = (over.width() + tile - 1) / tile;
        const int rows = (over.height() + tile - 1) / tile;
        tiles.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(std::max(rows, 0)), 0);
        for (int y = 0; y < over.height(); ++y) {
            const std::uint32_t* cover = pixels_of_row(over, y);
            std::uint8_t* tiles_row =
                tiles.data() + static_cast<std::size_t>(y / tile) * static_cast<std::size_t>(columns);
            for (int column = 0; column < columns; ++column) {
                const int end = std::min(over.width(), column * tile + tile);
                std::uint32_t any = 0;
                for (int x = column * tile; x < end; ++x)
                    any |= cover[x];
                tiles_row[column] |= any != 0 ? 1 : 0;
            }
        }
    }
};

TilesOver& tiles_over(const QImage& over)
{
    thread_local TilesOver kept;
    if (over.cacheKey() != kept.key || kept.tiles.empty())
        kept.find(over);
    return kept;
}

} // namespace

bool SkyPicture::set_background(const QSize& size, const QImage& background)
{
    const qint64 key = background.size() == size ? background.cacheKey() : 0;
    if (!m_picture.isNull() && m_picture.size() == size && key == m_background_key)
        return false;
    m_background_key = key;
    if (key == 0)
        m_background = QImage();
    else if (background.format() == QImage::Format_ARGB32_Premultiplied)
        m_background = background;
    else
        m_background = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    find_opaque_rows();
    if (m_background.isNull()) {
        m_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(Qt::transparent);
    } else {
        // A copy of its own, drawn on from tick to tick while the background stays as it is.
        m_picture = m_background.copy();
        m_picture.setDevicePixelRatio(1);
    }
    return true;
}

void SkyPicture::clear(const std::vector<QRect>& places)
{
    const QRect whole = m_picture.rect();
    const qsizetype line = m_picture.bytesPerLine();
    uchar* out = m_picture.bits();
    const uchar* in = m_background.isNull() ? nullptr : m_background.constBits();
    for (const QRect& place : places) {
        const QRect inside = place.intersected(whole);
        if (inside.isEmpty())
            continue;
        const auto bytes = static_cast<std::size_t>(inside.width()) * 4;
        const qsizetype first = static_cast<qsizetype>(inside.top()) * line + static_cast<qsizetype>(inside.left()) * 4;
        for (int y = 0; y < inside.height(); ++y) {
            const qsizetype at = first + y * line;
            // Each row of a place lies on lines of memory of its own, far from the last: they are asked for a few
            // rows ahead, as the processor cannot guess them.
            if (in)
                __builtin_prefetch(in + at + 4 * line);
            __builtin_prefetch(out + at + 4 * line, 1);
            if (in)
                std::memcpy(out + at, in + at, bytes);
            else
                std::memset(out + at, 0, bytes);
        }
    }
}

void SkyPicture::clear_under(const std::vector<QRect>& places, const QImage& over)
{
    if (over.depth() != 32)
        return;
    const TilesOver& found = tiles_over(over);
    constexpr int tile = TilesOver::tile;
    const QRect whole = m_picture.rect().intersected(over.rect());
    const bool has_background = !m_background.isNull();
    for (const QRect& place : places) {
        const QRect inside = place.intersected(whole);
        if (inside.isEmpty())
            continue;
        const int first_column = inside.left() / tile;
        const int last_column = inside.right() / tile;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const std::size_t tiles_row = static_cast<std::size_t>(y / tile) * static_cast<std::size_t>(found.columns);
            const std::uint32_t* cover = nullptr;
            std::uint32_t* out = nullptr;
            const std::uint32_t* in = nullptr;
            for (int column = first_column; column <= last_column; ++column) {
                if (found.tiles[tiles_row + static_cast<std::size_t>(column)] == 0)
                    continue;
                if (!cover) {
                    cover = pixels_of_row(over, y);
                    out = reinterpret_cast<std::uint32_t*>(m_picture.scanLine(y));
                    in = has_background ? pixels_of_row(m_background, y) : nullptr;
                }
                const int left = std::max(inside.left(), column * tile);
                const int right = std::min(inside.right(), column * tile + tile - 1);
                for (int x = left; x <= right; ++x) {
                    const std::uint32_t back = in ? in[x] : 0;
                    out[x] = cover[x] != 0 ? back : out[x];
                }
            }
        }
    }
}

QImage& SkyPicture::picture()
{
    return m_picture;
}

std::pair<int, int> SkyPicture::opaque_rows() const
{
    return {m_opaque_first, m_opaque_end};
}

void SkyPicture::find_opaque_rows()
{
    m_opaque_first = 0;
    m_opaque_end = 0;
    const QImage& background = m_background;
    if (background.isNull())
        return;
    const auto opaque = [&background](int y) {
        const std::uint32_t* row = pixels_of_row(background, y);
        return std::all_of(row, row + background.width(), [](std::uint32_t pixel) {
            return pixel >= 0xff000000U;
        });
    };
    int y = 0;
    while (y < background.height() && !opaque(y))
        ++y;
    m_opaque_first = y;
    while (y < background.height() && opaque(y))
        ++y;
    m_opaque_end = y;
}

} // namespace lib
