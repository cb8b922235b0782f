# The Help & Info task page and the About dialog.
list(APPEND zorvik_qml_files
    help/AboutDialog.qml
    help/HelpBlockRow.qml
    help/HelpInfoPage.qml
    help/HelpTopicView.qml
    help/InfoCentre.qml
)
