# The Add a Device task page: the kind chooser, the connection step with the Wi-Fi panel and the find-it step.
list(APPEND zorvik_qml_files
    add_device/AddDeviceConnectStep.qml
    add_device/AddDeviceFindStep.qml
    add_device/AddDeviceKindChooser.qml
    add_device/AddDeviceKindTile.qml
    add_device/AddDeviceNotThereHint.qml
    add_device/AddDevicePage.qml
    add_device/AddDeviceStepPill.qml
    add_device/AddDeviceStepRow.qml
    add_device/AddDeviceWayButton.qml
    add_device/AddDeviceWifiPanel.qml
    add_device/NewDeviceRow.qml
)
