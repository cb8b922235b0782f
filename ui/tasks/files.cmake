# The Tasks page: its tiles and the frame that hosts one task page at a time.
list(APPEND zorvik_qml_files
    tasks/TasksPage.qml
    tasks/TaskTileColumns.qml
    tasks/TaskTile.qml
    tasks/TaskPicture.qml
    tasks/TopicHeading.qml
    tasks/TaskFrame.qml
    tasks/HeaderLink.qml
    tasks/BackToPageLink.qml
    tasks/TaskPlaceholderCard.qml
)
