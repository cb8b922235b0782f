#pragma once

#include <optional>
#include <string>
#include <utility>

namespace core
{

/// What kind of failure a result without a value is, for the code that must act on it rather than show it.
enum class Failure {
    /// Anything the caller only passes on or shows.
    other,
    /// The user stopped the work.
    cancelled,
    /// The item asked for is not there (any more).
    vanished,
    /// The computer that holds the item does not allow what was asked (the sign-in has no right to it).
    denied,
    /// This one item cannot go (its name cannot be used, or it cannot be read), whatever becomes of the others.
    refused,
    /// The computer could not be reached: it refused the connection, or no way leads to it.
    unreachable,
    /// The other computer gave no answer within the answer limit: asking it more now would wait as long again.
    silent,
    /// The local file a sending read was written to while it went: what arrived is of no one moment of it.
    changed,
    /// The local file a sending was to read was not there when it opened it (an item of another computer that is
    /// not there is `vanished`).
    local_gone,
};

/// The sentence of every stop the user asked for.
inline constexpr const char* cancelled_text = "Cancelled.";

/// A value, or a sentence fit to show the user saying why there is none, and what kind of failure that is.
template <class T>
struct [[nodiscard]] Result {
    std::optional<T> value;
    std::string error;
    Failure failure = Failure::other;

    /// A value is present.
    [[nodiscard]] bool ok() const
    {
        return value.has_value();
    }
    /// No value because the user stopped the work.
    [[nodiscard]] bool cancelled() const
    {
        return !ok() && failure == Failure::cancelled;
    }
    /// No value because the item is not there.
    [[nodiscard]] bool vanished() const
    {
        return !ok() && failure == Failure::vanished;
    }
};

/// No value, for `sentence`, a failure of kind `kind`: the one way to make a failure from a sentence.
template <class T>
[[nodiscard]] Result<T> failed(std::string sentence, Failure kind = Failure::other)
{
    return {std::nullopt, std::move(sentence), kind};
}

/// No value, for the same reason as `other` (a failure with a value of another type): its sentence and its kind.
template <class T, class Other>
[[nodiscard]] Result<T> failed_like(const Result<Other>& other)
{
    return {std::nullopt, other.error, other.failure};
}

/// No value because the user stopped the work.
template <class T>
[[nodiscard]] Result<T> cancelled_result()
{
    return {std::nullopt, cancelled_text, Failure::cancelled};
}

} // namespace core
