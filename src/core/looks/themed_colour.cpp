#include "core/looks/themed_colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace core
{

namespace
{

float finite_or(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

float unit(float value)
{
    return std::clamp(finite_or(value, 0.0F), 0.0F, 1.0F);
}

std::uint8_t channel(float fraction)
{
    const float scaled = std::clamp(fraction * 255.0F, 0.0F, 255.0F);
    return static_cast<std::uint8_t>(scaled);
}

constexpr Rgba hex(std::uint32_t rgb)
{
    return Rgba{static_cast<std::uint8_t>(rgb >> 16),
        static_cast<std::uint8_t>(rgb >> 8),
        static_cast<std::uint8_t>(rgb),
        0xFF};
}

// Entry 0 of the top, bottom and unselected border palettes follows the theme; every other entry is fixed.
constexpr std::array<Rgba, 9> top_palette{hex(0),
    hex(0x4AA3FF),
    hex(0xF5B73C),
    hex(0xB48CF0),
    hex(0xDCF1E2),
    hex(0xE2EEFB),
    hex(0xFCF0D8),
    hex(0xECE4FB),
    hex(0xF3F4F6)};
constexpr std::array<Rgba, 9> bottom_palette{hex(0),
    hex(0x1F5FB5),
    hex(0xA8680A),
    hex(0x6238B8),
    hex(0xB9DFC5),
    hex(0xBCD5F0),
    hex(0xF0D6A0),
    hex(0xD3C8F0),
    hex(0xC9CED6)};
constexpr std::array<Rgba, 9> text_palette{hex(0xFFFFFF),
    hex(0xFFFFFF),
    hex(0xFFFFFF),
    hex(0xFFFFFF),
    hex(0x0B5C22),
    hex(0x1F3D6B),
    hex(0x7A4B00),
    hex(0x3D2F6B),
    hex(0x3B4350)};
constexpr std::array<Rgba, 9> border_palette{hex(0),
    hex(0x8CC4FF),
    hex(0xFFD98A),
    hex(0xD2B8FF),
    hex(0x8FC7A3),
    hex(0x93B6DE),
    hex(0xE3C07C),
    hex(0xB8A8E6),
    hex(0xA9B0BA)};
constexpr std::array<Rgba, 9> border_selected_palette{hex(0xCFFFDB),
    hex(0xDCECFF),
    hex(0xFFF0CF),
    hex(0xF0E6FF),
    hex(0x2F8A4B),
    hex(0x2F63A8),
    hex(0xB27A14),
    hex(0x6B4CC0),
    hex(0x5B6573)};

} // namespace

Rgba hsv_to_rgba(float hue, float saturation, float value, float alpha)
{
    float h = std::fmod(finite_or(hue, 0.0F), 360.0F);
    if (h < 0.0F)
        h += 360.0F;
    const float s = unit(saturation);
    const float v = unit(value);
    const float chroma = v * s;
    const float sector = h / 60.0F;
    const float x = chroma * (1.0F - std::fabs(std::fmod(sector, 2.0F) - 1.0F));
    const float m = v - chroma;
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    if (sector < 1.0F) {
        r = chroma, g = x;
    } else if (sector < 2.0F) {
        r = x, g = chroma;
    } else if (sector < 3.0F) {
        g = chroma, b = x;
    } else if (sector < 4.0F) {
        g = x, b = chroma;
    } else if (sector < 5.0F) {
        r = x, b = chroma;
    } else {
        r = chroma, b = x;
    }
    return Rgba{channel(r + m), channel(g + m), channel(b + m), channel(unit(alpha))};
}

float shifted_hue(float hue, float hue_shift)
{
    float h = finite_or(hue, 0.0F);
    const float shift = finite_or(hue_shift, 0.0F);
    if (std::fabs(shift) >= 0.000001F)
        h = (h - 140.0F) * 0.3F + (shift + 140.0F);
    h = std::fmod(h + 360.0F, 360.0F);
    if (h < 0.0F)
        h += 360.0F;
    return h;
}

Rgba themed_background_colour(const LookValues& looks, float hue, float saturation, float value, float alpha)
{
    float s = 0.0F;
    float v = 0.0F;
    if (value > 0.8F && saturation < 0.35F) {
        if (looks.dark)
            v = (1.0F - value) * 0.55F + 0.13F;
        else if (looks.dim_light_backgrounds)
            v = value * 0.84F;
        else
            v = value;
        s = unit(saturation * looks.saturation_factor * looks.light_saturation_factor);
    } else {
        s = unit(saturation * looks.saturation_factor);
        v = std::min(value * looks.value_factor, 1.0F);
    }
    return hsv_to_rgba(shifted_hue(hue, looks.hue_shift), s, unit(v), unit(alpha));
}

Rgba themed_text_colour(const LookValues& looks, float hue, float saturation, float value, float alpha)
{
    float s = 0.0F;
    float v = 0.0F;
    if (looks.dark && value < 0.62F) {
        s = unit(saturation * looks.saturation_factor * 0.5F);
        v = 1.0F - 0.55F * value;
    } else {
        s = unit(saturation * looks.saturation_factor);
        v = std::min(value * looks.value_factor, 1.0F);
    }
    return hsv_to_rgba(shifted_hue(hue, looks.hue_shift), s, unit(v), unit(alpha));
}

Rgba themed_plain_colour(const LookValues& looks, float hue, float saturation, float value)
{
    return hsv_to_rgba(shifted_hue(hue, looks.accent_hue_shift),
        unit(saturation * looks.accent_saturation_factor),
        unit(value * looks.accent_value_factor),
        1.0F);
}

std::optional<int> palette_index(int style, int group)
{
    long index = 0;
    if (style == 1)
        index = group;
    else if (style == 2)
        index = static_cast<long>(group) + 4;
    else if (style == 3)
        index = 8;
    if (index < 0 || index > 8)
        return std::nullopt;
    return static_cast<int>(index);
}

Rgba button_palette_colour(const LookValues& looks, ButtonPalette palette, int style, int group)
{
    const std::optional<int> index = palette_index(style, group);
    if (!index)
        return Rgba{};
    const auto i = static_cast<std::size_t>(*index);
    switch (palette) {
    case ButtonPalette::Top:
        return i == 0 ? themed_background_colour(looks, 136.1F, 0.773F, 0.812F, 1.0F) : top_palette[i];
    case ButtonPalette::Bottom:
        return i == 0 ? themed_background_colour(looks, 138.2F, 0.888F, 0.525F, 1.0F) : bottom_palette[i];
    case ButtonPalette::Text:
        return text_palette[i];
    case ButtonPalette::Border:
        return i == 0 ? themed_background_colour(looks, 136.7F, 0.594F, 0.878F, 1.0F) : border_palette[i];
    case ButtonPalette::BorderSelected:
        return border_selected_palette[i];
    }
    return Rgba{};
}

namespace
{

struct OkLab {
    float l = 0.0F;
    float a = 0.0F;
    float b = 0.0F;
};

float to_linear(std::uint8_t c)
{
    const float x = static_cast<float>(c) / 255.0F;
    return x <= 0.04045F ? x / 12.92F : std::pow((x + 0.055F) / 1.055F, 2.4F);
}

std::uint8_t from_linear(float x)
{
    const float c = x <= 0.0031308F ? x * 12.92F : 1.055F * std::pow(std::max(x, 0.0F), 1.0F / 2.4F) - 0.055F;
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0F, 1.0F) * 255.0F));
}

// Björn Ottosson's OkLab matrices.
OkLab oklab_of(Rgba c)
{
    const float r = to_linear(c.r);
    const float g = to_linear(c.g);
    const float b = to_linear(c.b);
    const float l = std::cbrt(0.4122214708F * r + 0.5363325363F * g + 0.0514459929F * b);
    const float m = std::cbrt(0.2119034982F * r + 0.6806995451F * g + 0.1073969566F * b);
    const float s = std::cbrt(0.0883024619F * r + 0.2817188376F * g + 0.6299787005F * b);
    return OkLab{0.2104542553F * l + 0.7936177850F * m - 0.0040720468F * s,
        1.9779984951F * l - 2.4285922050F * m + 0.4505937099F * s,
        0.0259040371F * l + 0.7827717662F * m - 0.8086757660F * s};
}

Rgba rgba_of(OkLab lab)
{
    const float l = std::pow(lab.l + 0.3963377774F * lab.a + 0.2158037573F * lab.b, 3.0F);
    const float m = std::pow(lab.l - 0.1055613458F * lab.a - 0.0638541728F * lab.b, 3.0F);
    const float s = std::pow(lab.l - 0.0894841775F * lab.a - 1.2914855480F * lab.b, 3.0F);
    return Rgba{from_linear(4.0767416621F * l - 3.3077115913F * m + 0.2309699292F * s),
        from_linear(-1.2684380046F * l + 2.6097574011F * m - 0.3413193965F * s),
        from_linear(-0.0041960863F * l - 0.7034186147F * m + 1.7076147010F * s),
        0xFF};
}

} // namespace

Rgba window_accent_colour(std::optional<Rgba> platform_accent)
{
    constexpr Rgba default_accent = hex(0x0078D4);
    if (!platform_accent || platform_accent->a == 0)
        return default_accent;
    const OkLab own = oklab_of(*platform_accent);
    const float chroma = std::max(std::hypot(own.a, own.b), 0.0F);
    const float hue = std::atan2(own.b, own.a);
    const float lightness = std::clamp(oklab_of(default_accent).l, 0.0F, 1.0F);
    return rgba_of(OkLab{lightness, chroma * std::cos(hue), chroma * std::sin(hue)});
}

} // namespace core
