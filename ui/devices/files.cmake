# The Devices page: every device by group.
list(APPEND zorvik_qml_files
    devices/DevicesPage.qml
    devices/DeviceGroupSection.qml
    devices/DeviceListEntry.qml
    devices/DeviceRow.qml
    devices/CompactDeviceRow.qml
    devices/StatusChip.qml
)
