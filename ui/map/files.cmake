# The Map page: the network drawn as a map.
list(APPEND zorvik_qml_files
    map/MapPage.qml
    map/MapNode.qml
    map/IntruderBadge.qml
    map/MapLink.qml
    map/DeviceLink.qml
    map/GroupLink.qml
    map/MapOrbit.qml
    map/MapFilterChip.qml
    map/MapGroupLabel.qml
    map/MapGroupPopup.qml
    map/MapGroupMemberRow.qml
    map/MapStarField.qml
)
