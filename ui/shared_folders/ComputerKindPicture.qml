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
        sourceComponent: SmallVirtualMachinePicture {}
    }
    Loader {
        active: chooser.picture === "laptop"
        sourceComponent: SmallLaptopPicture {}
    }
    Loader {
        active: chooser.picture === "server"
        sourceComponent: SmallServerPicture {}
    }
    Loader {
        active: chooser.picture === "router"
        sourceComponent: SmallRouterPicture {}
    }
    Loader {
        active: chooser.picture === "tv"
        sourceComponent: SmallTelevisionPicture {}
    }
    Loader {
        active: chooser.picture === "phone"
        sourceComponent: SmallPhonePicture {}
    }
    Loader {
        active: chooser.picture === "printer"
        sourceComponent: SmallPrinterPicture {}
    }
    Loader {
        active: chooser.picture === "desktop"
        sourceComponent: SmallDesktopComputerPicture {}
    }
}
