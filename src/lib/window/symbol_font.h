#pragma once

#include <QString>

namespace lib
{

/// Where the program carries its "QZX Symbols" font.
[[nodiscard]] QString symbol_font_path();

/// Registers the "QZX Symbols" font for every window of the process. When it cannot be read or registered the
/// windows draw their symbols with a system font instead; the result says which happened.
bool register_symbol_font(const QString& path);

/// Whether a font family of that name is known to the font database.
[[nodiscard]] bool font_family_known(const QString& family);

} // namespace lib
