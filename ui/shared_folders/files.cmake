# The Shared Folders page: computers and their folder tiles, the kind pictures, the details panel and the share
# sign-in dialog.
list(APPEND zorvik_qml_files
    shared_folders/ActionLink.qml
    shared_folders/ComputerKindPicture.qml
    shared_folders/FolderCheckBadge.qml
    shared_folders/FolderDetailsPanel.qml
    shared_folders/FolderIcon.qml
    shared_folders/ShareGroupSection.qml
    shared_folders/ShareSignInDialog.qml
    shared_folders/SharedFolderTile.qml
    shared_folders/SharedFoldersPage.qml
    shared_folders/SignInLine.qml
    shared_folders/SmallDesktopComputerPicture.qml
    shared_folders/SmallLaptopPicture.qml
    shared_folders/SmallPhonePicture.qml
    shared_folders/SmallPrinterPicture.qml
    shared_folders/SmallRouterPicture.qml
    shared_folders/SmallServerPicture.qml
    shared_folders/SmallServerPictureUnit.qml
    shared_folders/SmallTelevisionPicture.qml
    shared_folders/SmallVirtualMachinePicture.qml
)
