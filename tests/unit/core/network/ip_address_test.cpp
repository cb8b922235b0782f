#include "core/network/ip_address.h"

#include <gtest/gtest.h>

namespace
{

TEST(IpAddressText, ReadsIpv4AndIpv6Strictly)
{
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"dotted", "192.168.1.20", "192.168.1.20"},
        {"zeros", "0.0.0.0", "0.0.0.0"},
        {"top", "255.255.255.255", "255.255.255.255"},
        {"part above 255", "192.168.1.256", std::nullopt},
        {"leading zero", "192.168.01.2", std::nullopt},
        {"three parts", "192.168.1", std::nullopt},
        {"five parts", "1.2.3.4.5", std::nullopt},
        {"sign", "+1.2.3.4", std::nullopt},
        {"blank inside", "1.2.3. 4", std::nullopt},
        {"trailing dot", "1.2.3.4.", std::nullopt},
        {"empty", "", std::nullopt},
        {"ipv6 shortened", "fe80::1", "fe80::1"},
        {"ipv6 full upper case", "2001:DB8:0:0:0:0:0:1", "2001:db8::1"},
        {"ipv6 unspecified", "::", "::"},
        {"ipv6 loopback", "0:0:0:0:0:0:0:1", "::1"},
        {"ipv6 longest zero run first on ties", "1:0:0:2:0:0:3:4", "1::2:0:0:3:4"},
        {"ipv6 single zero group not shortened", "1:0:2:3:4:5:6:7", "1:0:2:3:4:5:6:7"},
        {"ipv6 mapped ipv4 keeps its dotted tail", "::ffff:C0A8:0101", "::ffff:192.168.1.1"},
        {"ipv6 ipv4 tail", "64:ff9b::192.0.2.1", "64:ff9b::c000:201"},
        {"ipv6 two gaps", "1::2::3", std::nullopt},
        {"ipv6 nine groups", "1:2:3:4:5:6:7:8:9", std::nullopt},
        {"ipv6 full with a gap", "1:2:3:4:5:6:7:8::", std::nullopt},
        {"ipv6 five digits", "12345::1", std::nullopt},
        {"ipv6 zone", "fe80::1%12", std::nullopt},
        {"ipv6 single leading colon", ":1::2", std::nullopt},
        {"ipv6 trailing colon", "1:2:3:4:5:6:7:", std::nullopt},
        {"host name", "router.lan", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::canonical_ip_text(c.text), c.expected);
    }
}

} // namespace
