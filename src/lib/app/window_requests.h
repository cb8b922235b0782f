#pragma once

#include "core/link/link_notifier.h"

#include <functional>

class QString;

namespace lib
{

class HandoffListener;
class MainWindow;

/// Shows the main window (a second start's "show", the tray's open entries).
void show_window_request(MainWindow& window);

/// Shows the main window at the Share a Folder page (a second start's "share").
void open_share_page_request(MainWindow& window);

/// Puts a sentence of the Link service into the window's notice line.
void notice_request(MainWindow& window, const QString& text);

/// Turns the listener's requests into window requests, on the UI thread, while the window exists.
void wire_handoff_requests(HandoffListener& listener, MainWindow& window);

/// The notifier the Link operations report through: their notices reach the window as requests, and a change runs
/// `records_changed` (which saves and shows the stored records) on the window's thread while the window exists.
[[nodiscard]] core::LinkNotifierHandle main_window_link_notifier(MainWindow& window,
    std::function<void()> records_changed);

} // namespace lib
