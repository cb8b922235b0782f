import QtQuick
import Zorvik

// The band of open tabs, followed by the new-tab button while fewer than three are open.
Rectangle {
    id: strip

    property var window

    width: strip.window.width
    height: 30
    color: Themed.background(139.1, 0.096, 0.898, 1)

    Repeater {
        objectName: "tab_buttons"
        model: strip.window.tab_titles
        delegate: SharesTabButton {
            id: tab_delegate
            // qmllint disable unqualified

            required property int index
            required property string text

            window: strip.window
            tab_index: tab_delegate.index
            title: tab_delegate.text
        }
    }

    Loader {
        objectName: "new_tab_place"
        active: strip.window.tab_count < 3
        sourceComponent: NewTabButton {
            // qmllint disable unqualified
            window: strip.window
        }
    }
}
