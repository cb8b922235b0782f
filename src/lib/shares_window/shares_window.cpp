#include "lib/shares_window/shares_window.h"

namespace lib
{

SharesWindow::SharesWindow(TopLevelWindowParts parts)
    : TopLevelWindowFacade(std::move(parts))
{
    attach_models();
    relay_root_signals(members(), this);
}

SharesWindow::~SharesWindow()
{
    destroy_root();
}

ZORVIK_WINDOW_FACADE_DEFINITIONS(SharesWindow, ZORVIK_SHARES_WINDOW_MEMBERS)

const std::vector<WindowMember>& SharesWindow::members()
{
    static const std::vector<WindowMember> table{ZORVIK_WINDOW_MEMBER_TABLE(ZORVIK_SHARES_WINDOW_MEMBERS)};
    return table;
}

std::unique_ptr<SharesWindow> SharesWindow::create(QString* error)
{
    auto parts = create_top_level_window(own_window_engine(),
        {QStringLiteral("qrc:/qt/qml/Zorvik/shares_window/SharesWindow.qml"),
            QStringLiteral(":/zorvik/zorvik-network-share.png"),
            QStringLiteral("Zorvik Shares window")},
        error);
    if (!parts)
        return nullptr;
    return std::unique_ptr<SharesWindow>(new SharesWindow(std::move(*parts)));
}

} // namespace lib
