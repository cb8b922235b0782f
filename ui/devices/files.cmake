# The Devices page: every device by group.
list(APPEND zorvik_qml_files
    devices/DevicesPage.qml
)
