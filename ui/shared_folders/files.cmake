# The Shared Folders page: computers and their folder tiles, the kind pictures, the details panel and the share
# sign-in dialog.
list(APPEND zorvik_qml_files
    shared_folders/ActionLink.qml
    shared_folders/ComputerKindPicture.qml
    shared_folders/DesktopComputerPicture.qml
    shared_folders/FolderCheckBadge.qml
    shared_folders/FolderDetailsPanel.qml
    shared_folders/FolderIcon.qml
    shared_folders/LaptopPicture.qml
    shared_folders/PhonePicture.qml
    shared_folders/PrinterPicture.qml
    shared_folders/RouterPicture.qml
    shared_folders/ServerPicture.qml
    shared_folders/ServerPictureUnit.qml
    shared_folders/ShareGroupSection.qml
    shared_folders/ShareSignInDialog.qml
    shared_folders/SharedFolderTile.qml
    shared_folders/SharedFoldersPage.qml
    shared_folders/SignInLine.qml
    shared_folders/TelevisionPicture.qml
    shared_folders/VirtualMachinePicture.qml
)
