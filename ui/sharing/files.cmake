# The Share a Folder and Share a Printer task pages and the stop-sharing question.
list(APPEND zorvik_qml_files
    sharing/LocalPrinterRow.qml
    sharing/LocalShareRow.qml
    sharing/NetworkPrinterRow.qml
    sharing/NetworkShareComputer.qml
    sharing/NetworkShareRow.qml
    sharing/ShareAccessSwitch.qml
    sharing/ShareCard.qml
    sharing/ShareFolderForm.qml
    sharing/ShareFolderPage.qml
    sharing/ShareFormBox.qml
    sharing/ShareMessageBox.qml
    sharing/SharePrinterPage.qml
    sharing/SharingAccountBox.qml
    sharing/SharingHeading.qml
    sharing/SharingStatusBox.qml
    sharing/StopSharingDialog.qml
)
