import QtQuick
import Zorvik
import Zorvik.Native

// The Add a Device page: choose a kind, get it connected, find it. Its whole state is the step, which lives in the
// window; the steps and buttons are made when their step shows, so their scroll positions start afresh each time.
// It only binds: everything shown is an input, every request a signal the window answers.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    // Written by the page, linked both ways with the window.
    property int add_step: 0
    property bool add_by_cable: false
    property string add_chosen_kind: ""
    property bool add_kind_cable_ok: false
    property string add_title_text: ""
    property RowListModel add_steps: null
    property RowListModel add_tips: null
    property RowListModel add_new_devices: null
    property string wifi_network_name: ""
    property string wifi_security_text: ""
    property string wifi_password_text: ""
    property string wifi_secret_message: ""
    property bool wifi_secret_busy: false
    property bool wifi_password_shown: false
    property string wifi_join_code: ""
    property bool scanning: false

    // The area the steps share: the frame's content less its margins and header.
    readonly property real area_width: Math.max(0, page.page_width - 48)
    readonly property real area_height: Math.max(0, page.page_height - 132)
    readonly property var step_names: ["1  Choose", "2  Get it connected", "3  Find it"]

    signal add_device_reset
    signal add_kind_chosen(string kind, bool by_cable)
    signal wifi_details_load
    signal wifi_password_show
    signal wifi_password_hide
    signal refresh_requested
    signal device_trust_marked(int device)
    signal open_tile_target(string target, int device)
    signal task_close_requested

    width: page.page_width
    height: page.page_height

    Item {
        id: area

        objectName: "add_device_area"
        x: 24
        y: 116
        width: page.area_width
        height: page.area_height

        Repeater {
            model: page.step_names

            AddDeviceStepPill {
                required property string modelData
                required property int index

                objectName: "step_pill_" + index
                label: modelData
                step_index: index
                current_step: page.add_step // qmllint disable unqualified
                onChosen: page.add_step = index // qmllint disable unqualified
            }
        }

        Loader {
            objectName: "kind_chooser_slot"
            width: area.width
            height: area.height
            active: page.add_step === 0
            visible: active

            sourceComponent: AddDeviceKindChooser {
                objectName: "kind_chooser"
                // qmllint disable unqualified
                area_width: area.width
                area_height: area.height
                onKind_picked: kind => {
                    page.add_chosen_kind = kind
                    page.add_by_cable = false
                    page.add_kind_chosen(page.add_chosen_kind, false)
                    page.add_step = 1
                    page.wifi_details_load()
                }
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "connect_step_slot"
            width: area.width
            height: area.height
            active: page.add_step === 1
            visible: active

            sourceComponent: AddDeviceConnectStep {
                objectName: "connect_step"
                // qmllint disable unqualified
                area_width: area.width
                area_height: area.height
                add_by_cable: page.add_by_cable
                add_kind_cable_ok: page.add_kind_cable_ok
                add_title_text: page.add_title_text
                add_steps: page.add_steps
                add_tips: page.add_tips
                wifi_network_name: page.wifi_network_name
                wifi_security_text: page.wifi_security_text
                wifi_password_text: page.wifi_password_text
                wifi_secret_message: page.wifi_secret_message
                wifi_secret_busy: page.wifi_secret_busy
                wifi_password_shown: page.wifi_password_shown
                wifi_join_code: page.wifi_join_code
                onWay_picked: cable => {
                    page.add_by_cable = cable
                    page.add_kind_chosen(page.add_chosen_kind, cable)
                }
                onWifi_password_show: page.wifi_password_show()
                onWifi_password_hide: page.wifi_password_hide()
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "find_step_slot"
            y: 44
            width: area.width
            height: Math.max(0, area.height - 92)
            active: page.add_step === 2
            visible: active

            sourceComponent: AddDeviceFindStep {
                objectName: "find_step"
                // qmllint disable unqualified
                area_width: area.width
                area_height: area.height
                add_new_devices: page.add_new_devices
                scanning: page.scanning
                onRefresh_requested: page.refresh_requested()
                onDevice_trust_marked: device => page.device_trust_marked(device)
                onOpen_tile_target: (target, device) => page.open_tile_target(target, device)
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "back_button_slot"
            y: area.height - 40
            width: 120
            height: 34
            active: page.add_step > 0
            visible: active

            sourceComponent: PushButton {
                objectName: "back_button"
                text: "‹  Back"
                primary: false
                onClicked: page.add_step = page.add_step - 1 // qmllint disable unqualified
            }
        }

        Loader {
            objectName: "next_button_slot"
            x: 132
            y: area.height - 40
            width: 200
            height: 34
            active: page.add_step === 1
            visible: active

            sourceComponent: PushButton {
                objectName: "next_button"
                text: "Next: find it  ›"
                // The find-it step shows before the search starts, so it shows the search as soon as it runs.
                onClicked: {
                    page.add_step = 2 // qmllint disable unqualified
                    page.refresh_requested() // qmllint disable unqualified
                }
            }
        }

        Loader {
            objectName: "finish_button_slot"
            x: 132
            y: area.height - 40
            width: 140
            height: 34
            active: page.add_step === 2
            visible: active

            sourceComponent: PushButton {
                objectName: "finish_button"
                text: "Finish"
                // Starting over first forgets the devices and clears a shown password before the page goes.
                onClicked: {
                    page.add_device_reset() // qmllint disable unqualified
                    page.task_close_requested() // qmllint disable unqualified
                }
            }
        }
    }
}
