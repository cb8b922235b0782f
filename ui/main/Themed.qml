pragma Singleton

import QtQuick
import Zorvik.Looks
import Zorvik.Native

// Themed colours. Each function reads the window's Looks here, in QML, so a binding that calls it is evaluated again
// when a look value changes; the byte-exact maths are ThemeMaths'.
QtObject {
    function background(hue: real, saturation: real, value: real, alpha: real): color {
        return ThemeMaths.background(hue, saturation, value, alpha, Looks.dark, Looks.dim_light_backgrounds,
                                     Looks.hue_shift, Looks.saturation_factor, Looks.light_saturation_factor,
                                     Looks.value_factor)
    }

    function text(hue: real, saturation: real, value: real, alpha: real): color {
        return ThemeMaths.text(hue, saturation, value, alpha, Looks.dark, Looks.hue_shift, Looks.saturation_factor,
                               Looks.value_factor)
    }

    // The pedestal's colours follow the pedestal ("pad") setting, which the looks carry as their accent values.
    function plain(hue: real, saturation: real, value: real): color {
        return ThemeMaths.plain(hue, saturation, value, Looks.accent_hue_shift, Looks.accent_saturation_factor,
                                Looks.accent_value_factor)
    }

    function button_top(style: int, group: int): color {
        return palette_colour(0, style, group)
    }

    function button_bottom(style: int, group: int): color {
        return palette_colour(1, style, group)
    }

    function button_text(style: int, group: int): color {
        return palette_colour(2, style, group)
    }

    function button_border(style: int, group: int, selected: bool): color {
        return palette_colour(selected ? 4 : 3, style, group)
    }

    function palette_colour(which: int, style: int, group: int): color {
        return ThemeMaths.palette(which, style, group, Looks.dark, Looks.dim_light_backgrounds, Looks.hue_shift,
                                  Looks.saturation_factor, Looks.light_saturation_factor, Looks.value_factor)
    }
}
