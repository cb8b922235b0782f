#include "core/sharing/samba_server.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(SambaServer, PidFileGivesItsProcessOrNothing)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<long> pid;
    };
    const Case cases[] = {
        {"smbd's own line", "4242\n", 4242},
        {"no line break", "17", 17},
        {"spaces around", "  311 \n", 311},
        {"only the first line counts", "12\n34\n", 12},
        {"empty", "", std::nullopt},
        {"zero", "0\n", std::nullopt},
        {"negative", "-5\n", std::nullopt},
        {"words", "smbd\n", std::nullopt},
        {"digits and words", "12abc\n", std::nullopt},
        {"too large", "99999999999999999999999\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::pid_file_process(c.text), c.pid);
    }
}

} // namespace
