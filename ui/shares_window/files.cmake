# The Zorvik Shares window (its own top-level window): header, toolbar, tabs, address bar, item area, status line.
list(APPEND zorvik_qml_files
    shares_window/SharesWindow.qml
    shares_window/SharesKeyScope.qml
    shares_window/SharesHeader.qml
    shares_window/SharesToolbar.qml
    shares_window/SharesToolbarButton.qml
    shares_window/toolbar_icons.js
    shares_window/SharesTabStrip.qml
    shares_window/SharesTabButton.qml
    shares_window/TabCloseButton.qml
    shares_window/NewTabButton.qml
    shares_window/SharesAddressBar.qml
    shares_window/PathPartsRow.qml
    shares_window/PathPartButton.qml
    shares_window/AddressBox.qml
    shares_window/ListMessagePanel.qml
    shares_window/EmptyFolderNotice.qml
    shares_window/SharesStatusLine.qml
    shares_window/SharesBusyBar.qml
)
