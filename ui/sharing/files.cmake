# The Share a Folder and Share a Printer task pages and the stop-sharing question.
list(APPEND zorvik_qml_files
    sharing/ShareFolderPage.qml
    sharing/SharePrinterPage.qml
    sharing/StopSharingDialog.qml
)
