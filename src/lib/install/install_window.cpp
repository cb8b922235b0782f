#include "lib/install/install_window.h"

namespace lib
{

InstallWindow::InstallWindow(TopLevelWindowParts parts)
    : TopLevelWindowFacade(std::move(parts))
{
    attach_models();
    relay_root_signals(members(), this);
}

InstallWindow::~InstallWindow()
{
    destroy_root();
}

ZORVIK_WINDOW_FACADE_DEFINITIONS(InstallWindow, ZORVIK_INSTALL_WINDOW_MEMBERS)

const std::vector<WindowMember>& InstallWindow::members()
{
    static const std::vector<WindowMember> table{ZORVIK_WINDOW_MEMBER_TABLE(ZORVIK_INSTALL_WINDOW_MEMBERS)};
    return table;
}

std::unique_ptr<InstallWindow> InstallWindow::create(QString* error)
{
    auto parts = create_top_level_window(own_window_engine(),
        {QStringLiteral("qrc:/qt/qml/Zorvik/install/InstallWindow.qml"),
            QStringLiteral(":/zorvik/program-icon.png"),
            QStringLiteral("install window")},
        error);
    if (!parts)
        return nullptr;
    return std::unique_ptr<InstallWindow>(new InstallWindow(std::move(*parts)));
}

} // namespace lib
