import QtQuick
import QtQuick.Shapes

// The device is on Wi-Fi: a blue disc with three white waves over a dot.
Item {
    x: 86
    y: 26
    width: 20
    height: 20

    Rectangle {
        width: 20
        height: 20
        radius: 10
        color: "#ff2f7fd6"
        border.width: 1
        border.color: "#ffffffff"

        PicturePath {
            width: 20
            height: 20
            path: "M 5.2 8.4 Q 7.1908894 6.4166374 10 6.4166374 Q 12.809111 6.4166374 14.79921 8.399213 "
                  + "M 7 10.4 Q 8.252089 9.180585 10 9.180584 Q 11.747911 9.180584 13.000101 10.400098 "
                  + "M 8.7 12.3 Q 9.248053 11.78564 10 11.785641 Q 10.751947 11.785641 11.300241 12.300226"
            stroke_colour: "#ffffffff"
            stroke_width: 1.5
            cap_style: ShapePath.FlatCap
        }

        Rectangle {
            x: 8.8
            y: 14.2
            width: 2.6
            height: 2.6
            radius: 1.3
            color: "#ffffffff"
        }
    }
}
