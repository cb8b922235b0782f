#include "core/checks/speed_test.h"

#include "core/system/http_fetch.h"

namespace core
{

namespace
{

constexpr std::uint64_t least_bytes = 65536;
constexpr std::chrono::seconds connect_allowance{6};

} // namespace

Result<float> speed_test(const std::string& url,
    std::uint64_t max_bytes,
    std::chrono::milliseconds max_time,
    const std::optional<std::filesystem::path>& ca_file)
{
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        return {std::nullopt, "the speed-test address must start with http:// or https://"};

    HttpRequest request;
    request.url = url;
    request.timeout = max_time + connect_allowance;
    request.ca_file = ca_file;

    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> started;
    std::uint64_t received = 0;
    // Once the answer's headers are in, the request has succeeded: a later failure interrupts the download.
    bool answered = false;
    const auto end = http_get_stream(
        request,
        [&] {
            answered = true;
            if (received == 0)
                started = Clock::now();
        },
        [&](std::string_view chunk) {
            if (!started)
                started = Clock::now();
            received += chunk.size();
            if (received >= max_bytes)
                return false;
            return Clock::now() - *started < max_time;
        });
    if (end.error) {
        if (!answered)
            return {std::nullopt, "could not reach the speed-test server (" + *end.error + ")"};
        return {std::nullopt, "the download was interrupted (" + *end.error + ")"};
    }
    const auto elapsed = started ? Clock::now() - *started : Clock::duration::zero();
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed - whole);
    const float seconds = static_cast<float>(whole.count()) + static_cast<float>(nanos.count()) / 1000000000.0F;
    if (received < least_bytes || !(seconds > 0.0F))
        return {std::nullopt, "the speed-test server sent too little data to measure"};
    return {static_cast<float>(received) * 8.0F / seconds / 1000000.0F, {}};
}

} // namespace core
