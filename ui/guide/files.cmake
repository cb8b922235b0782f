# The Guide page.
list(APPEND zorvik_qml_files
    guide/GuidePage.qml
    guide/GuideAdviceRow.qml
    guide/GuideHeading.qml
    guide/GuideKnowHowCard.qml
    guide/GuideLinkRow.qml
)
