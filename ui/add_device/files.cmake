# The Add a Device task page.
list(APPEND zorvik_qml_files
    add_device/AddDevicePage.qml
)
