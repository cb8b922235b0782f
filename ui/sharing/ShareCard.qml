import QtQuick

// A card of the Share a Folder page: a framed box whose cells stack 8 apart, 14 in from its edges.
Rectangle {
    id: card

    property real cell_width: Math.max(0, card.width - 28)
    default property alias cells: cell_column.data

    height: cell_column.height
    radius: 10
    border.width: 1

    Column {
        id: cell_column

        x: 14
        width: card.cell_width
        topPadding: 14
        bottomPadding: 14
        spacing: 8
    }
}
