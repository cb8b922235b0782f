import QtQuick
import Zorvik

// One computer asking to join this Link: a delegate of `link_requests`, whose roles it takes. The buttons hand on
// the row's index; the handler keeps the request's key.
Rectangle {
    id: request

    required property int index
    required property string name_text
    required property string address_text
    required property string short_key

    signal approve_link_request(int index)
    signal deny_link_request(int index)

    height: 56
    radius: 6
    color: Looks.warm_background
    border.width: 1
    border.color: "#e8b931"

    PlainLabel {
        objectName: "request_title_" + request.index
        x: 12
        y: 8
        width: Math.max(0, request.width - 220)
        text: request.name_text + "   " + request.address_text
        color: Looks.warm_text
        font.pixelSize: 14
        font.weight: 700
        elide: Text.ElideRight
    }

    PlainLabel {
        objectName: "request_detail_" + request.index
        x: 12
        y: 30
        width: Math.max(0, request.width - 220)
        text: "Knows the link password. Key " + request.short_key
        color: "#7a5a1a"
        font.pixelSize: 11
        elide: Text.ElideRight
    }

    PushButton {
        objectName: "approve_button_" + request.index
        x: request.width - 174
        y: 11
        width: 80
        text: "Approve"
        onClicked: request.approve_link_request(request.index)
    }

    PushButton {
        objectName: "deny_button_" + request.index
        x: request.width - 88
        y: 11
        width: 80
        text: "Deny"
        primary: false
        onClicked: request.deny_link_request(request.index)
    }
}
