# The troubleshooting task pages: Internet, home network, wired connection and sharing.
list(APPEND zorvik_qml_files
    troubleshooting/LanCheckRow.qml
    troubleshooting/LanTroubleshootingPage.qml
    troubleshooting/NetInfoRow.qml
    troubleshooting/NetServerRow.qml
    troubleshooting/NetServersPlaceholder.qml
    troubleshooting/NetStatCard.qml
    troubleshooting/NetTestMessage.qml
    troubleshooting/NetToolButton.qml
    troubleshooting/NetTroubleshootingPage.qml
    troubleshooting/PortDetailColumn.qml
    troubleshooting/ShareCheckRow.qml
    troubleshooting/SharesTroubleshootingPage.qml
    troubleshooting/WiredConnectionPage.qml
    troubleshooting/WiredPortCard.qml
)
