# The Appearance task page.
list(APPEND zorvik_qml_files
    appearance/AppearancePage.qml
)
