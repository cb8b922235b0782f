import QtQuick
import Zorvik

// A device picture as DevicePictureDrawing draws it, shown as one shared image: DevicePictureImages draws each part
// (the pedestal, the kind's drawing, the marks) once with the drawing itself and lays them over one another in the
// drawing's order, and every node that shows the same picture shows the same image, so a map of thousands of devices
// holds a few dozen pictures. Same inputs and box as the drawing; the marks' texts stay readable to assistive tools.
Item {
    id: root

    property string kind: ""
    property bool warning: false
    property bool wifi: false
    property bool linked: false
    property bool trusted: false
    property bool online: true

    // The pedestal's colours as the sheet of parts names them; a page of many pictures works them out once for all.
    property string pedestal_colours: String(Themed.plain(140.9, 0.793, 0.227)) + "-"
        + String(Themed.plain(141, 0.755, 0.416)) + "-" + String(Themed.plain(138, 0.531, 0.761)) + "-"
        + String(Themed.plain(139.8, 0.746, 0.478))
    // The marks depend on the kind only through these three cases.
    readonly property string marks_kind: kind === "internet" || kind === "router" ? kind : "other"

    width: 110
    height: 84

    Image {
        objectName: "picture_image"
        width: 110
        height: 84
        source: "image://devicepicture/picture/" + (root.online ? "1" : "0") + "/" + root.pedestal_colours + "/"
                + encodeURIComponent(root.kind) + "/" + root.marks_kind + "/" + (root.warning ? "1" : "0")
                + (root.wifi ? "1" : "0") + (root.linked ? "1" : "0") + (root.trusted ? "1" : "0")
    }

    // The clock on the smart display's screen, where its drawing shows it, drawn by the kind's image and read out
    // from here. The texts below are drawn in no colour rather than at no opacity: assistive tools take an item of
    // no opacity for one that is not showing, and would pass over them.
    PlainLabel {
        x: 20.5
        y: 11.5
        width: 61
        height: 22
        visible: root.kind === "echoshow"
        color: "transparent"
        text: "10:09"
        font.pixelSize: 15
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // The texts of the warning and trust marks where the widget shows them, laid out as the widget lays them out,
    // drawn by the marks' image and read out from here.
    PlainLabel {
        x: 6 + (26 - width) / 2
        y: 5
        visible: root.warning
        color: "transparent"
        text: "!"
        font.pixelSize: 14
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PlainLabel {
        x: 86 + (20 - width) / 2
        y: 2 + (20 - height) / 2
        visible: root.kind !== "internet"
        color: "transparent"
        text: root.trusted ? "✓" : "!"
        font.pixelSize: 13
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
