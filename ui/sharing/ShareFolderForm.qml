import QtQuick
import Zorvik

// The card that shares a new folder: the folder and name boxes, who may open it and what they may do, the share
// button with its hint, the sharing account offer and the page's message.
ShareCard {
    id: form

    property string folder_path: ""
    property string share_name: ""
    property bool sharing_on_windows: false
    property bool for_everyone: false
    property bool allow_changes: false
    property bool busy: false
    property string message: ""
    property bool message_ok: false

    signal folder_edited(string text)
    signal name_edited(string text)
    signal for_everyone_flipped(bool on)
    signal allow_changes_flipped(bool on)
    signal choose_requested
    signal share_requested
    signal make_account_requested

    color: Themed.background(40.6, 0.124, 0.984, 1)
    border.color: Themed.background(42.4, 0.347, 0.925, 1)

    SharingHeading {
        objectName: "share_form_heading"
        width: form.cell_width
        text: "Share a folder from this computer"
        color: "#7a4b00"
    }

    Item {
        objectName: "folder_row"
        width: form.cell_width
        height: 34

        ShareFormBox {
            objectName: "folder_box"
            width: Math.max(0, form.cell_width - 130)
            text: form.folder_path
            hint: "Folder to share, for example /home/you/Documents"
            onEdited: text => form.folder_edited(text)
        }

        PushButton {
            objectName: "browse_button"
            x: form.cell_width - 120
            width: 120
            primary: false
            text: "Browse..."
            onClicked: form.choose_requested()
        }
    }

    ShareFormBox {
        objectName: "name_box"
        width: Math.min(form.cell_width, 420)
        text: form.share_name
        hint: "Name others will see, for example Documents"
        onEdited: text => form.name_edited(text)
    }

    // Shown only where sharing does not go through Windows; hidden, its cell keeps its place at height 0.
    ShareAccessSwitch {
        objectName: "everyone_switch"
        width: form.cell_width
        height: form.sharing_on_windows ? 0 : 30
        visible: !form.sharing_on_windows
        on: form.for_everyone
        on_text: "Anyone on my home network can open it without a password"
        off_text: "Only people who sign in with a password can open it"
        onFlipped: on => form.for_everyone_flipped(on)
    }

    // A column passes over a cell of height 0, so the hidden switch's second 8 of spacing is kept here.
    Item {
        objectName: "changes_switch_cell"
        width: form.cell_width
        height: form.sharing_on_windows ? 38 : 30

        ShareAccessSwitch {
            objectName: "changes_switch"
            y: form.sharing_on_windows ? 8 : 0
            width: form.cell_width
            on: form.allow_changes
            on_text: "Others can change, add and delete files"
            off_text: "Others can only look at the files"
            onFlipped: on => form.allow_changes_flipped(on)
        }
    }

    Item {
        objectName: "share_button_row"
        width: form.cell_width
        height: 36

        PushButton {
            objectName: "share_button"
            y: 1
            width: 190
            text: form.busy ? "Sharing..." : "Share this folder"
            enabled: !form.busy
            onClicked: form.share_requested()
        }

        PlainLabel {
            objectName: "share_hint"
            x: 204
            y: 1
            width: Math.max(0, form.cell_width - 204)
            height: 34
            text: "Only share what you are happy for the people on your home network to see."
            font.pixelSize: 12
            maximumLineCount: 1
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: Themed.text(142.5, 0.151, 0.416, 1)
        }
    }

    Loader {
        objectName: "windows_account_slot"
        width: form.cell_width
        active: form.sharing_on_windows
        visible: active

        sourceComponent: SharingAccountBox {
            objectName: "windows_sharing_account_box"
            explanation: "Optional. Other computers can normally sign in with this computer's Windows user name (or the email address of its Microsoft account) and that account's password. A sharing account is a small separate account made only for sharing: other computers sign in with the user name zorvikshare and the password you choose here, so you never give out your own. Handy if Windows only lets you sign in with Hello or a PIN."
            onMake_requested: form.make_account_requested() // qmllint disable unqualified
        }
    }

    Loader {
        objectName: "sharing_account_slot"
        width: form.cell_width
        active: !form.for_everyone && !form.sharing_on_windows
        visible: active

        sourceComponent: SharingAccountBox {
            objectName: "sharing_account_box"
            explanation: "Other computers sign in to your shared folders with the user name zorvikshare and the password you choose here, so you never give out your own login. The account is only for sharing: nobody can sign in at this computer with it. Make it once, then share your folders."
            onMake_requested: form.make_account_requested() // qmllint disable unqualified
        }
    }

    Loader {
        objectName: "share_message_slot"
        width: form.cell_width
        active: form.message !== ""
        visible: active

        sourceComponent: ShareMessageBox {
            objectName: "share_message_box"
            message: form.message // qmllint disable unqualified
            good: form.message_ok // qmllint disable unqualified
        }
    }
}
