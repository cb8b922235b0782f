#include "lib/view/view_alerts.h"

#include <gtest/gtest.h>

namespace
{

TEST(ViewAlerts, OnlyTheIntruderTagMakesAnAlertBad)
{
    struct Case {
        const char* name;
        const char* text;
        const char* level;
    };
    const Case cases[] = {
        {"intruder", "[Intruder] Phone (10.0.0.9) is online. You are watching it as an intruder.", "bad"},
        {"new device", "[New device] Tablet (10.0.0.7) is not marked as trusted", "warn"},
        {"tag not at the start", " [Intruder] leading blank", "warn"},
        {"tag case matters", "[intruder] lower case", "warn"},
        {"cut-off tag", "[Intrude", "warn"},
        {"empty text", "", "warn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const lib::AlertRow row = lib::alert_row(QString::fromUtf8(c.text), QStringLiteral("device"), 7);
        EXPECT_EQ(row.text, QString::fromUtf8(c.text));
        EXPECT_EQ(row.level, QString::fromUtf8(c.level));
        EXPECT_EQ(row.alert_kind, QStringLiteral("device"));
        EXPECT_EQ(row.row_index, 7);
    }
}

} // namespace
