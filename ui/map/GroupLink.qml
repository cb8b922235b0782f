import QtQuick

// One stroke of a folded group's link, from the map centre to its label. A group shown in full has none: its
// devices' own links bend at its label.
MapLink {
    id: link

    required property var model
    required property int index

    visible: model.collapsed
    end_x: model.x
    end_y: model.y
}
