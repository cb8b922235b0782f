# The Link page and the Link port question.
list(APPEND zorvik_qml_files
    link/JoinableLinkEntry.qml
    link/JoinPasswordField.qml
    link/JoinWaitingPanel.qml
    link/LinkFirewallPanel.qml
    link/LinkHeadingPill.qml
    link/LinkMemberRow.qml
    link/LinkMembershipPanel.qml
    link/LinkPage.qml
    link/LinkPortPrompt.qml
    link/LinkRequestRow.qml
    link/LinkStatusBox.qml
    link/MakeLinkPanel.qml
    link/NoLinkPasswordPanel.qml
)
