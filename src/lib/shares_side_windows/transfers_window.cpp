#include "lib/shares_side_windows/transfers_window.h"

#include "lib/shares_side_windows/activity_picture.h"

#include <QIcon>
#include <QPixmap>
#include <QQuickWindow>

namespace lib
{

TransfersWindow::TransfersWindow(TopLevelWindowParts parts)
    : TopLevelWindowFacade(std::move(parts))
{
    attach_models();
    relay_root_signals(members(), this);
    show_activity_phase(0);
}

TransfersWindow::~TransfersWindow()
{
    destroy_root();
}

ZORVIK_WINDOW_FACADE_DEFINITIONS(TransfersWindow, ZORVIK_TRANSFERS_WINDOW_MEMBERS)

const std::vector<WindowMember>& TransfersWindow::members()
{
    static const std::vector<WindowMember> table{ZORVIK_WINDOW_MEMBER_TABLE(ZORVIK_TRANSFERS_WINDOW_MEMBERS)};
    return table;
}

std::unique_ptr<TransfersWindow> TransfersWindow::create(QString* error)
{
    auto parts =
        create_side_window(QStringLiteral("qrc:/qt/qml/Zorvik/shares_side_windows/TransfersWindow.qml"), error);
    if (!parts)
        return nullptr;
    return std::unique_ptr<TransfersWindow>(new TransfersWindow(std::move(*parts)));
}

void TransfersWindow::show_activity_phase(int phase)
{
    // A new icon is handed to the window system each time, even the same picture: only a change is shown.
    if (m_shown_phase == phase)
        return;
    m_shown_phase = phase;
    set_activity_phase(phase);
    // The icon is the header's picture too, so the task bar shows the copying going on.
    if (QQuickWindow* root = window())
        root->setIcon(QIcon(QPixmap::fromImage(activity_picture(phase))));
}

void TransfersWindow::show_transfer_rows(std::vector<TransferRow> rows)
{
    transfers()->replace_rows(std::move(rows));
}

} // namespace lib
