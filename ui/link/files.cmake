# The Link page and the Link port question.
list(APPEND zorvik_qml_files
    link/LinkPage.qml
    link/LinkPortPrompt.qml
)
