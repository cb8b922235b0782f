# The Zorvik Shares window's menu and in-window dialogs.
list(APPEND zorvik_qml_files
    shares_dialogs/SharesMenu.qml
    shares_dialogs/OpenWithChooser.qml
    shares_dialogs/SharesAboutBox.qml
    shares_dialogs/SharesSignInDialog.qml
    shares_dialogs/SharesDialogOverlay.qml
)
