import QtQuick
import Zorvik

// The band under a password entry. It holds the verdict only under the entry that takes the new password; elsewhere
// it is a blank gap that keeps two entries apart.
// No "ComponentBehavior: Bound": Qt 6.4's Loader cannot make a bound component (see MainWindow.qml), so qmllint reads
// ids used inside delegates and slot components as unqualified: those lines say so.
Item {
    id: root

    required property var main_window
    required property int entry

    implicitHeight: 16

    Loader {
        objectName: "feedback_text_slot"
        active: root.main_window.dialog_extra_entries === root.entry
        visible: active
        sourceComponent: PasswordFeedbackText {
            objectName: "feedback_text"
            main_window: root.main_window // qmllint disable unqualified
            entry: root.entry // qmllint disable unqualified
        }
    }
}
