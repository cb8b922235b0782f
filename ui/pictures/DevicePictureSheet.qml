pragma ComponentBehavior: Bound

import QtQuick
import Zorvik

// Every part of the device pictures once, each in a cell of its own, drawn by the picture drawing itself: the two
// pedestals, every kind's drawing and every set of marks. DevicePictureImages draws the sheet once and cuts it into
// the images that a large map shows (DevicePictureImage). A cell makes and shows only its own part of the drawing.
Item {
    id: sheet

    // Each cell: part ("pedestal", "kind" or "marks"), kind, online, warning, wifi, linked, trusted.
    property var cells: []
    readonly property int columns: 10
    // The pedestal colours the cells are drawn with, as DevicePictureImage names them.
    readonly property string pedestal_colours: String(Themed.plain(140.9, 0.793, 0.227)) + "-"
        + String(Themed.plain(141, 0.755, 0.416)) + "-" + String(Themed.plain(138, 0.531, 0.761)) + "-"
        + String(Themed.plain(139.8, 0.746, 0.478))

    width: columns * 110
    height: Math.ceil(cells.length / columns) * 84

    Repeater {
        model: sheet.cells

        DevicePictureDrawing {
            id: cell

            required property var modelData
            required property int index

            x: cell.index % sheet.columns * 110
            y: Math.floor(cell.index / sheet.columns) * 84
            kind: cell.modelData.kind
            online: cell.modelData.online
            warning: cell.modelData.warning
            wifi: cell.modelData.wifi
            linked: cell.modelData.linked
            trusted: cell.modelData.trusted
            part: cell.modelData.part
        }
    }
}
