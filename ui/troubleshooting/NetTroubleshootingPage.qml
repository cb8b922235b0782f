import QtQuick

Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property bool internet_check_busy: false
    property string internet_state: "untested"
    property string internet_verdict: ""
    property string internet_provider: ""
    property string public_address: ""
    property string isp_gateway: ""
    property string dns_used: ""
    property var dns_server_rows: null
    property string response_time_text: "-"
    property string download_speed_text: "-"
    property bool tool_busy: false
    property string tool_command_text: ""
    property string tool_output: ""
    // The tools field's text; the host keeps it while the page is closed.
    property string net_tool_target: ""

    signal internet_test_requested
    signal tool_requested(string tool, string target)
}
