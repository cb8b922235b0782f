import QtQuick
import Zorvik

// The first step: one tile per kind of device, four to a row. A click on a tile chooses its kind at once.
Item {
    id: chooser

    property real area_width: 0
    property real area_height: 0

    readonly property real visible_height: Math.max(0, chooser.area_height - 44)
    readonly property real tile_width: (chooser.area_width - 50) / 4
    // The tile "device" draws the generic picture and records the kind "other".
    readonly property var kinds: [
        {"id": "phone", "label": "Phone or tablet"},
        {"id": "laptop", "label": "Laptop"},
        {"id": "pc", "label": "Desktop computer"},
        {"id": "tv", "label": "TV, media box or games console"},
        {"id": "printer", "label": "Printer"},
        {"id": "light", "label": "Smart light"},
        {"id": "plug", "label": "Smart plug"},
        {"id": "camera", "label": "Camera or doorbell"},
        {"id": "speaker", "label": "Smart speaker or display"},
        {"id": "radio", "label": "Digital radio"},
        {"id": "device", "label": "Something else"}
    ]

    signal kind_picked(string kind)

    Flickable {
        id: scroll_area

        objectName: "kind_scroll_area"
        y: 44
        width: Math.max(0, chooser.area_width - 14)
        height: chooser.visible_height
        clip: true
        contentWidth: width
        contentHeight: 496
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        PlainLabel {
            objectName: "kind_heading"
            text: "What are you adding?"
            font.pixelSize: 17
            font.weight: 700
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        Repeater {
            model: chooser.kinds

            AddDeviceKindTile {
                required property var modelData
                required property int index

                objectName: "kind_tile_" + index
                x: (index % 4) * (width + 12)
                y: 34 + Math.floor(index / 4) * 152
                width: chooser.tile_width // qmllint disable unqualified
                shown_top: scroll_area.contentY // qmllint disable unqualified
                shown_bottom: scroll_area.contentY + scroll_area.height // qmllint disable unqualified
                picture_kind: modelData.id
                label: modelData.label
                onPicked: chooser.kind_picked(modelData.id === "device" ? "other" : modelData.id) // qmllint disable unqualified
            }
        }
    }

    PageScrollBar {
        objectName: "kind_scroll_bar"
        x: chooser.area_width - 11
        y: 44
        height: chooser.visible_height
        view: scroll_area
    }
}
