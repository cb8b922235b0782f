#pragma once

namespace core
{
class TransferList;
}

namespace lib
{

class TransfersWindow;

/// Installs the handlers of the transfers window's five callbacks, which act on `list`. UI thread.
void install_transfers_window_handlers(TransfersWindow& window, core::TransferList& list);

} // namespace lib
