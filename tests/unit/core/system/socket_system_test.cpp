#include "core/link/link_error.h"
#include "core/system/socket_system.h"

#include <optional>

#include <gtest/gtest.h>

namespace
{

// Winsock's error numbers reach the same Link outcomes as the errno values they stand for, so a Windows peer that
// never answers is a time-out there too, and a refusal keeps a sentence.
TEST(WindowsSocketErrors, MeanWhatTheirPortableCounterpartsMean)
{
    struct Case {
        const char* name;
        int code;
        std::optional<std::errc> portable;
        core::LinkError::Kind link_kind;
    };
    const Case cases[] = {
        {"time-out", 10060, std::errc::timed_out, core::LinkError::Kind::Timeout},
        {"would block after a read time-out", 10035, std::errc::operation_would_block, core::LinkError::Kind::Timeout},
        {"refused", 10061, std::errc::connection_refused, core::LinkError::Kind::Network},
        {"reset", 10054, std::errc::connection_reset, core::LinkError::Kind::Network},
        {"host unreachable", 10065, std::errc::host_unreachable, core::LinkError::Kind::Network},
        {"interrupted", 10004, std::errc::interrupted, core::LinkError::Kind::Network},
        {"no portable meaning", 10093, std::nullopt, core::LinkError::Kind::Network},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = core::windows_socket_error(c.code);
        EXPECT_TRUE(error);
        if (c.portable) {
            EXPECT_EQ(error, std::make_error_code(*c.portable));
        } else {
            EXPECT_EQ(error.value(), c.code);
            EXPECT_EQ(&error.category(), &std::system_category());
        }
        const auto link = core::link_error_from_io(error);
        EXPECT_EQ(link.kind, c.link_kind);
        if (c.link_kind == core::LinkError::Kind::Network) {
            EXPECT_FALSE(link.text.empty());
        }
    }
}

} // namespace
