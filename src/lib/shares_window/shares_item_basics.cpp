#include "lib/shares_window/shares_item_basics.h"

#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/qt_text.h"

namespace lib
{

std::vector<core::CopyItem> selected_copy_items(const SharesWindow& window)
{
    std::vector<core::CopyItem> items;
    for (const ShareItemRow& row : window.items()->rows()) {
        if (row.flag_three)
            items.push_back({to_std(row.name_text), row.opens_inward});
    }
    return items;
}

bool inside_a_share(const SharesWindowSession& session)
{
    return session.browse.current.level >= 2;
}

core::CopyPlace session_copy_place(const SharesWindowSession& session)
{
    return core::current_place(session.browse, session.app->shares.browser);
}

const core::BrowsePlace& rows_place(const SharesWindowSession& session)
{
    return session.rows_place ? *session.rows_place : session.browse.current;
}

bool rows_inside_a_share(const SharesWindowSession& session)
{
    return rows_place(session).level >= 2;
}

core::CopyPlace rows_copy_place(const SharesWindowSession& session)
{
    core::SharesBrowseState shown;
    shown.current = rows_place(session);
    return core::current_place(shown, session.app->shares.browser);
}

std::unique_ptr<core::RemoteFileOps> shares_remote_ops(const core::JobControl& control)
{
    return core::make_remote_file_ops(control);
}

QPointer<SharesWindow> window_handle(const SharesWindowSession& session)
{
    return QPointer<SharesWindow>(session.window);
}

void set_status(SharesWindow& window, const std::string& text)
{
    window.set_status_text(to_qstring(text));
}

} // namespace lib
