#pragma once

#include "lib/shares_side_windows/transfers_refresh.h"

#include <memory>

class QObject;

namespace core
{
class TransferList;
}

namespace lib
{

/// Shows the transfers window, made on first use and kept, and starts its refresh timer once. UI thread.
void open_transfers_window(const StateParts<TransfersParts>& parts);

/// Shows the transfers window over `list`: a hidden or new window first drops the finished transfers; a new one
/// gets its handlers and goes into `cells`; then its looks come from `looks_from` (a window root, when given), its
/// rows and all-paused switch from the list. A window that cannot be made leaves nothing behind. UI thread.
void show_transfers_window(SharesCells& cells, core::TransferList& list, const QObject* looks_from);

} // namespace lib
