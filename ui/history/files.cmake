# The Network History task page.
list(APPEND zorvik_qml_files
    history/HistoryChip.qml
    history/HistoryCountTile.qml
    history/HistoryDeviceLine.qml
    history/HistoryDeviceView.qml
    history/HistoryEventLine.qml
    history/HistoryTimeView.qml
    history/NetworkHistoryPage.qml
)
