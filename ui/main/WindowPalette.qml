pragma Singleton

import QtQuick
import Zorvik.Native

// What the window's platform says about colours: its scheme (0 not reported, 1 dark, 2 light), its accent and the
// matching plain background.
QtObject {
    readonly property int color_scheme: ThemeMaths.platform_colour_scheme()
    readonly property color accent: ThemeMaths.platform_accent()
    readonly property color background: color_scheme === 1 ? "#000000" : "#ffffff"
}
