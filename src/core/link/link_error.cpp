#include "core/link/link_error.h"

#include <cerrno>
#include <cstdio>

namespace core
{

LinkError LinkError::network(std::string message)
{
    return {Kind::Network, std::move(message)};
}

LinkError LinkError::timeout()
{
    return {Kind::Timeout, {}};
}

LinkError LinkError::protocol(std::string reason)
{
    return {Kind::Protocol, std::move(reason)};
}

LinkError LinkError::rejected(std::string reason)
{
    return {Kind::Rejected, std::move(reason)};
}

LinkError LinkError::wrong_password()
{
    return {Kind::WrongPassword, {}};
}

LinkError LinkError::not_approved()
{
    return {Kind::NotApproved, {}};
}

LinkError LinkError::wrong_computer()
{
    return {Kind::WrongComputer, {}};
}

LinkError link_protocol_error(std::string_view reason)
{
    return LinkError::protocol(std::string(reason));
}

LinkError secure_connection_failed()
{
    return LinkError::protocol("secure connection failed");
}

namespace
{

class LinkIoCategory : public std::error_category
{
public:
    const char* name() const noexcept override
    {
        return "link-io";
    }
    std::string message(int) const override
    {
        return "unexpected end of file";
    }
};

const LinkIoCategory& link_io_category()
{
    static const LinkIoCategory category;
    return category;
}

} // namespace

std::error_code unexpected_eof_error()
{
    return {1, link_io_category()};
}

LinkError link_error_from_io(const std::error_code& error)
{
    if (error == unexpected_eof_error())
        return LinkError::protocol("connection closed");
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        const int value = error.value();
        if (value == EAGAIN || value == EWOULDBLOCK || value == ETIMEDOUT)
            return LinkError::timeout();
    }
    return LinkError::network(error.message());
}

namespace
{

// Appending instead of chained operator+ sidesteps a false -Wrestrict of GCC 12 at -O2.
std::string wrapped(std::string_view before, std::string_view text, std::string_view after)
{
    std::string out;
    out.reserve(before.size() + text.size() + after.size());
    out.append(before).append(text).append(after);
    return out;
}

} // namespace

std::string display_link_error(const LinkError& error)
{
    switch (error.kind) {
    case LinkError::Kind::Network:
        return wrapped("Could not connect (", error.text, ").");
    case LinkError::Kind::Timeout:
        return "The other computer did not answer in time.";
    case LinkError::Kind::Protocol:
        return wrapped("The other computer sent something unexpected (", error.text, ").");
    case LinkError::Kind::Rejected:
        return error.text;
    case LinkError::Kind::WrongPassword:
        return "The link password was not right. Check it and try again.";
    case LinkError::Kind::NotApproved:
        return "That computer has not been approved yet.";
    case LinkError::Kind::WrongComputer:
        return "A different computer answered at that address.";
    }
    return {};
}

namespace
{

std::string quoted_debug(const std::string& text)
{
    std::string out = "\"";
    for (const unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buffer[12];
                std::snprintf(buffer, sizeof buffer, "\\u{%x}", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

} // namespace

std::string link_error_debug(const LinkError& error)
{
    switch (error.kind) {
    case LinkError::Kind::Network:
        return wrapped("Network(", quoted_debug(error.text), ")");
    case LinkError::Kind::Timeout:
        return "Timeout";
    case LinkError::Kind::Protocol:
        return wrapped("Protocol(", quoted_debug(error.text), ")");
    case LinkError::Kind::Rejected:
        return wrapped("Rejected(", quoted_debug(error.text), ")");
    case LinkError::Kind::WrongPassword:
        return "WrongPassword";
    case LinkError::Kind::NotApproved:
        return "NotApproved";
    case LinkError::Kind::WrongComputer:
        return "WrongComputer";
    }
    return {};
}

} // namespace core
