import QtQuick
import Zorvik

// One transfer of the Transfers window: its title, a progress bar, its state line and, while it is unfinished, Pause
// (or Resume) and Cancel. It lays out against the window's width and raises the window's callbacks with its id.
Item {
    id: row

    // The row's record, as the transfers model gives it.
    required property int index
    required property string detail_text
    required property string title_text
    required property real progress
    required property int job_id
    required property bool is_active
    // The record's `state` role, read through the model: an item's own `state` is the state-machine name.
    required property var model
    readonly property int transfer_state: model.state

    property var window

    readonly property real window_width: window ? window.width : 0
    readonly property real track_width: window_width - 200
    readonly property bool fill_shown: transfer_state === 1 || transfer_state === 2 || transfer_state === 5
    readonly property real fill_width: progress >= 0 ? progress * track_width : 90
    // A running transfer without a usable total sweeps a strip across the track, over and over.
    readonly property bool sweeping: transfer_state === 1 && progress < 0
    property real sweep_offset

    x: 0
    width: window_width
    // A state line too long for one line wraps, and the row grows to show it whole; the list stacks the rows.
    height: 54 + state_line.height

    NumberAnimation on sweep_offset {
        running: row.sweeping
        loops: Animation.Infinite
        from: 0
        to: row.track_width
        duration: 1100
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }

    Rectangle {
        objectName: "transfer_row_background"
        width: row.width
        height: row.height
        color: {
            if (!row.window)
                return "transparent"
            if (row.transfer_state === 3)
                return row.window.colours.background(6, 0.08, 0.984, 1)
            if (row.index % 2 === 0)
                return row.window.colours.background(0, 0, 1, 1)
            return row.window.colours.background(140, 0.024, 0.98, 1)
        }
    }
    PlainLabel {
        objectName: "transfer_title"
        x: 16
        y: 8
        width: row.track_width
        height: 20
        text: row.title_text
        font.pixelSize: 14
        font.weight: 700
        color: row.window ? row.window.colours.text(144, 0.82, 0.239, 1) : "black"
        elide: Text.ElideRight
    }
    Rectangle {
        objectName: "transfer_track"
        x: 16
        y: 32
        width: row.track_width
        height: 8
        radius: 4
        color: row.window ? row.window.colours.background(141, 0.088, 0.89, 1) : "transparent"

        Item {
            objectName: "transfer_clip"
            width: row.track_width
            height: 8
            // A plain clip: a masked layer needs shader effects, which the software renderer cannot draw.
            clip: true

            Rectangle {
                objectName: "transfer_fill"
                x: row.sweeping ? row.sweep_offset : 0
                y: 0
                width: row.fill_width
                height: 8
                radius: 4
                visible: row.fill_shown
                color: row.transfer_state === 5 ? "#ffe8b931"
                                       : (row.window ? row.window.colours.background(135.9, 0.72, 0.659, 1)
                                                     : "transparent")

                // A paused strip heads back to the left end.
                Behavior on x {
                    enabled: !row.sweeping
                    NumberAnimation {
                        duration: 1100
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
                    }
                }
            }
        }
    }
    PlainLabel {
        id: state_line

        objectName: "transfer_state_line"
        x: 16
        y: 46
        width: row.track_width
        height: Math.max(20, Math.ceil(state_line.implicitHeight))
        text: row.detail_text
        font.pixelSize: 12
        color: row.transfer_state === 3 ? "#ff8a1c12" : (row.window ? row.window.colours.text(140.7, 0.322, 0.353, 1)
                                                            : "black")
        wrapMode: Text.Wrap
        maximumLineCount: 6
        elide: Text.ElideRight
    }
    Loader {
        objectName: "transfer_pause_place"
        x: row.window_width - 172
        y: 20
        width: 76
        height: 34
        active: row.is_active
        sourceComponent: PushButton {
            // qmllint disable unqualified
            objectName: "transfer_pause_button"
            text: row.transfer_state === 5 ? "Resume" : "Pause"
            primary: false
            colours: row.window.colours
            style: row.window.looks.main_button_style
            onClicked: row.window.toggle_pause(row.job_id)
        }
    }
    Loader {
        objectName: "transfer_cancel_place"
        x: row.window_width - 92
        y: 20
        width: 76
        height: 34
        active: row.is_active
        sourceComponent: PushButton {
            // qmllint disable unqualified
            objectName: "transfer_cancel_button"
            text: "Cancel"
            primary: false
            colours: row.window.colours
            style: row.window.looks.main_button_style
            onClicked: row.window.cancel_one(row.job_id)
        }
    }
}
