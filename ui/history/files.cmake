# The Network History task page.
list(APPEND zorvik_qml_files
    history/NetworkHistoryPage.qml
)
