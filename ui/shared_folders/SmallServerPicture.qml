import QtQuick

// Three stacked units: a server or a NAS box.
Item {
    width: 34
    height: 28

    Repeater {
        model: [0, 1, 2]

        SmallServerPictureUnit {
            required property int modelData

            x: 5
            y: 1 + 9 * modelData
        }
    }
}
