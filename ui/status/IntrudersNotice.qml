import QtQuick
import Zorvik.Native

// Shown while devices are watched as intruders; leads to the Devices page.
CheckBadge {
    id: notice

    property int count: 0

    signal show_page(int page)

    level: "bad"
    text: count + (count === 1 ? " device is" : " devices are") + " being watched as intruders"
    onClicked: notice.show_page(Page.Devices)
}
