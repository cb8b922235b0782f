#pragma once

#include <string>

namespace lib
{

/// Bytes from outside (an argument, an environment value) made fit to print: invalid UTF-8 becomes U+FFFD.
[[nodiscard]] std::string display_text(const std::string& bytes);

} // namespace lib
