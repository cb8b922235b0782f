# The Zorvik Shares window (its own top-level window): header, toolbar, tabs, address bar, item area, status line.
list(APPEND zorvik_qml_files
    shares_window/SharesWindow.qml
)
