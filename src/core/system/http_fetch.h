#pragma once

#include "core/common/result.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// One HTTP(S) GET. Certificates are always verified; `ca_file` replaces the system's store when given.
struct HttpRequest {
    std::string url;
    /// The whole request, body included.
    std::chrono::milliseconds timeout{10000};
    std::vector<std::string> headers;
    std::optional<std::filesystem::path> ca_file;
    bool follow_redirects = false;
    /// Addresses for host names, "host:port:address" each, used instead of asking the resolver.
    std::vector<std::string> resolve;
};

/// GETs a text body of at most `max_bytes`; an error status, a longer body or any transfer failure gives the
/// client's error text. Blocking; thread-safe.
[[nodiscard]] Result<std::string> http_get_text(const HttpRequest& request, std::size_t max_bytes);

/// How a streamed GET ended.
struct HttpStreamEnd {
    /// The receiver asked to stop.
    bool stopped = false;
    /// Set when the transfer failed (not when the receiver stopped it): the client's error text.
    std::optional<std::string> error;
};

/// GETs a body and hands it to `receive` chunk by chunk as it arrives (at most 65,536 bytes each); `receive`
/// returns false to stop. `on_headers` runs when the answer's headers are complete, unless its status is an error
/// (400 or above), which fails the request. Blocking; thread-safe.
HttpStreamEnd http_get_stream(const HttpRequest& request,
    const std::function<void()>& on_headers,
    const std::function<bool(std::string_view)>& receive);

} // namespace core
