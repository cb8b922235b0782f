import QtQuick

// One stroke of a device's link. The router, at the centre, has none; a device the map leaves out has none either.
MapLink {
    id: link

    required property var model
    required property int index
    property color on_colour: "transparent"
    property color off_colour: "transparent"

    visible: model.entry_kind !== "router" && !model.map_flag
    end_x: model.map_x
    end_y: model.map_y
    corner_x: model.map_alt_x
    corner_y: model.map_alt_y
    line_colour: model.is_online ? on_colour : off_colour
}
