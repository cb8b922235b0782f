import QtQuick

// The window's keyboard shortcuts. It lies under every other element and holds the keyboard focus whenever no text
// box does; a press that nothing above takes gives it the focus back.
FocusScope {
    id: scope

    property var window

    // Answers whether the key was used; the order of the rules decides which one wins.
    function handle_key(key: int, modifiers: int): bool {
        const w = scope.window
        const control = (modifiers & Qt.ControlModifier) !== 0
        const alt = (modifiers & Qt.AltModifier) !== 0
        if (w.menu_open && key === Qt.Key_Escape) {
            w.menu_open = false
            return true
        }
        // A dialog keeps every shortcut from acting behind it.
        if (w.dialog_kind !== "")
            return false
        if (control && key === Qt.Key_L) {
            w.fill_address()
            w.address_editing = true
            return true
        }
        if (w.about_open) {
            if (key === Qt.Key_Escape || key === Qt.Key_Return || key === Qt.Key_Enter)
                w.about_open = false
            return true
        }
        if (control && key === Qt.Key_T)
            w.new_tab()
        else if (control && key === Qt.Key_W)
            w.close_tab(w.current_tab)
        else if (control && (key === Qt.Key_Tab || key === Qt.Key_Backtab))
            w.switch_tab(scope.next_tab(w.current_tab, w.tab_count))
        else if (alt && (key === Qt.Key_Return || key === Qt.Key_Enter))
            w.show_properties(w.selected_count > 0)
        else if (control && key === Qt.Key_C)
            w.copy_selected()
        else if (control && key === Qt.Key_X)
            w.cut_selected()
        else if (control && key === Qt.Key_V)
            w.paste()
        else if (control && key === Qt.Key_A)
            w.select_all()
        else if (key === Qt.Key_Delete)
            w.delete_selected()
        else if (alt && key === Qt.Key_Left && w.can_go_back)
            w.go_back()
        else if (alt && key === Qt.Key_Right && w.can_go_forward)
            w.go_forward()
        else if (key === Qt.Key_F5)
            w.refresh()
        else if (key === Qt.Key_Backspace && w.can_go_up)
            w.go_up()
        else
            return false
        return true
    }

    function next_tab(current: int, count: int): int {
        if (count <= 0)
            return 0
        const next = (current + 1) % count
        return next < 0 ? next + count : next
    }

    activeFocusOnTab: true
    Keys.onPressed: event => {
        event.accepted = scope.handle_key(event.key, event.modifiers)
    }

    MouseArea {
        objectName: "key_scope_press_area"
        width: scope.width
        height: scope.height
        acceptedButtons: Qt.AllButtons
        onPressed: mouse => {
            if (scope.activeFocus) {
                mouse.accepted = false
                return
            }
            scope.forceActiveFocus(Qt.MouseFocusReason)
        }
    }
}
