import QtQuick
import Zorvik
import Zorvik.Native

// The Guide page in its slot of the main window. It has a file of its own and the slot loads it by address when the
// page is first shown, so its types are not read at start. Its inputs are the window's members under the page's own
// names (docs/names.md); the slot makes it in the main window's context, where `root` and `page_host` are the window's
// own.
GuidePage {
    id: guide_page

    // qmllint disable unqualified
    objectName: "guide_page"
    firewall_status_text: root.firewall_state_text
    firewall_alert_text: root.firewall_alert_text
    computer_firewall_rows: root.computer_firewall_rows
    advice_rows: root.advice_rows
    page_width: root.width - 12 - 12
    page_height: page_host.height

    // The help topics open their task page and start the work it shows first; titles compare
    // exactly, and any other title only opens.
    function open_task_page_from_guide(title) {
        root.open_task_page_by_title(title)
        switch (title) {
        case "Share a Folder":
            root.sharing_state_requested()
            root.share_search_requested()
            break
        case "Share a Printer":
            root.printers_refresh()
            root.printer_search_requested()
            break
        case "Shares Troubleshooting":
            root.fix_sharing_problems()
            break
        case "Net Troubleshooting":
            if (!root.internet_check_busy)
                root.internet_test_requested()
            break
        case "LAN Troubleshooting":
            root.lan_check_requested()
            break
        case "Wi-Fi Defence":
            root.wifi_review_requested()
            break
        case "Add a Device":
            root.add_step = 0
            root.add_device_reset()
            break
        }
    }

    onShow_page: page_number => {
        root.task_open = false
        root.main_page = page_number
    }
    onOpen_task_page: title => guide_page.open_task_page_from_guide(title)
    onOpen_link: address => root.support_link_opened(address)
    // qmllint enable unqualified
}
