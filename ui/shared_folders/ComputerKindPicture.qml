import QtQuick
import Zorvik

// A computer's kind as a small picture; kind words compare exactly, and any other word is a desktop computer.
Item {
    id: chooser

    property string kind: ""

    readonly property string picture: {
        switch (chooser.kind) {
        case "vm":
            return "vm"
        case "laptop":
            return "laptop"
        case "server":
        case "nas":
            return "server"
        case "router":
        case "switch":
        case "repeater":
            return "router"
        case "tv":
        case "mediapc":
            return "tv"
        case "phone":
        case "tablet":
            return "phone"
        case "printer":
        case "scanner":
            return "printer"
        default:
            return "desktop"
        }
    }

    objectName: "kind_picture_" + chooser.picture
    width: 34
    height: 28

    Loader {
        active: chooser.picture === "vm"
        sourceComponent: VirtualMachinePicture {}
    }
    Loader {
        active: chooser.picture === "laptop"
        sourceComponent: LaptopPicture {}
    }
    Loader {
        active: chooser.picture === "server"
        sourceComponent: ServerPicture {}
    }
    Loader {
        active: chooser.picture === "router"
        sourceComponent: RouterPicture {}
    }
    Loader {
        active: chooser.picture === "tv"
        sourceComponent: TelevisionPicture {}
    }
    Loader {
        active: chooser.picture === "phone"
        sourceComponent: PhonePicture {}
    }
    Loader {
        active: chooser.picture === "printer"
        sourceComponent: PrinterPicture {}
    }
    Loader {
        active: chooser.picture === "desktop"
        sourceComponent: DesktopComputerPicture {}
    }
}
