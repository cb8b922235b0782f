# The Help & Info task page and the About dialog.
list(APPEND zorvik_qml_files
    help/AboutDialog.qml
    help/HelpInfoPage.qml
)
