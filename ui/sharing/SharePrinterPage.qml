import QtQuick
import Zorvik
import Zorvik.Native

// The Share a Printer page: one scrolling column with the printing status and its set-up button, this computer's
// printers with their actions and the page's message, the printers found on the network, and two notes on sharing
// printers. It only binds: everything shown is an input, every action a signal.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property bool printing_ready: false
    property string printer_status_text: ""
    property bool printer_setup_busy: false
    property bool printer_busy: false
    property RowListModel printer_list: null
    property string printer_message: ""
    property bool printer_message_ok: false
    property bool printer_search_busy: false
    property RowListModel network_printer_list: null
    property string printer_search_text: ""
    // The printer whose removal is being asked about; the frame keeps it.
    property string confirm_remove_printer: ""

    readonly property real column_width: Math.max(0, page.page_width - 62)
    readonly property real visible_height: Math.max(0, page.page_height - 132)
    readonly property int printer_count: page.printer_list ? page.printer_list.count : 0
    readonly property bool rows_busy: page.printer_busy || page.printer_setup_busy

    signal printing_setup_requested
    signal printer_sharing_on_requested
    signal printer_search_requested
    signal printer_sharing_changed(string printer, bool shared)
    signal test_page_requested(string printer)
    signal printer_removed(string printer)
    signal network_printer_added(int printer)
    signal network_printer_removed(int printer)

    width: page.page_width
    height: page.page_height

    Flickable {
        id: scroll_area

        objectName: "share_printer_scroll_area"
        x: 24
        y: 116
        width: page.column_width
        height: page.visible_height
        clip: true
        contentWidth: page.column_width
        contentHeight: printer_column.height + 40
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: printer_column

            objectName: "share_printer_column"
            width: page.column_width
            spacing: 8

            SharingStatusBox {
                objectName: "printing_status_box"
                width: page.column_width
                ready: page.printing_ready
                sentence: page.printer_status_text
                button_text: page.printer_setup_busy ? "Setting up..."
                                                     : (page.printing_ready ? "Set up sharing" : "Set up printing")
                button_enabled: !page.printer_setup_busy
                onButton_clicked: {
                    if (page.printing_ready)
                        page.printer_sharing_on_requested()
                    else
                        page.printing_setup_requested()
                }
            }

            Loader {
                objectName: "printers_busy_slot"
                width: page.column_width
                active: page.rows_busy
                visible: active

                sourceComponent: BusyBar {
                    objectName: "printers_busy_bar"
                    height: 4
                    busy: true
                }
            }

            SharingHeading {
                objectName: "printers_heading"
                width: page.column_width
                text: "Printers on this computer"
                color: Themed.text(137, 0.88, 0.361, 1)
            }

            Repeater {
                model: page.printer_list

                LocalPrinterRow {
                    required property var model
                    required property int index

                    objectName: "printer_row_" + index
                    width: page.column_width // qmllint disable unqualified
                    printer_name: model.printer_name
                    status_line: model.status_line
                    is_shared: model.is_shared
                    busy: page.rows_busy // qmllint disable unqualified
                    confirm_remove_printer: page.confirm_remove_printer // qmllint disable unqualified
                    onSharing_changed: (printer, shared) => page.printer_sharing_changed(printer, shared) // qmllint disable unqualified
                    onTest_page_requested: printer => page.test_page_requested(printer) // qmllint disable unqualified
                    onRemoved: printer => page.printer_removed(printer) // qmllint disable unqualified
                    onConfirm_changed: printer => page.confirm_remove_printer = printer // qmllint disable unqualified
                }
            }

            Loader {
                objectName: "no_printers_slot"
                width: page.column_width
                active: page.printer_count === 0
                visible: active

                sourceComponent: PlainLabel {
                    objectName: "no_printers_note"
                    text: "No printer is set up on this computer."
                    font.pixelSize: 13
                    maximumLineCount: 1
                    color: Themed.text(142.5, 0.151, 0.416, 1)
                }
            }

            Loader {
                objectName: "printer_message_slot"
                width: page.column_width
                active: page.printer_message !== ""
                visible: active

                sourceComponent: ShareMessageBox {
                    objectName: "printer_message_box"
                    message: page.printer_message // qmllint disable unqualified
                    good: page.printer_message_ok // qmllint disable unqualified
                }
            }

            Item {
                objectName: "network_printers_header"
                width: page.column_width
                height: 36

                SharingHeading {
                    objectName: "network_printers_heading"
                    y: 1
                    height: 34
                    text: "Printers on your network"
                    verticalAlignment: Text.AlignVCenter
                    color: Themed.text(137, 0.88, 0.361, 1)
                }

                PushButton {
                    objectName: "network_printers_button"
                    x: page.column_width - 150
                    y: 1
                    width: 150
                    primary: false
                    text: page.printer_search_busy ? "Looking..." : "Look again"
                    enabled: !page.printer_search_busy
                    onClicked: page.printer_search_requested()
                }
            }

            Loader {
                objectName: "network_printers_busy_slot"
                width: page.column_width
                active: page.printer_search_busy
                visible: active

                sourceComponent: BusyBar {
                    objectName: "network_printers_busy_bar"
                    height: 4
                    busy: true
                }
            }

            Repeater {
                model: page.network_printer_list

                NetworkPrinterRow {
                    required property var model
                    required property int index

                    objectName: "network_printer_row_" + index
                    width: page.column_width // qmllint disable unqualified
                    title: model.title
                    detail_line: model.detail_line
                    is_added: model.is_added
                    busy: page.rows_busy // qmllint disable unqualified
                    onAdd_requested: page.network_printer_added(index) // qmllint disable unqualified
                    onRemove_requested: page.network_printer_removed(index) // qmllint disable unqualified
                }
            }

            Loader {
                objectName: "network_printers_note_slot"
                width: page.column_width
                active: page.printer_search_text !== ""
                visible: active

                sourceComponent: PlainLabel {
                    objectName: "network_printers_note"
                    text: page.printer_search_text // qmllint disable unqualified
                    font.pixelSize: 13
                    wrapMode: Text.WordWrap
                    color: Themed.text(142.5, 0.151, 0.416, 1)
                }
            }

            PlainLabel {
                objectName: "printer_home_note"
                width: page.column_width
                text: "Only share a printer with people on your home network. Sharing opens the printing port for home addresses only."
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                color: Themed.text(142.5, 0.151, 0.416, 1)
            }

            PlainLabel {
                objectName: "printer_limits_note"
                width: page.column_width
                text: "Printing between Windows and Linux is limited, because it would mean keeping a password where other programs can read it. If a printer is shared by a different kind of computer, add it using that computer's own printer settings."
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                color: Themed.text(142.5, 0.151, 0.416, 1)
            }
        }
    }

    PageScrollBar {
        objectName: "share_printer_scroll_bar"
        x: page.page_width - 35
        y: 116
        height: page.visible_height
        view: scroll_area
    }
}
