#include "lib/window/theme_maths.h"

#include "core/looks/themed_colour.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

namespace lib
{

namespace
{

QColor to_qcolor(core::Rgba c)
{
    return QColor(c.r, c.g, c.b, c.a);
}

core::LookValues looks_of(bool dark,
    bool dim_light_backgrounds,
    double hue_shift,
    double saturation_factor,
    double light_saturation_factor,
    double value_factor)
{
    core::LookValues looks;
    looks.dark = dark;
    looks.dim_light_backgrounds = dim_light_backgrounds;
    looks.hue_shift = static_cast<float>(hue_shift);
    looks.saturation_factor = static_cast<float>(saturation_factor);
    looks.light_saturation_factor = static_cast<float>(light_saturation_factor);
    looks.value_factor = static_cast<float>(value_factor);
    return looks;
}

/// A themed colour of `looks`, with QML's numbers narrowed to the floats the colour maths takes.
template <class ThemedColour>
QColor
themed(ThemedColour colour, const core::LookValues& looks, double hue, double saturation, double value, double alpha)
{
    return to_qcolor(colour(looks,
        static_cast<float>(hue),
        static_cast<float>(saturation),
        static_cast<float>(value),
        static_cast<float>(alpha)));
}

} // namespace

ThemeMaths::ThemeMaths(QObject* parent)
    : QObject(parent)
{
}

QColor ThemeMaths::background(double hue,
    double saturation,
    double value,
    double alpha,
    bool dark,
    bool dim_light_backgrounds,
    double hue_shift,
    double saturation_factor,
    double light_saturation_factor,
    double value_factor) const
{
    return themed(&core::themed_background_colour,
        looks_of(dark, dim_light_backgrounds, hue_shift, saturation_factor, light_saturation_factor, value_factor),
        hue,
        saturation,
        value,
        alpha);
}

QColor ThemeMaths::text(double hue,
    double saturation,
    double value,
    double alpha,
    bool dark,
    double hue_shift,
    double saturation_factor,
    double value_factor) const
{
    return themed(&core::themed_text_colour,
        looks_of(dark, false, hue_shift, saturation_factor, 1.0, value_factor),
        hue,
        saturation,
        value,
        alpha);
}

QColor ThemeMaths::plain(double hue,
    double saturation,
    double value,
    double accent_hue_shift,
    double accent_saturation_factor,
    double accent_value_factor) const
{
    core::LookValues looks;
    looks.accent_hue_shift = static_cast<float>(accent_hue_shift);
    looks.accent_saturation_factor = static_cast<float>(accent_saturation_factor);
    looks.accent_value_factor = static_cast<float>(accent_value_factor);
    return to_qcolor(core::themed_plain_colour(looks,
        static_cast<float>(hue),
        static_cast<float>(saturation),
        static_cast<float>(value)));
}

QColor ThemeMaths::palette(int palette,
    int style,
    int group,
    bool dark,
    bool dim_light_backgrounds,
    double hue_shift,
    double saturation_factor,
    double light_saturation_factor,
    double value_factor) const
{
    if (palette < 0 || palette > 4)
        return QColor(0, 0, 0, 0);
    const core::LookValues looks =
        looks_of(dark, dim_light_backgrounds, hue_shift, saturation_factor, light_saturation_factor, value_factor);
    return to_qcolor(core::button_palette_colour(looks, static_cast<core::ButtonPalette>(palette), style, group));
}

int ThemeMaths::platform_colour_scheme() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
        return 1;
    case Qt::ColorScheme::Light:
        return 2;
    default:
        return 0;
    }
#else
    // This Qt cannot tell.
    return 0;
#endif
}

QColor ThemeMaths::platform_accent() const
{
    std::optional<core::Rgba> reported;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    const QColor accent = QGuiApplication::palette().color(QPalette::Accent);
    if (accent.isValid())
        reported = core::Rgba{static_cast<std::uint8_t>(accent.red()),
            static_cast<std::uint8_t>(accent.green()),
            static_cast<std::uint8_t>(accent.blue()),
            static_cast<std::uint8_t>(accent.alpha())};
#endif
    return to_qcolor(core::window_accent_colour(reported));
}

} // namespace lib
