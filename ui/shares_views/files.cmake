# The Zorvik Shares window's views: the places sidebar, the grid items, the Details rows, the computer tiles and
# their pictures.
list(APPEND zorvik_qml_files
    shares_views/PlacesSidebar.qml
    shares_views/ShareGridItem.qml
    shares_views/ShareDetailsRow.qml
    shares_views/ComputerTile.qml
)
