#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lib
{

/// The exact colour maths of the themed colours, for the QML singleton `Themed`, which passes in the window's
/// `Looks` values so that bindings follow them.
class ThemeMaths : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ThemeMaths(QObject* parent = nullptr);

    Q_INVOKABLE [[nodiscard]] QColor background(double hue,
        double saturation,
        double value,
        double alpha,
        bool dark,
        bool dim_light_backgrounds,
        double hue_shift,
        double saturation_factor,
        double light_saturation_factor,
        double value_factor) const;
    Q_INVOKABLE [[nodiscard]] QColor text(double hue,
        double saturation,
        double value,
        double alpha,
        bool dark,
        double hue_shift,
        double saturation_factor,
        double value_factor) const;
    /// The pedestal's colours: moved by the accent hue shift and factors only.
    Q_INVOKABLE [[nodiscard]] QColor plain(double hue,
        double saturation,
        double value,
        double accent_hue_shift,
        double accent_saturation_factor,
        double accent_value_factor) const;
    /// palette: 0 top, 1 bottom, 2 text, 3 border, 4 selected border.
    Q_INVOKABLE [[nodiscard]] QColor palette(int palette,
        int style,
        int group,
        bool dark,
        bool dim_light_backgrounds,
        double hue_shift,
        double saturation_factor,
        double light_saturation_factor,
        double value_factor) const;
    /// 0 not reported, 1 dark, 2 light.
    Q_INVOKABLE [[nodiscard]] int platform_colour_scheme() const;
    Q_INVOKABLE [[nodiscard]] QColor platform_accent() const;
};

} // namespace lib
