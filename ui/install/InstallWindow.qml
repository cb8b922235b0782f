import QtQuick
import Zorvik

// No "ComponentBehavior: Bound" here: Qt 6.4's Loader makes its item in a context of its own, which a bound component
// refuses, so the steps read the window through their own properties.
// The window of the "--install" mode: it asks who the install is for, shows it running and shows how it ended.
// The application sets its properties and handles its two callbacks; the window never changes `step` itself.
Window {
    id: root

    property int selected_kind: 0
    property string everyone_folder: ""
    property string installed_note: ""
    property bool failed: false
    property int installed_kind: -1
    property string result_text: ""
    property int step: 0
    property string version: ""

    readonly property QtObject looks: Looks

    // `close` in the member list: a window already has a close() of its own.
    signal close_requested()
    signal install(int kind)

    title: "Install Zorvik Network Manager"
    width: 540
    height: 470
    minimumWidth: 540
    minimumHeight: 470
    maximumWidth: 540
    maximumHeight: 470
    color: Themed.background(137.1, 0.028, 0.984, 1)

    Rectangle {
        objectName: "install_header"
        x: 0
        y: 0
        width: root.width
        height: 64
        color: Themed.background(134.1, 0.906, 0.498, 1)

        PlainLabel {
            objectName: "install_header_title"
            x: 20
            y: 0
            width: root.width - 40
            height: 64
            text: "Install Zorvik Network Manager"
            font.pixelSize: 19
            font.weight: 700
            color: "#ffffff"
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }
    }

    Loader {
        objectName: "choice_step_place"
        x: 0
        y: 64
        width: root.width
        height: root.height - 64
        active: root.step === 0
        sourceComponent: InstallChoiceStep {
            // qmllint disable unqualified
            window_width: root.width
            window_height: root.height
            selected_kind: root.selected_kind
            everyone_folder: root.everyone_folder
            installed_note: root.installed_note
            installed_kind: root.installed_kind
            version: root.version
            onKind_chosen: kind => {
                root.selected_kind = kind
            }
            onCancel: root.close_requested()
            onInstall_asked: root.install(root.selected_kind)
        }
    }

    Loader {
        objectName: "installing_step_place"
        x: 0
        y: 64
        width: root.width
        height: root.height - 64
        active: root.step === 1
        sourceComponent: InstallingStep {
            // qmllint disable unqualified
            selected_kind: root.selected_kind
        }
    }

    Loader {
        objectName: "result_step_place"
        x: 0
        y: 64
        width: root.width
        height: root.height - 64
        active: root.step === 2
        sourceComponent: InstallResultStep {
            // qmllint disable unqualified
            window_width: root.width
            window_height: root.height
            failed: root.failed
            result_text: root.result_text
            onClose_asked: root.close_requested()
        }
    }
}
