#pragma once

#include "lib/window/top_level_window.h"

#include <QString>

#include <optional>

namespace lib
{

/// Makes a side window of the shares browser from its QML file (its url in the Zorvik module) on the one engine all
/// side windows share, made on first use; the engine goes only when the last side window holding it has gone. None
/// with the reason in `error` when it cannot be made. UI thread.
[[nodiscard]] std::optional<TopLevelWindowParts> create_side_window(const QString& url, QString* error);

} // namespace lib
