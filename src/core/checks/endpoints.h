#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace core
{

/// Host of the public download server the speed test fetches from.
[[nodiscard]] inline std::string speed_test_host()
{
    return "speedtest.zorvik.net";
}

/// Where the connection checks go on the Internet. Settings rather than constants, so that tests can point every
/// request at a local server with a certificate of their own.
struct Endpoints {
    /// Host name the Internet check looks up and reaches on port 443.
    std::string check_host = "www.cloudflare.com";
    /// Scheme and authority of the trace service; the check appends "/cdn-cgi/trace".
    std::string trace_base = "https://www.cloudflare.com";
    /// Scheme and authority of the RDAP service; the look-up appends "/ip/" and the address.
    std::string rdap_base = "https://rdap.org";
    /// Name whose answer is the address of the name server that asked for it.
    std::string resolver_echo_host = "whoami.akamai.net";
    /// The speed test's download when "--speed-url" is not given.
    std::string speed_test_url = "https://" + speed_test_host() + "/speedtest/speedtest-100mb.bin";
    /// Certificate authorities to trust for HTTPS; none uses the system's store.
    std::optional<std::filesystem::path> ca_file;
};

/// The endpoints the program uses when nothing else is set.
[[nodiscard]] inline Endpoints default_endpoints()
{
    return Endpoints{};
}

} // namespace core
