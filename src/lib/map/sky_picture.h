#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <utility>
#include <vector>

namespace lib
{

/// The map's background with the flying stars drawn straight onto it, as one picture kept from tick to tick: where
/// stars stood it is given the background back before they are drawn where they stand now, so a tick touches only
/// the stars' own pixels. Where the background is opaque, so is the picture.
class SkyPicture
{
public:
    /// Takes the background (null for none, transparent; one of another size counts as none) of a picture of
    /// `size`. Where the background or the size changed since the last call, the whole picture is the background
    /// again: gives whether it is.
    bool set_background(const QSize& size, const QImage& background);

    /// Gives the background back over `places`, in the picture's pixels; they may overlap and reach past its edges.
    void clear(const std::vector<QRect>& places);
    /// The same, within `places`, only for the pixels that `over` (a 32-bit picture from the same corner, of any
    /// size) has drawn: what is drawn there is kept out from under it. Which parts of `over` hold anything is worked
    /// out once for each picture (by its cache key, on each thread), so a tick looks at the pixels of only those
    /// parts; a sky made anew for a picture given before does not work it out again.
    void clear_under(const std::vector<QRect>& places, const QImage& over);

    /// The picture, drawn on by the caller.
    [[nodiscard]] QImage& picture();
    /// The first row and the row past the last of the rows whose every pixel the background covers opaquely; the
    /// picture is opaque there whatever is drawn on it. Equal when there are none.
    [[nodiscard]] std::pair<int, int> opaque_rows() const;

private:
    void find_opaque_rows();

    qint64 m_background_key = 0;
    QImage m_background;
    QImage m_picture;
    int m_opaque_first = 0;
    int m_opaque_end = 0;
};

} // namespace lib
