#include "core/looks/tray_picture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace core
{

namespace
{

struct Colour {
    std::uint8_t r, g, b;
};

class Canvas
{
public:
    explicit Canvas(TrayPicture& pixels)
        : m_pixels(pixels)
    {
    }

    // Paints a shape over the pixels it covers, with 4 x 4 samples per pixel for smooth edges; `clip` limits the
    // pixels touched.
    void fill(const std::function<bool(double, double)>& inside, Colour colour, int clip_from = 0)
    {
        for (int y = clip_from; y < tray_picture_size; ++y) {
            for (int x = clip_from; x < tray_picture_size; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0))
                            ++hits;
                if (hits > 0)
                    blend(x, y, colour, hits / 16.0);
            }
        }
    }

private:
    void blend(int x, int y, Colour colour, double coverage)
    {
        std::uint8_t* p = &m_pixels[static_cast<std::size_t>((y * tray_picture_size + x) * 4)];
        const double under_alpha = p[3] / 255.0;
        const double out_alpha = coverage + under_alpha * (1.0 - coverage);
        const auto mix = [&](std::uint8_t top, std::uint8_t under) {
            const double value = (top * coverage + under * under_alpha * (1.0 - coverage)) / out_alpha;
            return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        };
        p[0] = mix(colour.r, p[0]);
        p[1] = mix(colour.g, p[1]);
        p[2] = mix(colour.b, p[2]);
        p[3] = static_cast<std::uint8_t>(std::clamp(std::lround(out_alpha * 255.0), 0L, 255L));
    }

    TrayPicture& m_pixels;
};

auto circle(double cx, double cy, double r)
{
    return [=](double x, double y) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

auto rounded_rect(double left, double top, double right, double bottom, double radius)
{
    return [=](double x, double y) {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        const double dx = std::max({left + radius - x, 0.0, x - (right - radius)});
        const double dy = std::max({top + radius - y, 0.0, y - (bottom - radius)});
        return dx * dx + dy * dy <= radius * radius;
    };
}

auto rect(double left, double top, double right, double bottom)
{
    return [=](double x, double y) {
        return x >= left && x < right && y >= top && y < bottom;
    };
}

TrayPicture draw_normal()
{
    TrayPicture pixels{};
    Canvas canvas(pixels);
    canvas.fill(rounded_rect(1, 1, 31, 31, 7), {46, 164, 79});
    // Antenna with its red light.
    canvas.fill(rect(15.25, 3.5, 16.75, 6.5), {150, 156, 162});
    canvas.fill(circle(16, 3.5, 1.8), {232, 52, 52});
    // Head, eyes and a straight mouth.
    canvas.fill(circle(16, 11.5, 6.2), {196, 201, 207});
    canvas.fill(circle(13.4, 10.6, 1.5), {40, 120, 232});
    canvas.fill(circle(18.6, 10.6, 1.5), {40, 120, 232});
    canvas.fill(rect(13, 14.2, 19, 15.2), {70, 74, 80});
    // Body with its chest display and three lights.
    canvas.fill(rounded_rect(8.5, 18.5, 23.5, 29.5, 3), {186, 191, 198});
    canvas.fill(rect(10.5, 20.5, 21.5, 25), {30, 36, 42});
    const Colour lettering{92, 226, 112};
    for (const auto& [x, y] : {std::pair{12, 21},
             {13, 21},
             {14, 21},
             {13, 22},
             {12, 23},
             {13, 23},
             {14, 23},
             std::pair{16, 21},
             {16, 22},
             {16, 23},
             {17, 22},
             {18, 21},
             {18, 22},
             {18, 23}})
        canvas.fill(rect(x, y + 0.2, x + 1, y + 1.2), lettering);
    canvas.fill(circle(12.5, 27, 1.1), {232, 64, 64});
    canvas.fill(circle(16, 27, 1.1), {246, 196, 48});
    canvas.fill(circle(19.5, 27, 1.1), {64, 140, 240});
    return pixels;
}

} // namespace

TrayPicture tray_picture_pixels(bool alert)
{
    static const TrayPicture normal = draw_normal();
    TrayPicture pixels = normal;
    if (alert) {
        Canvas canvas(pixels);
        canvas.fill(circle(24.5, 24.5, 6.6), {255, 255, 255}, 17);
        canvas.fill(circle(24.5, 24.5, 5.3), {255, 176, 32}, 17);
    }
    return pixels;
}

} // namespace core
