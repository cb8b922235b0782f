import QtQuick
import Zorvik

// A file as a small white page with a shaded corner and the glyph of its kind. The page stays white in every look.
Rectangle {
    id: page

    property string kind: ""
    property real page_width: 16
    property real page_height: 20

    readonly property real corner_side: Math.max(0.22 * page_width, 6)
    readonly property real glyph_scale: page_width < 24 ? 0.8 : 0.62

    width: page_width
    height: page_height
    radius: 3
    color: "#ffffffff"
    border.width: 1
    border.color: Themed.background(139.5, 0.219, 0.718, 1)

    Rectangle {
        objectName: "page_corner"
        x: page.page_width - page.corner_side
        y: 0
        width: page.corner_side
        height: page.corner_side
        visible: page.page_width > 20
        color: Themed.background(140, 0.078, 0.91, 1)
    }

    Loader {
        objectName: "page_glyph_place"
        x: (page.page_width - page.glyph_scale * page.page_width) / 2
        y: page.page_height * (page.page_width < 24 ? 0.3 : 0.34)
        active: page.kind !== ""
        sourceComponent: FileKindGlyph {
            // qmllint disable unqualified
            width: page.glyph_scale * page.page_width
            height: page.glyph_scale * page.page_width
            kind: page.kind
        }
    }
}
