import QtQuick
import Zorvik
import Zorvik.Native

// The places sidebar along the left edge of the Zorvik Shares window: the network, its computers and, below the
// opened ones, their shares and known folders. The window's rows decide what is listed; the sidebar keeps only
// its scroll position.
Rectangle {
    id: sidebar

    property var window

    readonly property real window_height: window ? window.height : 0
    // The sidebar ends above the status line, which grows while a long result wraps.
    readonly property real status_line_height: window ? window.status_line_height : 30
    readonly property real visible_height: window_height - 224 - status_line_height
    readonly property int entry_count: window && window.sidebar_rows ? window.sidebar_rows.count : 0

    x: 0
    y: 208
    width: 240
    height: window_height - 212 - status_line_height
    color: Themed.background(138.5, 0.053, 0.953, 1)
    border.width: 1
    border.color: Themed.background(140, 0.166, 0.851, 1)

    Flickable {
        id: sidebar_list

        objectName: "sidebar_list"
        x: 0
        y: 6
        width: 226
        height: sidebar.visible_height
        contentWidth: 226
        contentHeight: 26 * sidebar.entry_count + 12
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        // Only the entries in or near the visible part: an opened folder may list thousands of folders.
        ViewportRows {
            id: shown_entries

            source: sidebar.window ? sidebar.window.sidebar_rows ?? null : null
            line_height: 26
            view_top: sidebar_list.contentY
            view_height: sidebar_list.height
        }

        Repeater {
            model: sidebar.window && sidebar.window.sidebar_rows ? shown_entries : null
            delegate: SidebarEntryRow {
                // qmllint disable unqualified
                window: sidebar.window
            }
        }
    }

    PageScrollBar {
        objectName: "sidebar_scroll_bar"
        x: 229
        y: 6
        height: sidebar.visible_height
        view: sidebar_list
    }
}
