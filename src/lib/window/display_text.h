#pragma once

#include <QString>

#include <string>

namespace lib
{

/// Bytes from outside (an argument, an environment value) as Qt text: invalid UTF-8 becomes U+FFFD; every other
/// character stays, a leading byte order mark too.
[[nodiscard]] QString decoded_text(const std::string& bytes);

/// The same, made fit to print.
[[nodiscard]] std::string display_text(const std::string& bytes);

} // namespace lib
