# The Appearance task page and its choice tiles.
list(APPEND zorvik_qml_files
    appearance/AppearancePage.qml
    appearance/AppearanceHeading.qml
    appearance/AppearanceDescription.qml
    appearance/ChoiceTile.qml
    appearance/ColourChoiceTile.qml
    appearance/MapBackgroundChoice.qml
    appearance/ButtonStyleChoice.qml
    appearance/ButtonStyleSwatch.qml
    appearance/LookSwitch.qml
)
