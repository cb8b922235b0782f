#include "lib/view/view_history_rows.h"

#include <gtest/gtest.h>

namespace
{

TEST(JoinableLinkRow, ShowsTheFoundComputerWithTheJoinHint)
{
    struct Case {
        const char* name;
        core::FoundLink found;
        const char* link_name;
        const char* address;
        const char* computer;
    };
    const Case cases[] = {
        {"a named Link", {"Den PC", "Home", "192.168.1.20", true}, "Home", "192.168.1.20", "Den PC"},
        {"a Link without a name", {"Attic", "", "10.0.0.4", true}, "", "10.0.0.4", "Attic"},
        {"an IPv6 address and names outside ASCII",
            {"Büro-PC", "Familie Ørsted", "fd00::1:2", true},
            "Familie Ørsted",
            "fd00::1:2",
            "Büro-PC"},
        {"markup in a name stays text",
            {"<b>PC</b>", "<i>Home</i>", "192.168.1.9", true},
            "<i>Home</i>",
            "192.168.1.9",
            "<b>PC</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const lib::JoinableLinkRow row = lib::joinable_link_row(c.found);
        EXPECT_EQ(row.link_name, QString::fromUtf8(c.link_name));
        EXPECT_EQ(row.address_text, QString::fromUtf8(c.address));
        EXPECT_EQ(row.computer_name, QString::fromUtf8(c.computer));
        EXPECT_EQ(row.hint_text, QStringLiteral("Has a Link. Type the link password and press Join Link."));
        EXPECT_TRUE(row.can_join);
        EXPECT_TRUE(row.has_link);
    }
}

} // namespace
