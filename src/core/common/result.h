#pragma once

#include <optional>
#include <string>

namespace core
{

/// A value, or a sentence fit to show the user saying why there is none.
template <class T>
struct [[nodiscard]] Result {
    std::optional<T> value;
    std::string error;

    /// A value is present.
    [[nodiscard]] bool ok() const
    {
        return value.has_value();
    }
};

} // namespace core
