import QtQuick
import Zorvik.Native

// The themed colours of one side window, read from that window's own looks; a binding that calls a function here is
// evaluated again when one of those look values changes. The byte-exact maths are ThemeMaths'.
QtObject {
    required property SideWindowLooks looks

    function background(hue: real, saturation: real, value: real, alpha: real): color {
        return ThemeMaths.background(hue, saturation, value, alpha, looks.dark, looks.dim_light_backgrounds,
                                     looks.hue_shift, looks.saturation_factor, looks.light_saturation_factor,
                                     looks.value_factor)
    }

    function text(hue: real, saturation: real, value: real, alpha: real): color {
        return ThemeMaths.text(hue, saturation, value, alpha, looks.dark, looks.hue_shift, looks.saturation_factor,
                               looks.value_factor)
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
        return ThemeMaths.palette(which, style, group, looks.dark, looks.dim_light_backgrounds, looks.hue_shift,
                                  looks.saturation_factor, looks.light_saturation_factor, looks.value_factor)
    }
}
