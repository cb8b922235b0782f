#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace lib
{

/// UTF-8 text as Qt holds it; invalid bytes become U+FFFD. Pure.
[[nodiscard]] QString to_qstring(std::string_view text);

/// Qt text as UTF-8. Pure.
[[nodiscard]] std::string to_std(const QString& text);

} // namespace lib
