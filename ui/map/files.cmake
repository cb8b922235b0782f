# The Map page: the network drawn as a map.
list(APPEND zorvik_qml_files
    map/MapPage.qml
)
