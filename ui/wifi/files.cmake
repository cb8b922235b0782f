# The Wi-Fi task pages: joining a network and checking its defences.
list(APPEND zorvik_qml_files
    wifi/WifiConnectionPage.qml
    wifi/WifiDefencePage.qml
)
