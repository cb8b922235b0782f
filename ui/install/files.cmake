# The install window (its own top-level window) and its three steps.
list(APPEND zorvik_qml_files
    install/InstallWindow.qml
    install/InstallChoiceStep.qml
    install/InstallChoiceCard.qml
    install/InstallChoiceDot.qml
    install/InstallingStep.qml
    install/InstallResultStep.qml
)
