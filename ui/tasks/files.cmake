# The Tasks page: its tiles and the frame that hosts one task page at a time.
list(APPEND zorvik_qml_files
    tasks/TasksPage.qml
)
