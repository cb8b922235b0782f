# The Guide page.
list(APPEND zorvik_qml_files
    guide/GuidePage.qml
)
