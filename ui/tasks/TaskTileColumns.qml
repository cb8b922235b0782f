pragma ComponentBehavior: Bound

import QtQuick

// The task tiles in four topic columns. The columns share the width less the paddings and spacings in the ratio
// 1 : 1 : 1 : 0.72; each holds its heading bar and then its tiles, packed at the top.
Item {
    id: root

    property string security_alerts_title: ""
    property string security_alerts_description: ""

    readonly property var catalogue: [
        {
            heading: "Connections",
            share: 1,
            tiles: [
                {
                    title: "LAN Troubleshooting",
                    description: "Find and fix problems with the connection to your home network",
                    accent: "#d98b1f"
                },
                {
                    title: "Net Troubleshooting",
                    description: "Check your Internet connection, its response time and speed",
                    accent: "#6b7a93"
                },
                {
                    title: "Add a Device",
                    description: "Get help connecting a new device to your network",
                    accent: "#2fa84f"
                },
                {
                    title: "Wired Connection",
                    description: "Check the network cable (Ethernet port) and the speed of the link",
                    accent: "#3a7bd5"
                },
                {
                    title: "Wi-Fi Connection",
                    description: "View and connect to available wireless networks",
                    accent: "#2fd130"
                }
            ]
        },
        {
            heading: "Share",
            share: 1,
            tiles: [
                {
                    title: "Share a Folder",
                    description: "Let other computers open a folder on this computer",
                    accent: "#d9a21f"
                },
                {
                    title: "Share a Printer",
                    description: "Let other computers use a printer connected to this computer",
                    accent: "#6b7a93"
                },
                {
                    title: "Shares Troubleshooting",
                    description: "Get help diagnosing a sharing problem",
                    accent: "#d98b1f"
                }
            ]
        },
        {
            heading: "Control and Monitor",
            share: 1,
            tiles: [
                // Its title and description follow the number of alerts (TasksPage).
                {
                    title: "Security & Alerts",
                    description: "",
                    accent: "#e8892f"
                },
                {
                    title: "Net Access Control",
                    description: "Schedule when a device on your network can reach the Internet",
                    accent: "#c84a4a"
                },
                {
                    title: "Network History",
                    description: "See recent activity of devices and unknown visitors on your network",
                    accent: "#2fcf5a"
                },
                {
                    title: "Wi-Fi Defence",
                    description: "Check your wireless network for weak settings and unwanted visitors",
                    accent: "#8a5cc8"
                },
                {
                    title: "Admin & Passwords",
                    description: "Choose who can change things, and the password for joining the link",
                    accent: "#b0612a"
                }
            ]
        },
        {
            heading: "Operations",
            share: 0.72,
            tiles: [
                {
                    title: "Settings",
                    description: "Devices, link port, sounds, login and groups",
                    accent: "#6b7a93"
                },
                {
                    title: "Appearance",
                    description: "Colours, buttons, folders and the map",
                    accent: "#8a5cc8"
                },
                {
                    title: "Modules",
                    description: "See which add-on modules are installed",
                    accent: "#2f8f8f"
                }
            ]
        }
    ]
    signal tile_clicked(string title)

    // Paddings of 12 at both sides and three spacings of 12 leave W - 60 to share.
    readonly property real share_unit: Math.max(0, width - 60) / 3.72
    // Five tiles of 70 with spacings of 10 under the heading need 454 px, more than the page has at the window's
    // smallest size (900 x 600 gives 424): there the tiles give up height, down to 56, so none is cut off.
    readonly property real tile_height: Math.max(56, Math.min(70, (height - 24 - 40 - 4 * 10) / 5))

    Repeater {
        model: root.catalogue

        Item {
            id: column

            required property var modelData
            required property int index

            objectName: "tile_column_" + index
            x: 12 + index * (root.share_unit + 12)
            y: 12
            width: root.share_unit * modelData.share
            height: Math.max(0, root.height - 24)

            TopicHeading {
                objectName: "topic_heading_" + column.index
                width: column.width
                heading: column.modelData.heading
            }

            Repeater {
                model: column.modelData.tiles

                TaskTile {
                    required property var modelData
                    required property int index

                    readonly property bool counts_alerts: modelData.title === "Security & Alerts"

                    objectName: "task_tile_" + modelData.title
                    y: 40 + index * (root.tile_height + 10)
                    width: column.width
                    height: root.tile_height
                    title: counts_alerts ? root.security_alerts_title : modelData.title
                    description: counts_alerts ? root.security_alerts_description
                                               : modelData.description
                    icon: modelData.title
                    accent: modelData.accent
                    onClicked: root.tile_clicked(modelData.title)
                }
            }
        }
    }
}
