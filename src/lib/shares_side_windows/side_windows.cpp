#include "lib/shares_side_windows/side_windows.h"

#include <QtGlobal>

namespace lib
{

void open_transfers_window(const std::shared_ptr<AppState>& app)
{
    Q_UNUSED(app);
}

} // namespace lib
