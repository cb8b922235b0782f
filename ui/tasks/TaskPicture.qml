import QtQuick
import QtQuick.Shapes
import Zorvik

// A task tile's line picture, drawn in one colour on a 32-unit square and fitted into the item. The drawings are
// strokes of 2.3 units with round caps and joins (1.9 for the socket's contacts) and a few filled dots.
Item {
    id: root

    // The task title whose picture is drawn; an unknown title draws nothing.
    property string picture: ""
    property color colour: "#ffffff"

    readonly property var drawing: root.drawings[root.picture] ?? ({})
    readonly property var drawings: ({
            "LAN Troubleshooting": {
                lines: root.rounded_box(12, 3.5, 8, 7, 1.5) + " M16,10.5 L16,22 M6,22 L6,16.5 L26,16.5 L26,22 "
                       + root.rounded_box(2.5, 22, 7, 6.5, 1.5) + root.rounded_box(12.5, 22, 7, 6.5, 1.5)
                       + root.rounded_box(22.5, 22, 7, 6.5, 1.5)
            },
            "Net Troubleshooting": {
                lines: root.ellipse(16, 16, 12, 12) + root.ellipse(16, 16, 5.2, 12)
                       + " M4,16 L28,16 M5.5,9.5 L26.5,9.5 M5.5,22.5 L26.5,22.5"
            },
            "Add a Device": {
                lines: root.rounded_box(3, 5, 26, 17, 2.5)
                       + " M16,22 L16,28 M11,28 L21,28 M16,9.5 L16,17.5 M12,13.5 L20,13.5"
            },
            "Wired Connection": {
                lines: "M5.5,21 L5.5,9.5 A2,2 0 0,1 7.5,7.5 L24.5,7.5 A2,2 0 0,1 26.5,9.5 L26.5,21 L21,21 L21,24.5"
                       + " L11,24.5 L11,21 Z M16,24.5 L16,29.5",
                thin_lines: "M10,11.5 L10,16.5 M13,11.5 L13,16.5 M16,11.5 L16,16.5 M19,11.5 L19,16.5 M22,11.5 L22,16.5"
            },
            "Wi-Fi Connection": {
                lines: "M3.5,12.5 A17,17 0 0,1 28.5,12.5 M8,17.5 A10.5,10.5 0 0,1 24,17.5"
                       + " M12.3,22.3 A4.3,4.3 0 0,1 19.7,22.3",
                dots: root.ellipse(16, 26.5, 1.6, 1.6)
            },
            "Share a Folder": {
                lines: "M3.5,8.5 A2,2 0 0,1 5.5,6.5 L12.5,6.5 L15.5,10 L26.5,10 A2,2 0 0,1 28.5,12 L28.5,25"
                       + " A2,2 0 0,1 26.5,27 L5.5,27 A2,2 0 0,1 3.5,25 Z M11.5,19 L20.5,19 M17.5,15 L21.5,19 L17.5,23"
            },
            "Share a Printer": {
                lines: "M9,11 L9,4.5 L23,4.5 L23,11 " + root.rounded_box(3.5, 11, 25, 12, 2.5)
                       + root.rounded_box(9, 18, 14, 9.5, 1),
                dots: root.ellipse(23.5, 15, 1.1, 1.1)
            },
            "Shares Troubleshooting": {
                lines: "M3,8.5 L10,8.5 L12.5,11.7 L25,11.7 L25,15 M3,8.5 L3,24 A2,2 0 0,0 5,26 L13,26 "
                       + root.ellipse(21, 21, 5, 5) + " M24.8,24.8 L29.5,29.5"
            },
            "Security & Alerts": {
                lines: "M16,4 L29.5,27.5 L2.5,27.5 Z M16,12.5 L16,19.5",
                dots: root.ellipse(16, 23.3, 1.2, 1.2)
            },
            "Net Access Control": {
                lines: root.rounded_box(6, 14, 20, 14, 3) + " M10.5,14 L10.5,10 A5.5,5.5 0 0,1 21.5,10 L21.5,14"
                       + " M16,22.5 L16,25",
                dots: root.ellipse(16, 21, 1.8, 1.8)
            },
            "Network History": {
                lines: "M5.2,9.5 A12,12 0 1,1 4,16 M4.5,3.5 L4.5,10 L11,10 M16,9 L16,16.5 L21,19.5"
            },
            "Wi-Fi Defence": {
                lines: "M16,3 L27.5,7 L27.5,16 C27.5,22 22,26.5 16,29 C10,26.5 4.5,22 4.5,16 L4.5,7 Z"
                       + " M10.5,15.3 A7.7,7.7 0 0,1 21.5,15.3 M12.9,18.4 A4.2,4.2 0 0,1 19.1,18.4",
                dots: root.ellipse(16, 21.5, 1.3, 1.3)
            },
            "Admin & Passwords": {
                lines: root.ellipse(10, 22, 6, 6) + " M14.5,17.5 L28,4 M23,9 L26.5,12.5 M19.5,12.5 L22.5,15.5",
                dots: root.ellipse(10, 22, 1.4, 1.4)
            },
            "Settings": {
                lines: "M13.70,6.06 L14.30,2.91 L17.70,2.91 L18.30,6.06 L21.40,7.35 L24.05,5.54 L26.46,7.95"
                       + " L24.65,10.60 L25.94,13.70 L29.09,14.30 L29.09,17.70 L25.94,18.30 L24.65,21.40 L26.46,24.05"
                       + " L24.05,26.46 L21.40,24.65 L18.30,25.94 L17.70,29.09 L14.30,29.09 L13.70,25.94 L10.60,24.65"
                       + " L7.95,26.46 L5.54,24.05 L7.35,21.40 L6.06,18.30 L2.91,17.70 L2.91,14.30 L6.06,13.70"
                       + " L7.35,10.60 L5.54,7.95 L7.95,5.54 L10.60,7.35 Z " + root.ellipse(16, 16, 4.6, 4.6)
            },
            "Appearance": {
                lines: "M15.5,28.5 C9,28.5 3.5,23 3.5,16 C3.5,9 9,3.5 16,3.5 C23,3.5 28.5,8.5 28.5,14.5"
                       + " C28.5,19 26.5,21.8 23.5,21.8 L19.8,21.8 C18.5,21.8 17.8,23 17.8,25.3"
                       + " C17.8,27 17,28.5 15.5,28.5 Z",
                dots: root.ellipse(9.5, 16, 1.7, 1.7) + root.ellipse(12.5, 9.8, 1.7, 1.7)
                      + root.ellipse(19.5, 9.3, 1.7, 1.7) + root.ellipse(24, 14.5, 1.7, 1.7)
            },
            "Modules": {
                lines: root.rounded_box(3.5, 3.5, 10.5, 10.5, 2.5) + root.rounded_box(18, 3.5, 10.5, 10.5, 2.5)
                       + root.rounded_box(3.5, 18, 10.5, 10.5, 2.5) + " M23.2,18.5 L23.2,28 M18.5,23.2 L28,23.2"
            }
        })

    function rounded_box(x: real, y: real, w: real, h: real, r: real): string {
        return " M" + (x + r) + "," + y + " L" + (x + w - r) + "," + y + " A" + r + "," + r + " 0 0,1 " + (x + w) + ","
               + (y + r) + " L" + (x + w) + "," + (y + h - r) + " A" + r + "," + r + " 0 0,1 " + (x + w - r) + ","
               + (y + h) + " L" + (x + r) + "," + (y + h) + " A" + r + "," + r + " 0 0,1 " + x + "," + (y + h - r)
               + " L" + x + "," + (y + r) + " A" + r + "," + r + " 0 0,1 " + (x + r) + "," + y + " Z"
    }

    function ellipse(cx: real, cy: real, rx: real, ry: real): string {
        return " M" + (cx - rx) + "," + cy + " A" + rx + "," + ry + " 0 1,1 " + (cx + rx) + "," + cy + " A" + rx + ","
               + ry + " 0 1,1 " + (cx - rx) + "," + cy + " Z"
    }

    Accessible.role: Accessible.Graphic
    Accessible.name: ""

    SmoothDrawing {
        width: 32
        height: 32
        scale: Math.min(root.width, root.height) / 32
        transformOrigin: Item.TopLeft

        Shape {
            width: 32
            height: 32
            antialiasing: true

            ShapePath {
                fillColor: "transparent"
                strokeColor: root.colour
                strokeWidth: 2.3
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                miterLimit: 4
                fillRule: ShapePath.WindingFill

                PathSvg {
                    path: root.drawing.lines ?? ""
                }
            }
            ShapePath {
                fillColor: "transparent"
                strokeColor: root.colour
                strokeWidth: 1.9
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                miterLimit: 4
                fillRule: ShapePath.WindingFill

                PathSvg {
                    path: root.drawing.thin_lines ?? ""
                }
            }
            ShapePath {
                fillColor: root.colour
                strokeColor: "transparent"
                strokeWidth: -1
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                miterLimit: 4
                fillRule: ShapePath.WindingFill

                PathSvg {
                    path: root.drawing.dots ?? ""
                }
            }
        }
    }
}
