# The Zorvik Shares side windows: properties and transfers.
list(APPEND zorvik_qml_files
)
