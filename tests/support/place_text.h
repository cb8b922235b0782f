#pragma once

#include "core/sharing/browsing/browse_place.h"

#include <string>

namespace test
{

/// The unit separator that joins the parts of a place's id (computer, share, folders), as text: one definition for
/// every test file, which a batched build may compile together.
inline const std::string us(1, core::place_separator);

} // namespace test
