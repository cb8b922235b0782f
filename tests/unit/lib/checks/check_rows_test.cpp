#include "lib/checks/check_jobs.h"
#include "lib/checks/check_rows.h"

#include <gtest/gtest.h>

namespace
{

TEST(CheckRows, SignalWordsAndBarsAtTheirEdges)
{
    struct Case {
        const char* name;
        int percent;
        const char* word;
        int bars;
    };
    const Case cases[] = {
        {"nothing", 0, "Weak", 1},
        {"last weak", 24, "Weak", 1},
        {"first fair", 25, "Fair", 2},
        {"last fair", 49, "Fair", 2},
        {"first good", 50, "Good", 3},
        {"last good", 74, "Good", 3},
        {"first excellent", 75, "Excellent", 4},
        {"full", 100, "Excellent", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::WifiNetwork network;
        network.signal = static_cast<std::uint8_t>(c.percent);
        const lib::WifiRow row = lib::wifi_row(network);
        EXPECT_EQ(row.signal_word, QString::fromLatin1(c.word));
        EXPECT_EQ(row.signal_bars, c.bars);
        EXPECT_EQ(row.signal_percent, c.percent);
    }
}

TEST(CheckRows, OnlyExactlyOpenIsUnsecured)
{
    struct Case {
        const char* name;
        const char* kind;
        const char* label;
        const char* shown;
        bool secured;
    };
    const Case cases[] = {
        {"open network shows its class word", "Open", "", "Open", false},
        {"small letters are a different text", "open", "open", "open", true},
        {"protected network shows its label", "WPA2", "WPA2-Personal", "WPA2-Personal", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::WifiNetwork network;
        network.kind = c.kind;
        network.label = c.label;
        const lib::WifiRow row = lib::wifi_row(network);
        EXPECT_EQ(row.security_text, QString::fromLatin1(c.shown));
        EXPECT_EQ(row.secured, c.secured);
    }
}

TEST(CheckRows, LinkSpeedTexts)
{
    struct Case {
        const char* name;
        std::optional<std::uint32_t> speed;
        const char* text;
    };
    const Case cases[] = {
        {"fast ethernet", 100u, "100 Mbps"},
        {"just under a gigabit", 999u, "999 Mbps"},
        {"gigabit", 1000u, "1 Gbps"},
        {"two and a half", 2500u, "2.5 Gbps"},
        {"ten gigabit", 10000u, "10 Gbps"},
        {"no speed reported", std::nullopt, "unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::link_speed_text(c.speed), QString::fromLatin1(c.text));
    }
}

TEST(CheckRows, PortWithoutAddressOrDuplexSaysSo)
{
    core::WiredPortRow port;
    port.name = "eth0";
    port.mac = "10:fe:ed:00:aa:01";
    port.link_state = "down";
    const lib::PortRow row = lib::port_row(port);
    EXPECT_EQ(row.port_address, QStringLiteral("none"));
    EXPECT_EQ(row.duplex_text, QStringLiteral("unknown"));
    EXPECT_EQ(row.speed_text, QStringLiteral("unknown"));
    EXPECT_EQ(row.port_mac, QStringLiteral("10:fe:ed:00:aa:01"));
    const core::CheckRow advice = core::cable_link_advice(port);
    EXPECT_EQ(row.advice_title.toStdString(), advice.title);
    EXPECT_EQ(row.advice_ok, advice.ok);
}

TEST(CheckRows, LanFindingsAreNeverSeriousButReviewFindingsKeepTheirMark)
{
    const lib::CheckResultRow lan = lib::check_result_row(core::CheckRow{"Network port", "Unplugged", false, true});
    EXPECT_FALSE(lan.is_serious);
    EXPECT_FALSE(lan.is_ok);
    const lib::CheckResultRow review = lib::check_result_row(core::ReviewItem{"Wi-Fi", "Open", false, true});
    EXPECT_TRUE(review.is_serious);
}

TEST(CheckRows, ProviderTextFromOwnerParts)
{
    struct Case {
        const char* name;
        std::optional<core::AddressOwner> owner;
        const char* text;
    };
    const Case cases[] = {
        {"no answer", std::nullopt, ""},
        {"owner, network and country",
            core::AddressOwner{"Example Net Ltd", "EXNET-1", "GB"},
            "Example Net Ltd (EXNET-1), GB"},
        {"network name only", core::AddressOwner{"", "EXNET-1", ""}, "EXNET-1"},
        {"network name equal to owner", core::AddressOwner{"EXNET", "EXNET", "DE"}, "EXNET, DE"},
        {"owner without network", core::AddressOwner{"Example", "", ""}, "Example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::provider_text(c.owner), QString::fromLatin1(c.text));
    }
}

TEST(CheckRows, InternetRowAndStateWordPerVerdict)
{
    struct Case {
        const char* name;
        core::InternetVerdict verdict;
        const char* word;
        const char* level;
        const char* detail;
    };
    const Case cases[] = {
        {"working", core::InternetVerdict::Working, "good", "ok", "Working"},
        {"slow still works", core::InternetVerdict::Slow, "slow", "ok", "Working"},
        {"names fail", core::InternetVerdict::NamesNotLookedUp, "nonames", "warn", "Names not found (DNS)"},
        {"nothing", core::InternetVerdict::NoInternet, "none", "warn", "Not working"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::internet_state_word(c.verdict), QString::fromLatin1(c.word));
        const lib::StatusCheckRow row = lib::internet_check_row(c.verdict);
        EXPECT_EQ(row.part_name, QStringLiteral("Internet"));
        EXPECT_EQ(row.state_word, QString::fromLatin1(c.level));
        EXPECT_EQ(row.finding, QString::fromLatin1(c.detail));
    }
}

} // namespace

namespace
{

TEST(CheckRows, ConnectionPartsCarryTheirLookAndTaskPage)
{
    struct Case {
        const char* name;
        const char* part;
        const char* state;
        const char* level;
        const char* target;
    };
    const Case cases[] = {
        {"working Internet", "Internet", "ok", "ok", "Net Troubleshooting"},
        {"Wi-Fi needing a look", "Wi-Fi", "warn", "warn", "Wi-Fi Connection"},
        {"idle reads as information", "Local network", "idle", "info", "LAN Troubleshooting"},
        {"unknown state word", "Internet", "bad", "info", "Net Troubleshooting"},
        {"state words match exactly", "Wi-Fi", "OK", "info", "Wi-Fi Connection"},
        {"part names match exactly", "internet", "ok", "ok", "LAN Troubleshooting"},
        {"no part name", "", "warn", "warn", "LAN Troubleshooting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const lib::StatusCheckRow row =
            lib::status_check_row(QString::fromUtf8(c.part), QString::fromUtf8(c.state), QStringLiteral("finding"));
        EXPECT_EQ(row.part_name, QString::fromUtf8(c.part));
        EXPECT_EQ(row.state_word, QString::fromUtf8(c.state));
        EXPECT_EQ(row.finding, QStringLiteral("finding"));
        EXPECT_EQ(row.level, QString::fromUtf8(c.level));
        EXPECT_EQ(row.target, QString::fromUtf8(c.target));
    }
}

} // namespace
