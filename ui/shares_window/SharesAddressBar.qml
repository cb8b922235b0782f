import QtQuick
import Zorvik

// The band under the tabs: a white frame that shows the place as path buttons, or the typed address box.
Rectangle {
    id: bar

    property var window

    width: bar.window.width
    height: 36
    color: Themed.background(140, 0.049, 0.961, 1)

    Rectangle {
        objectName: "address_frame"
        x: 8
        y: 4
        width: bar.width - 16
        height: 28
        radius: 5
        color: "#ffffff"
        border.width: 1
        border.color: Themed.background(140.9, 0.274, 0.659, 1)

        Loader {
            objectName: "path_parts_place"
            active: !bar.window.address_editing
            sourceComponent: PathPartsRow {
                // qmllint disable unqualified
                window: bar.window
            }
        }
        Loader {
            objectName: "address_box_place"
            active: bar.window.address_editing
            sourceComponent: AddressBox {
                // qmllint disable unqualified
                window: bar.window
            }
        }
    }
}
