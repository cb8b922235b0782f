# The Wi-Fi task pages: joining a network and checking its defences.
list(APPEND zorvik_qml_files
    wifi/DefenceCheckCard.qml
    wifi/RouterCheckLine.qml
    wifi/UnapprovedDeviceRow.qml
    wifi/WifiConnectedBadge.qml
    wifi/WifiConnectionPage.qml
    wifi/WifiDefencePage.qml
    wifi/WifiJoinPanel.qml
    wifi/WifiNetworkCard.qml
    wifi/WifiPasswordCheckPanel.qml
)
