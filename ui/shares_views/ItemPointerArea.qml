import QtQuick

// The pointer area of one item of the Zorvik Shares window (a grid cell, a Details row or a computer tile). Only
// releases act, so a press that ends outside still picks or opens the menu there; the second release of a double
// click first opens the item, then picks like any release.
MouseArea {
    id: area

    property var window
    property int row_index: 0
    property bool picked: false
    // Computer tiles offer no menu.
    property bool offers_menu: true
    // Computer tiles pick only on a release over them.
    property bool picks_outside: true
    property bool double_click_pending: false

    hoverEnabled: true
    // A tile takes the right button too, and does nothing with it, so no menu of the background opens under it.
    acceptedButtons: Qt.LeftButton | Qt.RightButton
    onPressed: mouse => {
        if (mouse.button === Qt.LeftButton)
            area.double_click_pending = false
    }
    onDoubleClicked: mouse => {
        if (mouse.button === Qt.LeftButton)
            area.double_click_pending = true
    }
    onReleased: mouse => {
        const window = area.window
        const row = area.row_index
        if (!window)
            return
        if (mouse.button === Qt.LeftButton) {
            const opens = area.double_click_pending && area.containsMouse
            const picks = area.picks_outside || area.containsMouse
            const adds = (mouse.modifiers & (Qt.ControlModifier | Qt.ShiftModifier)) !== 0
            area.double_click_pending = false
            if (opens) {
                window.open_item(row)
                // Opening a folder may have replaced the listing, and this item with it: the row number would
                // then pick an item of the new listing that nobody clicked.
                let top = area
                while (top.parent)
                    top = top.parent
                if (top !== window.contentItem)
                    return
            }
            if (!picks)
                return
            window.select_item(row, adds)
            window.focus_key_scope()
        } else if (mouse.button === Qt.RightButton && area.offers_menu) {
            // The release point in window coordinates, wherever the item area stands and however it is scrolled;
            // taken first, as the pick may rebuild the rows.
            const at = area.mapToItem(null, mouse.x, mouse.y)
            if (!area.picked)
                window.select_item(row, false)
            window.menu_on_item = true
            window.menu_item_index = row
            window.menu_x = at.x
            window.menu_y = at.y
            window.menu_open = true
        }
    }
}
