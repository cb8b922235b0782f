#include "lib/shares_side_windows/properties_window.h"

namespace lib
{

PropertiesWindow::PropertiesWindow(TopLevelWindowParts parts)
    : TopLevelWindowFacade(std::move(parts))
{
    attach_models();
    relay_root_signals(members(), this);
}

PropertiesWindow::~PropertiesWindow()
{
    destroy_root();
}

ZORVIK_WINDOW_FACADE_DEFINITIONS(PropertiesWindow, ZORVIK_PROPERTIES_WINDOW_MEMBERS)

const std::vector<WindowMember>& PropertiesWindow::members()
{
    static const std::vector<WindowMember> table{ZORVIK_WINDOW_MEMBER_TABLE(ZORVIK_PROPERTIES_WINDOW_MEMBERS)};
    return table;
}

std::unique_ptr<PropertiesWindow> PropertiesWindow::create(QString* error)
{
    auto parts =
        create_side_window(QStringLiteral("qrc:/qt/qml/Zorvik/shares_side_windows/PropertiesWindow.qml"), error);
    if (!parts)
        return nullptr;
    return std::unique_ptr<PropertiesWindow>(new PropertiesWindow(std::move(*parts)));
}

} // namespace lib
