# The device dialogs: details, picture picker, group chooser and friendly name.
list(APPEND zorvik_qml_files
    device_dialogs/DeviceChoiceRow.qml
    device_dialogs/DeviceDetailsDialog.qml
    device_dialogs/DeviceGroupChooser.qml
    device_dialogs/DeviceIconPicker.qml
    device_dialogs/DialogTextButton.qml
    device_dialogs/FriendlyNameDialog.qml
)
