import QtQuick

// A desktop computer with a green screen showing a small desktop. Drawn in the 110 x 84 picture box at fixed
// coordinates.
DesktopFrame {
    screen_colour: "#ff14975a"

    ScreenEdgeBand {
        width: 63
        height: 21.5
        screen_radius: 2.5
        fill_colour: "#407df0ae"
    }

    Rectangle {
        x: 8
        y: 7
        width: 28
        height: 19
        radius: 2
        color: "#38ffffff"
    }

    Rectangle {
        x: 41
        y: 11
        width: 15
        height: 3
        radius: 1.5
        color: "#4affffff"
    }

    Rectangle {
        x: 41
        y: 17
        width: 11
        height: 3
        radius: 1.5
        color: "#4affffff"
    }

    ScreenEdgeBand {
        y: 33
        width: 63
        height: 6
        screen_radius: 2.5
        at_top: false
        fill_colour: "#45000000"
    }

    Rectangle {
        x: 4
        y: 34.5
        width: 3
        height: 3
        radius: 1.5
        color: "#aaffffff"
    }
}
