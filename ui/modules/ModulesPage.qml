pragma ComponentBehavior: Bound

import QtQuick

// The Modules page: one card per module of the program, each with its name, what it does, its state and "Open".
// It does not scroll: a card that does not fit is cut off at the bottom.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    // Rows of `description`, `name`, `note` and `state`.
    property var module_rows: []

    // Every module opens the Share a Folder page, the way its task tile does.
    signal task_page_requested(string title)

    width: page.page_width
    height: page.page_height

    Item {
        objectName: "modules_view"
        x: 24
        y: 120
        width: Math.max(0, page.page_width - 48)
        height: Math.max(0, page.page_height - 136)
        clip: true

        Repeater {
            model: page.module_rows

            ModuleRow {
                required property var modelData
                required property int index

                objectName: "module_row_" + index
                y: 96 * index
                card_width: Math.min(page.page_width - 48, 640)
                module_name: modelData.name
                note: modelData.note
                description: modelData.description
                state_word: modelData.state
                onOpened: page.task_page_requested("Share a Folder")
            }
        }
    }
}
