import QtQuick
import Zorvik

// Step 0: who the install is for, as two option cards, with Cancel and Install.
Item {
    id: step

    property int window_width: 540
    property int window_height: 470
    property int selected_kind: 0
    property string everyone_folder: ""
    property string installed_note: ""
    property int installed_kind: -1
    property string version: ""

    signal kind_chosen(int kind)
    signal cancel()
    signal install_asked()

    PlainLabel {
        objectName: "install_question"
        x: 20
        y: 16
        width: step.window_width - 40
        text: "Who is this for?"
        wrapMode: Text.WordWrap
        font.pixelSize: 16
        font.weight: 700
        color: Themed.text(137, 0.88, 0.361, 1)
    }

    InstallChoiceCard {
        objectName: "just_for_me_card"
        x: 20
        y: 46
        width: step.window_width - 40
        height: 104
        title: "Just for me"
        description: "Installs in your own program folder and puts the icons on your Desktop and Start menu. "
                     + "Windows does not need to ask for permission to do this. Other people who use this "
                     + "computer will not see it."
        enabled: step.installed_kind !== 1
        selected: step.selected_kind === 0
        onClicked: step.kind_chosen(0)
    }

    InstallChoiceCard {
        objectName: "everyone_card"
        x: 20
        y: 160
        width: step.window_width - 40
        height: 104
        title: "Everyone who uses this computer"
        description: "Installs in " + step.everyone_folder + " and puts the icons on every person's Desktop "
                     + "and Start menu. Windows will ask for permission once, because this changes things for "
                     + "every account."
        enabled: step.installed_kind !== 0
        selected: step.selected_kind === 1
        onClicked: step.kind_chosen(1)
    }

    PlainLabel {
        objectName: "install_note"
        x: 20
        y: 274
        width: step.window_width - 40
        height: 52
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        text: step.installed_note !== ""
              ? step.installed_note
              : "Your own settings and saved sign-ins are kept when you update or remove the program. Version "
                + step.version + "."
        color: step.installed_note !== "" ? "#7a4b00" : "#26334d"
    }

    PushButton {
        objectName: "install_cancel_button"
        x: step.window_width - 260
        y: step.window_height - 120
        width: 110
        text: "Cancel"
        primary: false
        onClicked: step.cancel()
    }

    PushButton {
        objectName: "install_button"
        x: step.window_width - 140
        y: step.window_height - 120
        width: 120
        text: "Install"
        onClicked: step.install_asked()
    }
}
