#pragma once

#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace core
{

/// The error of every Link operation.
struct LinkError {
    enum class Kind { Network, Timeout, Protocol, Rejected, WrongPassword, NotApproved, WrongComputer };

    Kind kind = Kind::Network;
    /// The system's or the other computer's text for Network, Protocol and Rejected; empty otherwise.
    std::string text;

    [[nodiscard]] static LinkError network(std::string message);
    [[nodiscard]] static LinkError timeout();
    [[nodiscard]] static LinkError protocol(std::string reason);
    [[nodiscard]] static LinkError rejected(std::string reason);
    [[nodiscard]] static LinkError wrong_password();
    [[nodiscard]] static LinkError not_approved();
    [[nodiscard]] static LinkError wrong_computer();

    friend bool operator==(const LinkError&, const LinkError&) = default;
};

/// A value or the LinkError that stopped it.
template <class T>
class [[nodiscard]] LinkResult
{
public:
    LinkResult(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    LinkResult(LinkError error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }

    [[nodiscard]] bool ok() const
    {
        return m_state.index() == 0;
    }
    [[nodiscard]] T& value()
    {
        return std::get<0>(m_state);
    }
    [[nodiscard]] const T& value() const
    {
        return std::get<0>(m_state);
    }
    [[nodiscard]] const LinkError& error() const
    {
        return std::get<1>(m_state);
    }

private:
    std::variant<T, LinkError> m_state;
};

/// Success (no value) or a LinkError.
struct LinkDone {
};
using LinkStatus = LinkResult<LinkDone>;

/// Protocol with a copy of `reason`.
[[nodiscard]] LinkError link_protocol_error(std::string_view reason);
/// Protocol "secure connection failed".
[[nodiscard]] LinkError secure_connection_failed();

/// The error code a socket read reports when the other side closed before all bytes arrived.
[[nodiscard]] std::error_code unexpected_eof_error();

/// Would-block and timed-out become Timeout, an unexpected end of file Protocol "connection closed", anything
/// else Network with the system's message.
[[nodiscard]] LinkError link_error_from_io(const std::error_code& error);

/// The sentence the user sees for an error.
[[nodiscard]] std::string display_link_error(const LinkError& error);

/// Diagnostic form: the variant's name, then ("text") for the variants that carry one.
[[nodiscard]] std::string link_error_debug(const LinkError& error);

} // namespace core
