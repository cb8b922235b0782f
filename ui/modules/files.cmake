# The Modules task page.
list(APPEND zorvik_qml_files
    modules/ModulesPage.qml
    modules/ModuleRow.qml
)
