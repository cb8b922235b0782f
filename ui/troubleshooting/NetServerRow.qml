import QtQuick
import Zorvik

// One name server of this computer: its address in bold, its description beside it; white and amber stripes.
NetInfoRow {
    even_colour: Themed.background(0, 0, 1, 1)
    odd_colour: Themed.background(42.4, 0.067, 0.992, 1)
    label_weight: 700
    label_colour: Themed.text(144, 0.82, 0.239, 1)
    value_weight: 400
    value_colour: Themed.text(151, 0.354, 0.322, 1)
}
