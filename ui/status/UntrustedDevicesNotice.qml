import QtQuick
import Zorvik.Native

// Shown while devices wait to be trusted; leads to the Devices page.
CheckBadge {
    id: notice

    property int count: 0

    signal show_page(int page)

    level: "warn"
    text: count + (count === 1 ? " new device is" : " new devices are") + " not trusted yet"
    onClicked: notice.show_page(Page.Devices)
}
