import QtQuick
import Zorvik

// A page's thin scroll bar beside its Flickable. Pressing the track puts the handle's middle under the pointer;
// pressing the handle keeps the grabbed point under it while dragging. It shows only when the content is more than
// 2 px taller than the view.
Item {
    id: bar

    property Flickable view: null
    property real grab_offset: 0

    // The content offset runs from 0 to the range; the handle's length follows the share of the content in view.
    readonly property real visible_height: bar.view ? bar.view.height : 0
    readonly property real content_height: bar.view ? bar.view.contentHeight : 0
    readonly property real scroll_range: Math.max(1, bar.content_height - bar.visible_height)
    readonly property real handle_length: Math.max(34, bar.height * bar.visible_height
                                                       / Math.max(bar.visible_height, bar.content_height))
    readonly property real handle_raw_position: (bar.view ? bar.view.contentY : 0) / bar.scroll_range
                                                * (bar.height - bar.handle_length)
    readonly property real handle_position: Math.min(Math.max(bar.handle_raw_position, 0),
                                                     Math.max(0, bar.height - bar.handle_length))

    function scroll_to_handle(pointer_y: real) {
        const r = Math.min(Math.max((pointer_y - bar.grab_offset) / Math.max(1, bar.height - bar.handle_length), 0), 1)
        bar.view.contentY = r * bar.scroll_range
    }

    width: 11
    visible: bar.content_height > bar.visible_height + 2

    Rectangle {
        objectName: "scroll_track"
        x: 3
        width: 5
        height: bar.height
        radius: 3
        color: PagePalette.scroll_track
    }

    Rectangle {
        objectName: "scroll_handle"
        x: 1
        y: bar.handle_position
        width: 9
        height: bar.handle_length
        radius: 5
        border.width: 1
        border.color: PagePalette.scroll_handle_border
        color: bar_area.pressed || bar_area.containsMouse ? PagePalette.scroll_handle_active : PagePalette.scroll_handle
    }

    MouseArea {
        id: bar_area

        objectName: "scroll_click_area"
        width: 11
        height: bar.height
        hoverEnabled: true
        // Any button jumps and drags alike.
        acceptedButtons: Qt.AllButtons
        onPressed: mouse => {
            if (mouse.y >= bar.handle_position && mouse.y <= bar.handle_position + bar.handle_length) {
                bar.grab_offset = mouse.y - bar.handle_position
            } else {
                bar.grab_offset = bar.handle_length * 0.5
                bar.scroll_to_handle(mouse.y)
            }
        }
        onPositionChanged: mouse => {
            if (bar_area.pressed)
                bar.scroll_to_handle(mouse.y)
        }
    }
}
