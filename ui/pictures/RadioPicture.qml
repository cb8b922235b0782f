import QtQuick

// A table radio: a brown cabinet with a speaker panel, a lit display, two knobs and a bent antenna.
Item {
    id: root

    component SpeakerHole: Rectangle {
        width: 2
        height: 2
        radius: 1
        color: "#d9b98f"
    }
    component Knob: EllipseShape {
        y: 46
        width: 11
        height: 11
        fill: "#d9dde0"
        outline_colour: "#8f9ba5"
        outline_width: 1
    }
    component KnobMark: Rectangle {
        y: 47
        width: 1.4
        height: 4
        color: "#5c6a75"
    }
    component Foot: Rectangle {
        y: 62
        width: 6
        height: 3
        radius: 1
        color: "#3a2514"
    }

    width: 110
    height: 84

    Rectangle { x: 62; y: 6; width: 1.6; height: 20; color: "#8f9ba5" }
    Rectangle { x: 62; y: 6; width: 16; height: 1.6; color: "#8f9ba5" }
    EllipseShape { x: 76; y: 4.5; width: 4.5; height: 4.5; fill: "#c3ccd4" }
    Rectangle { x: 20; y: 24; width: 70; height: 38; radius: 6; color: "#7a4b2a" }
    Rectangle { x: 20; y: 24; width: 70; height: 12; radius: 6; color: "#22ffffff" }
    Rectangle { x: 26; y: 31; width: 24; height: 25; radius: 3; color: "#2b2118" }
    SpeakerHole { x: 29; y: 35 }
    SpeakerHole { x: 34; y: 35 }
    SpeakerHole { x: 39; y: 35 }
    SpeakerHole { x: 44; y: 35 }
    SpeakerHole { x: 29; y: 41 }
    SpeakerHole { x: 34; y: 41 }
    SpeakerHole { x: 39; y: 41 }
    SpeakerHole { x: 44; y: 41 }
    SpeakerHole { x: 29; y: 47 }
    SpeakerHole { x: 34; y: 47 }
    SpeakerHole { x: 39; y: 47 }
    SpeakerHole { x: 44; y: 47 }
    Rectangle {
        x: 55
        y: 29
        width: 30
        height: 12
        radius: 2
        color: "#1c3b2c"
        border.width: 1
        border.color: "#0d1f16"
    }
    Rectangle { x: 58; y: 33; width: 20; height: 2; color: "#5de39a" }
    Rectangle { x: 58; y: 37; width: 12; height: 1.5; color: "#995de39a" }
    Knob { x: 58 }
    KnobMark { x: 63 }
    Knob { x: 73 }
    KnobMark { x: 78 }
    Foot { x: 26 }
    Foot { x: 78 }
}
