#pragma once

#include "core/link/link_error.h"
#include "core/link/link_session.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// What the connecting computer wants ("probe", "join", "joinstatus" or "link") and who it is.
struct Hello {
    std::string mode;
    std::string name;
    std::uint16_t port = 0;
    bool roster = false;
    std::string kind;

    friend bool operator==(const Hello&, const Hello&) = default;
};

/// The host's answer to a Hello.
struct Welcome {
    bool ok = false;
    std::string name;
    bool confirm = false;
    std::string reason;
    bool linked = false;
    std::string group;
    bool joinable = false;
    bool roster = false;
    std::string status;
    std::string kind;

    friend bool operator==(const Welcome&, const Welcome&) = default;
};

/// Compact JSON, fields in their fixed order, no white space.
[[nodiscard]] std::string write_hello(const Hello& hello);
[[nodiscard]] std::string write_welcome(const Welcome& welcome);
[[nodiscard]] std::string write_pake_msg(std::string_view m_hex);
[[nodiscard]] std::string write_proof(std::string_view tag_hex);

/// Strict readers of a control message's JSON: an object (or an array of the values in field order), no key
/// twice, exact value kinds, nothing after the value. None when unreadable.
[[nodiscard]] std::optional<Hello> read_hello_json(std::string_view json);
[[nodiscard]] std::optional<Welcome> read_welcome_json(std::string_view json);
/// The "m" text of a PakeMsg / the "tag" text of a Proof: an object only; other keys are skipped.
[[nodiscard]] std::optional<std::string> read_pake_msg_json(std::string_view json);
[[nodiscard]] std::optional<std::string> read_proof_json(std::string_view json);

/// Receives one control message: kind 0 and at most 4,096 bytes, else Protocol "unexpected message".
[[nodiscard]] LinkResult<std::string> receive_control_message(LinkSession& session);

/// Send or read the Hello and the Welcome as control messages. Blocking.
[[nodiscard]] LinkStatus send_hello(LinkSession& session, const Hello& hello);
[[nodiscard]] LinkStatus send_welcome(LinkSession& session, const Welcome& welcome);
[[nodiscard]] LinkResult<Hello> read_hello(LinkSession& session);
[[nodiscard]] LinkResult<Welcome> read_welcome(LinkSession& session);

} // namespace core
