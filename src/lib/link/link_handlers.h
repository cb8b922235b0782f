#pragma once

#include "lib/link/link_parts.h"

#include <memory>

namespace lib
{

class MainWindow;

/// The Link page's actions: making, joining and leaving a Link, approving, denying and removing computers. The
/// protected ones pass the admin gate; a held action keeps the request's or computer's key, never its row, and does
/// nothing when the key is gone by the time it runs. UI thread.
void wire_link_handlers(MainWindow& window, const StateParts<LinkParts>& parts);

/// Shows the sample network's Links to join, two rows in their fixed order. UI thread.
void show_sample_joinable_links(MainWindow& window);

} // namespace lib
