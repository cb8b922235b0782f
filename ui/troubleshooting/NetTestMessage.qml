import QtQuick
import Zorvik

// The Internet test's sentence under the test button: the progress line while a test runs, then the verdict.
PlainLabel {
    id: message

    property real page_width: 0

    width: Math.min(Math.min(message.page_width - 62, 780) - 24, 640)
    font.pixelSize: 14
    wrapMode: Text.Wrap
    color: Themed.text(140, 0.506, 0.302, 1)
}
