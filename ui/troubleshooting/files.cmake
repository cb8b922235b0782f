# The troubleshooting task pages: Internet, home network and wired connection.
list(APPEND zorvik_qml_files
    troubleshooting/LanTroubleshootingPage.qml
    troubleshooting/NetTroubleshootingPage.qml
    troubleshooting/WiredConnectionPage.qml
)
