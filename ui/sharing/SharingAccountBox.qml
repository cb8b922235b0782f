import QtQuick
import Zorvik

// The offer to make the sharing account: its button and why one would.
Item {
    id: account

    property string explanation: ""

    signal make_requested

    height: 64

    PushButton {
        objectName: "make_account_button"
        y: 15
        width: 190
        text: "Make a sharing account"
        onClicked: account.make_requested()
    }

    PlainLabel {
        objectName: "account_explanation"
        x: 204
        y: 1
        width: Math.max(0, account.width - 204)
        height: 62
        text: account.explanation
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: Themed.text(142.5, 0.151, 0.416, 1)
    }
}
