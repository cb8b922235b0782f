import QtQuick
import QtQuick.Shapes
import Zorvik

// One device's picture drawn with shapes: its kind's drawing on a pedestal, with status marks over it. Always
// 110 x 84. Each place holds its picture only while its test holds, so a drawing carries just what it shows; kinds
// are compared whole and case-sensitively. DevicePictureWidget shows it, and the sheet of parts is drawn with it.
SmoothDrawing {
    id: root

    property string kind: ""
    property bool warning: false
    property bool wifi: false
    property bool linked: false
    property bool trusted: false
    property bool online: true
    // Which part of the picture it draws: "" the whole picture, or only "pedestal", "kind" (the kind's drawing) or
    // "marks"; the sheet of parts draws each part on its own.
    property string part: ""

    readonly property color pedestal_dark: Themed.plain(140.9, 0.793, 0.227)
    readonly property color pedestal_middle: Themed.plain(141, 0.755, 0.416)
    readonly property color pedestal_top_light: Themed.plain(138, 0.531, 0.761)
    readonly property color pedestal_top_dark: Themed.plain(139.8, 0.746, 0.478)
    readonly property bool badges_allowed: kind !== "internet" && kind !== "router"
    readonly property bool shows_kind: part === "" || part === "kind"
    readonly property bool shows_marks: part === "" || part === "marks"

    width: 110
    height: 84
    // The sheet of parts (a part in each cell) is drawn larger and averaged down itself, all at once.
    smoothed: part === ""

    // The pedestal, under everything else.
    Loader {
        objectName: "pedestal_place"
        active: root.part === "" || root.part === "pedestal"
        sourceComponent: Item {
            // qmllint disable unqualified
            width: 110
            height: 84

            EllipseShape {
                objectName: "pedestal_glow"
                x: 4
                y: 50
                width: 102
                height: 34
                fill: root.online ? "#22b6f26b" : "#00000000"
            }

            EllipseShape {
                x: 10
                y: 58
                width: 90
                height: 26
                fill: "#66000000"
            }

            EllipseShape {
                x: 14
                y: 58
                width: 82
                height: 24
                fill: root.pedestal_dark
            }

            Rectangle {
                x: 14
                y: 69
                width: 82
                height: 8
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: root.pedestal_dark }
                    GradientStop { position: 0.5; color: root.pedestal_middle }
                    GradientStop { position: 1; color: root.pedestal_dark }
                }
            }

            EllipseShape {
                objectName: "pedestal_top"
                x: 14
                y: 52
                width: 82
                height: 24
                fill_gradient: LinearGradient {
                    x1: 0
                    y1: 0
                    x2: 0
                    y2: 24
                    GradientStop { position: 0; color: root.pedestal_top_light }
                    GradientStop { position: 1; color: root.pedestal_top_dark }
                }
                outline_colour: root.online ? "#ffb6f26b" : "#ff7a869a"
                outline_width: 2
            }

            EllipseShape {
                x: 28
                y: 57
                width: 54
                height: 14
                fill: "#18ffffff"
            }
            // qmllint enable unqualified
        }
    }

    Loader {
        objectName: "place_0"
        active: root.shows_kind && root.kind === "internet"
        sourceComponent: InternetPicture {}
    }

    Loader {
        objectName: "place_1"
        active: root.shows_kind && root.kind === "router"
        sourceComponent: RouterPicture {}
    }

    Loader {
        objectName: "place_2"
        active: root.shows_kind && (root.kind === "this-pc" || root.kind === "pc")
        sourceComponent: DesktopComputerPicture {}
    }

    Loader {
        objectName: "place_3"
        active: root.shows_kind && root.kind === "vm"
        sourceComponent: VirtualMachinePicture {}
    }

    Loader {
        objectName: "place_4"
        active: root.shows_kind && root.kind === "phone"
        sourceComponent: PhonePicture {}
    }

    Loader {
        objectName: "place_5"
        active: root.shows_kind && root.kind === "tablet"
        sourceComponent: TabletPicture {}
    }

    Loader {
        objectName: "place_6"
        active: root.shows_kind && root.kind === "printer"
        sourceComponent: PrinterPicture {}
    }

    Loader {
        objectName: "place_7"
        active: root.shows_kind && root.kind === "aio"
        sourceComponent: AllInOnePrinterPicture {}
    }

    Loader {
        objectName: "place_8"
        active: root.shows_kind && root.kind === "switch"
        sourceComponent: SwitchPicture {}
    }

    Loader {
        objectName: "place_9"
        active: root.shows_kind && root.kind === "laptop"
        sourceComponent: LaptopPicture {}
    }

    Loader {
        objectName: "place_10"
        active: root.shows_kind && root.kind === "light"
        sourceComponent: LightPicture {}
    }

    Loader {
        objectName: "place_11"
        active: root.shows_kind && root.kind === "nas"
        sourceComponent: NasPicture {}
    }

    Loader {
        objectName: "place_12"
        active: root.shows_kind && root.kind === "nesthub"
        sourceComponent: NestHubPicture {}
    }

    Loader {
        objectName: "place_13"
        active: root.shows_kind && root.kind === "echoshow"
        sourceComponent: EchoShowPicture {}
    }

    Loader {
        objectName: "place_14"
        active: root.shows_kind && root.kind === "scanner"
        sourceComponent: ScannerPicture {}
    }

    Loader {
        objectName: "place_15"
        active: root.shows_kind && root.kind === "nest"
        sourceComponent: NestPicture {}
    }

    Loader {
        objectName: "place_16"
        active: root.shows_kind && root.kind === "server"
        sourceComponent: ServerPicture {}
    }

    Loader {
        objectName: "place_17"
        active: root.shows_kind && root.kind === "aircon"
        sourceComponent: AirconPicture {}
    }

    Loader {
        objectName: "place_18"
        active: root.shows_kind && root.kind === "heater"
        sourceComponent: HeaterPicture {}
    }

    Loader {
        objectName: "place_19"
        active: root.shows_kind && root.kind === "plug"
        sourceComponent: PlugPicture {}
    }

    Loader {
        objectName: "place_20"
        active: root.shows_kind && root.kind === "tv"
        sourceComponent: TvPicture {}
    }

    Loader {
        objectName: "place_21"
        active: root.shows_kind && root.kind === "mediapc"
        sourceComponent: MediaPcPicture {}
    }

    Loader {
        objectName: "place_22"
        active: root.shows_kind && root.kind === "speaker"
        sourceComponent: SpeakerPicture {}
    }

    Loader {
        objectName: "place_23"
        active: root.shows_kind && root.kind === "radio"
        sourceComponent: RadioPicture {}
    }

    Loader {
        objectName: "place_24"
        active: root.shows_kind && root.kind === "camera"
        sourceComponent: CameraPicture {}
    }

    Loader {
        objectName: "place_25"
        active: root.shows_kind && root.kind === "repeater"
        sourceComponent: RepeaterPicture {}
    }

    Loader {
        objectName: "place_26"
        active: root.shows_kind && root.kind === "doorbell"
        sourceComponent: DoorbellPicture {}
    }

    Loader {
        objectName: "place_27"
        active: root.shows_kind && root.kind === "device"
        sourceComponent: OtherDevicePicture {}
    }

    Loader {
        objectName: "place_28"
        active: root.shows_marks && root.warning
        sourceComponent: WarningBadgePicture {}
    }

    Loader {
        objectName: "place_29"
        active: root.shows_marks && root.wifi && root.badges_allowed
        sourceComponent: WifiBadgePicture {}
    }

    Loader {
        id: link_place

        objectName: "place_30"
        active: root.shows_marks && root.linked && root.badges_allowed
        sourceComponent: LinkBadgePicture {}
    }

    // The marks follow the widget's inputs for as long as they exist.
    Binding {
        target: link_place.item
        property: "wifi"
        value: root.wifi
        when: link_place.item !== null
    }

    Loader {
        id: trust_place

        objectName: "place_31"
        active: root.shows_marks && root.kind !== "internet"
        sourceComponent: TrustBadgePicture {}
    }

    Binding {
        target: trust_place.item
        property: "trusted"
        value: root.trusted
        when: trust_place.item !== null
    }
}
