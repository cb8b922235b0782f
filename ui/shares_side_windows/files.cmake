# The Zorvik Shares side windows: properties and transfers.
list(APPEND zorvik_qml_files
    shares_side_windows/SideWindowLooks.qml
    shares_side_windows/SideWindowColours.qml
    shares_side_windows/PropertiesRowView.qml
    shares_side_windows/PropertiesWindow.qml
    shares_side_windows/TransferListRow.qml
    shares_side_windows/TransfersWindow.qml
)
