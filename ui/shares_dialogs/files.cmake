# The Zorvik Shares window's menu and in-window dialogs.
list(APPEND zorvik_qml_files
    shares_dialogs/SharesMenu.qml
    shares_dialogs/SharesMenuEntry.qml
    shares_dialogs/SharesMenuShadow.qml
    shares_dialogs/OpenWithChooser.qml
    shares_dialogs/OpenWithProgramRow.qml
    shares_dialogs/OpenWithOtherHeader.qml
    shares_dialogs/SharesAboutBox.qml
    shares_dialogs/SharesSignInDialog.qml
    shares_dialogs/DialogTextBox.qml
    shares_dialogs/BoxPlaceholder.qml
    shares_dialogs/SignInErrorLine.qml
    shares_dialogs/RememberCheckMark.qml
    shares_dialogs/NewFolderNameBox.qml
    shares_dialogs/SharesDialogOverlay.qml
    shares_dialogs/SharesDialogMessage.qml
    shares_dialogs/SameForRestCheckBox.qml
)
