#pragma once

#include <QImage>

#include <optional>
#include <string>

namespace test
{

/// What zbarimg reads from the picture (its raw text, without the closing line break); none when the tool is
/// missing or did not finish, and a note in brackets when it read nothing.
[[nodiscard]] std::optional<std::string> zbar_decoded(const QImage& image);

} // namespace test
