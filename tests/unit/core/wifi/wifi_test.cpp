#include "core/wifi/wifi.h"
#include "core/wifi/wifi_nmcli.h"
#include "core/wifi/wifi_profile.h"
#include "support/fixture_text.h"
#include "support/standins.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using core::WifiNetwork;

WifiNetwork net(std::string name,
    std::string kind,
    std::string label,
    std::string channel,
    std::string band,
    std::string rate,
    std::uint8_t signal,
    bool connected = false,
    bool known = false)
{
    WifiNetwork n;
    n.name = std::move(name);
    n.kind = std::move(kind);
    n.label = std::move(label);
    n.channel = std::move(channel);
    n.band = std::move(band);
    n.rate = std::move(rate);
    n.signal = signal;
    n.connected = connected;
    n.known = known;
    return n;
}

test::StandinAnswer said(std::string out, std::string err = {}, int exit_code = 0)
{
    test::StandinAnswer answer;
    answer.out = std::move(out);
    answer.err = std::move(err);
    answer.exit_code = exit_code;
    return answer;
}

TEST(NetshNetworks, FixtureGivesOneEntryPerAccessPointAndDropsHiddenNetworks)
{
    const auto text = test::fixture_text("netsh/networks_bssid.txt");
    const auto networks = core::parse_wifi_networks(text, {"Home-5G", "Cafe & <Guest>"}, std::string("Home-5G"));
    const std::vector<WifiNetwork> expected{
        net("Home-5G", "WPA2", "WPA2", "36", "5 GHz", "54 Mbps", 87, true, true),
        net("Home-5G", "WPA2", "WPA2", "149", "5 GHz", "24 Mbps", 60, true, true),
        net("Cafe & <Guest>", "Open", "", "1", "2.4 GHz", "54 Mbps", 33, false, true),
        net("Office", "802.1X", "WPA3 802.1X", "37", "6 GHz", "5 Mbps", 100),
    };
    EXPECT_EQ(networks, expected);
}

TEST(NetshNetworks, AccessPointFieldEdges)
{
    struct Case {
        const char* name;
        const char* lines;
        std::string band;
        std::string rate;
        std::uint8_t signal;
    };
    const Case cases[] = {
        {"signal 100%", "Signal : 100%", "", "", 100},
        {"signal with space before percent", "Signal : 87 %", "", "", 87},
        {"signal without digits", "Signal : strong", "", "", 0},
        {"signal above 255", "Signal : 300%", "", "", 0},
        {"signal with plus", "Signal : +42%", "", "", 42},
        {"channel 11 without band", "Channel : 11", "2.4 GHz", "", 0},
        {"channel 149 without band", "Channel : 149", "5 GHz", "", 0},
        {"channel 15 leaves no band", "Channel : 15", "", "", 0},
        {"channel 200 leaves no band", "Channel : 200", "", "", 0},
        {"band line after channel wins", "Channel : 11\nBand : 6GHz", "6 GHz", "", 0},
        {"band line before channel stays", "Band : 5 GHz\nChannel : 1", "5 GHz", "", 0},
        {"rates take the highest of both lines",
            "Basic rates (Mbps) : 1 2 5.5 11\nOther rates (Mbps) : 6 54 48",
            "",
            "54 Mbps",
            0},
        {"fractional rate alone truncates", "Basic rates (Mbps) : 5.5", "", "5 Mbps", 0},
        {"unreadable rates are skipped", "Basic rates (Mbps) : fast x 12", "", "12 Mbps", 0},
        {"no rate lines give no rate", "Radio type : 802.11n", "", "", 0},
        {"huge rate is held at the maximum", "Basic rates (Mbps) : 1e20", "", "4294967295 Mbps", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string("SSID 1 : Net\nAuthentication : WPA2-Personal\nBSSID 1 : x\n") + c.lines;
        const auto networks = core::parse_wifi_networks(text, {}, std::nullopt);
        ASSERT_EQ(networks.size(), 1u);
        EXPECT_EQ(networks[0].band, c.band);
        EXPECT_EQ(networks[0].rate, c.rate);
        EXPECT_EQ(networks[0].signal, c.signal);
    }
}

TEST(NetshNetworks, HeaderLinesAloneMakeNoEntry)
{
    EXPECT_TRUE(
        core::parse_wifi_networks("SSID 1 : Net\nAuthentication : Open\nSignal : 90%\n", {}, std::nullopt).empty());
    // "SSID one" is not a numbered header, so the access point still belongs to the network before it.
    const auto networks =
        core::parse_wifi_networks("SSID 1 : First\nSSID one : Second\nBSSID 1 : x\nSignal : 5%\n", {}, std::nullopt);
    ASSERT_EQ(networks.size(), 1u);
    EXPECT_EQ(networks[0].name, "First");
}

TEST(NetshNetworks, UnexpectedLayoutGivesNoEntriesInsteadOfGuesses)
{
    const auto networks =
        core::parse_wifi_networks(test::fixture_text("netsh/networks_unexpected.txt"), {}, std::nullopt);
    EXPECT_TRUE(networks.empty());
}

TEST(NetshInterface, CurrentConnection)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<core::WifiConnection> expected;
    };
    const Case cases[] = {
        {"connected fixture",
            test::fixture_text("netsh/interfaces_connected.txt"),
            core::WifiConnection{"Home-5G", "WPA2"}},
        {"disconnected fixture", test::fixture_text("netsh/interfaces_disconnected.txt"), std::nullopt},
        {"disconnected with an SSID line", "State : disconnected\nSSID : Home\n", std::nullopt},
        {"state in capitals counts",
            "State : CONNECTED\nSSID : Home\nAuthentication : Open\n",
            core::WifiConnection{"Home", "Open"}},
        {"company login",
            "State : connected\nSSID : Work\nAuthentication : WPA2-Enterprise\n",
            core::WifiConnection{"Work", "Company login (WPA-EAP)"}},
        {"connected without a name", "State : connected\nSSID : \n", std::nullopt},
        {"SSID with colons keeps them", "State : connected\nSSID : a:b:c\n", core::WifiConnection{"a:b:c", "Open"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::parse_wifi_interface(c.text), c.expected);
    }
    EXPECT_TRUE(core::interface_output_has_name(test::fixture_text("netsh/interfaces_connected.txt")));
    EXPECT_FALSE(core::interface_output_has_name("Interface name : Wi-Fi\nName : \n"));
}

TEST(NetshProfiles, NamesInOrderWithoutEmptyOnes)
{
    EXPECT_EQ(core::wifi_profiles(test::fixture_text("netsh/profiles.txt")),
        (std::vector<std::string>{"Home-5G", "Office", "Cafe & <Guest>"}));
}

TEST(WifiMerge, KeepsTheStrongestAccessPointAndSortsConnectedFirst)
{
    const std::vector<WifiNetwork> list{
        net("B", "WPA2", "WPA2", "1", "2.4 GHz", "", 40),
        net("Home", "WPA2", "WPA2", "1", "2.4 GHz", "", 50, true),
        net("A", "WPA2", "WPA2", "1", "2.4 GHz", "", 40),
        net("Home", "WPA2", "WPA2", "36", "5 GHz", "", 80),
        net("C", "WPA2", "WPA2", "1", "2.4 GHz", "", 90),
        net("C", "WPA2", "WPA2", "6", "2.4 GHz", "", 90),
    };
    const auto merged = core::merge_wifi_networks(list);
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0].name, "Home");
    EXPECT_TRUE(merged[0].connected) << "the stronger entry inherits the connected mark";
    EXPECT_EQ(merged[0].channel, "36");
    EXPECT_EQ(merged[1].name, "C");
    EXPECT_EQ(merged[1].channel, "1") << "an equal signal keeps the first entry";
    EXPECT_EQ(merged[2].name, "A");
    EXPECT_EQ(merged[3].name, "B");
}

TEST(WifiSecurityName, AuthenticationAndEncryptionWords)
{
    struct Case {
        const char* auth;
        const char* enc;
        const char* kind;
        const char* label;
    };
    const Case cases[] = {
        {"WPA2-Enterprise", "CCMP", "802.1X", "WPA2 802.1X"},
        {"WPA3-Enterprise", "GCMP", "802.1X", "WPA3 802.1X"},
        {"WPA-Enterprise", "TKIP", "802.1X", "WPA 802.1X"},
        {"WPA3-Personal", "CCMP", "WPA3", "WPA3"},
        {"WPA3-Personal Transition", "CCMP", "WPA3", "WPA2 WPA3"},
        {"WPA2-Personal", "CCMP", "WPA2", "WPA2"},
        {"WPA-Personal", "TKIP", "WPA1", "WPA1"},
        {"Shared", "WEP", "WEP", "WEP"},
        {"Open", "WEP", "WEP", "WEP"},
        {"Open", "None", "Open", ""},
        {"", "", "Open", ""},
        {"  OWE ", "CCMP", "OWE", "OWE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.auth) + "/" + c.enc);
        const auto name = core::wifi_security_name(c.auth, c.enc);
        EXPECT_EQ(name.kind, c.kind);
        EXPECT_EQ(name.label, c.label);
    }
}

TEST(WlanProfile, GoldenDocumentEscapesNameAndPasswordTwice)
{
    const std::string expected =
        "<?xml version=\"1.0\"?>\n"
        "<WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\"><name>Tom &amp; &lt;Jerry&gt;"
        "</name><SSIDConfig><SSID><name>Tom &amp; &lt;Jerry&gt;</name></SSID></SSIDConfig><connectionType>ESS"
        "</connectionType><connectionMode>auto</connectionMode><MSM><security><authEncryption><authentication>WPA2PSK"
        "</authentication><encryption>AES</encryption><useOneX>false</useOneX></authEncryption><sharedKey><keyType>"
        "passPhrase</keyType><protected>false</protected><keyMaterial>p&quot;w&apos;d&amp;&lt;</keyMaterial>"
        "</sharedKey></security></MSM></WLANProfile>";
    EXPECT_EQ(core::wlan_profile_xml("Tom & <Jerry>", "p\"w'd&<", "802.1X"), expected);
}

TEST(WlanProfile, VariantsByKind)
{
    const auto wep = core::wlan_profile_xml("n", "p", "WEP");
    EXPECT_NE(wep.find("<authentication>open</authentication><encryption>WEP</encryption>"), std::string::npos);
    EXPECT_NE(wep.find("<keyType>networkKey</keyType>"), std::string::npos);
    const auto wpa3 = core::wlan_profile_xml("n", "p", "WPA3");
    EXPECT_NE(wpa3.find("<authentication>WPA3SAE</authentication><encryption>AES</encryption>"), std::string::npos);
    EXPECT_FALSE(core::wlan_profile_xml("n", "p", "").ends_with("\n"));
}

TEST(NetshFailureReason, FirstMatchingRowWins)
{
    struct Case {
        const char* name;
        const char* output;
        const char* starts;
    };
    const Case cases[] = {
        {"location permission", "requires location permission", "Windows will not list Wi-Fi networks"},
        {"service stopped",
            "The Wireless AutoConfig Service (wlansvc) is not running.",
            "This computer has no Wi-Fi card"},
        {"not running wlan", "wlan thing is not running", "This computer has no Wi-Fi card"},
        {"gone",
            "The network specified by profile \"x\" is not available to connect. not currently visible",
            "That network is no longer in range."},
        {"radio off", "The radio is off", "Wi-Fi is switched off."},
        {"password", "The key is wrong", "The password was not accepted."},
        {"elevation", "Access is denied.", "This account is not allowed"},
        {"other", "\n  \n  Something odd  \nmore\n", "It did not work: Something odd"},
        {"empty", "", "It did not work: It did not work."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(core::netsh_failure_reason(c.output).starts_with(c.starts)) << core::netsh_failure_reason(c.output);
    }
    const std::string long_line(300, 'x');
    EXPECT_EQ(core::netsh_failure_reason(long_line), "It did not work: " + std::string(140, 'x'));
}

TEST(WifiName, Usable)
{
    struct Case {
        const char* name;
        std::string text;
        bool usable;
    };
    const Case cases[] = {
        {"plain", "Home", true},
        {"empty", "", false},
        {"33 characters", std::string(33, 'a'), false},
        {"32 characters", std::string(32, 'a'), true},
        {"32 non-ASCII characters",
            [] {
                std::string s;
                for (int i = 0; i < 32; ++i)
                    s += "\xC3\xA9";
                return s;
            }(),
            true},
        {"double quote", "a\"b", false},
        {"line feed", "a\nb", false},
        {"C1 control", "a\xC2\x85", false},
        {"trailing backslash", "Cafe\\", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::wifi_name_usable(c.text), c.usable);
    }
}

class NetshBench : public ::testing::Test
{
protected:
    test::Standins m_bench;
};

TEST_F(NetshBench, ScanAsksInterfacesNetworksProfilesAndInterfacesAgain)
{
    m_bench.set_answer_for_call("netsh.exe", 1, said(test::fixture_text("netsh/interfaces_connected.txt")));
    m_bench.set_answer_for_call("netsh.exe", 2, said(test::fixture_text("netsh/networks_bssid.txt")));
    m_bench.set_answer_for_call("netsh.exe", 3, said(test::fixture_text("netsh/profiles.txt")));
    m_bench.set_answer_for_call("netsh.exe", 4, said(test::fixture_text("netsh/interfaces_connected.txt")));
    const auto scan = core::netsh_wifi_scan(true);
    ASSERT_TRUE(scan.value) << scan.error;
    ASSERT_EQ(scan.value->size(), 4u);
    EXPECT_TRUE((*scan.value)[0].connected);
    EXPECT_TRUE((*scan.value)[0].known);
    const auto calls = m_bench.calls("netsh.exe");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"wlan", "show", "interfaces"}));
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"wlan", "show", "networks", "mode=bssid"}));
    EXPECT_EQ(calls[2].arguments, (std::vector<std::string>{"wlan", "show", "profiles"}));
    EXPECT_EQ(calls[3].arguments, (std::vector<std::string>{"wlan", "show", "interfaces"}));
}

TEST_F(NetshBench, ScanFailures)
{
    m_bench.set_answer("netsh.exe", said("no interface here", "", 1));
    EXPECT_EQ(core::netsh_wifi_scan(false).error, core::wifi_no_card_text);

    m_bench.set_answer("netsh.exe", said(test::fixture_text("netsh/interfaces_connected.txt")));
    const auto location = said(test::fixture_text("netsh/networks_location.txt"));
    m_bench.set_answer_for_call("netsh.exe", 3, location);
    const auto refused = core::netsh_wifi_scan(false);
    EXPECT_FALSE(refused.value);
    EXPECT_TRUE(refused.error.starts_with("Windows will not list Wi-Fi networks until Location")) << refused.error;
}

TEST_F(NetshBench, ListedNetworksSurviveAFailedExitAndAnEmptyListIsASuccess)
{
    m_bench.set_answer("netsh.exe", said(test::fixture_text("netsh/interfaces_connected.txt")));
    m_bench.set_answer_for_call("netsh.exe", 2, said(test::fixture_text("netsh/networks_bssid.txt"), "", 1));
    const auto listed = core::netsh_wifi_scan(false);
    ASSERT_TRUE(listed.value);
    EXPECT_EQ(listed.value->size(), 4u);

    m_bench.set_answer_for_call("netsh.exe", 6, said("There are 0 networks currently visible.\n", "", 0));
    const auto empty = core::netsh_wifi_scan(false);
    ASSERT_TRUE(empty.value) << empty.error;
    EXPECT_TRUE(empty.value->empty());
}

TEST_F(NetshBench, HugeOutputIsReadBoundedAndQuickly)
{
    std::string huge;
    huge.reserve(50u * 1024 * 1024);
    const std::string block = "SSID 1 : Flood\n    BSSID 1 : x\n         Signal : 50%\n";
    while (huge.size() < 50u * 1024 * 1024)
        huge += block;
    m_bench.set_answer("netsh.exe", said(test::fixture_text("netsh/interfaces_connected.txt")));
    m_bench.set_answer_for_call("netsh.exe", 2, said(huge));
    const auto start = std::chrono::steady_clock::now();
    const auto scan = core::netsh_wifi_scan(false);
    ASSERT_TRUE(scan.value) << scan.error;
    EXPECT_LT(scan.value->size(), 60000u) << "only the first megabyte is read";
    EXPECT_GT(scan.value->size(), 1000u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

TEST_F(NetshBench, NetshThatCannotStartIsNotAWrongPassword)
{
    const auto* old_path = std::getenv("PATH");
    const std::string saved = old_path ? old_path : "";
    ::setenv("PATH", "/nonexistent-zorvik", 1);
    const auto joined = core::netsh_wifi_connect("Home", std::nullopt, "WPA2");
    const auto password = core::netsh_wifi_saved_password("Home");
    const auto scan = core::netsh_wifi_scan(false);
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(joined.error, core::wifi_not_asked_text);
    EXPECT_EQ(password.error, core::wifi_not_asked_text);
    EXPECT_EQ(scan.error, core::wifi_no_card_text);
}

TEST_F(NetshBench, SavedPasswordKeepsColonsAndRefusesBadNames)
{
    m_bench.set_answer("netsh.exe", said(test::fixture_text("netsh/profile_key.txt")));
    const auto found = core::netsh_wifi_saved_password("Home-5G");
    EXPECT_EQ(found.value, std::optional<std::string>("correct horse: battery"));
    EXPECT_EQ(m_bench.calls("netsh.exe")[0].arguments,
        (std::vector<std::string>{"wlan", "show", "profile", "name=Home-5G", "key=clear"}));
    EXPECT_EQ(core::netsh_wifi_saved_password("a\"b").error, "That network name cannot be used.");
    EXPECT_EQ(m_bench.calls("netsh.exe").size(), 1u);
    m_bench.set_answer("netsh.exe", said("Profile x is not found on the system.", "", 1));
    EXPECT_EQ(core::netsh_wifi_saved_password("x").error, core::wifi_no_saved_password_text);
}

TEST_F(NetshBench, TrailingBackslashStaysInsideItsOwnArgument)
{
    const std::string name = "Cafe \\";
    m_bench.set_answer("netsh.exe", said("State : connected\nSSID : " + name + "\n"));
    const auto joined = core::netsh_wifi_connect(name, std::nullopt, "Open");
    EXPECT_EQ(joined.value, std::optional<std::string>("Connected to Cafe \\."));
    const auto calls = m_bench.calls("netsh.exe");
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"wlan", "connect", "name=" + name, "ssid=" + name}));
}

TEST_F(NetshBench, JoinWithPasswordWritesAnOwnerOnlyProfileAndRemovesIt)
{
    const std::string name = "Tom & <Jerry>";
    m_bench.set_answer("netsh.exe", said("State : connected\nSSID : " + name + "\nAuthentication : WPA2-Personal\n"));
    test::StandinAnswer hold;
    hold.hold = true;
    m_bench.set_answer_for_call("netsh.exe", 1, hold);
    std::optional<core::Result<std::string>> outcome;
    std::thread worker([&] {
        outcome = core::netsh_wifi_connect(name, std::string("s3cret&<"), "WPA2");
    });
    ASSERT_TRUE(m_bench.wait_for_call("netsh.exe", 1));
    const auto calls = m_bench.calls("netsh.exe");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].arguments.size(), 5u);
    EXPECT_EQ(calls[0].arguments[0], "wlan");
    EXPECT_EQ(calls[0].arguments[2], "profile");
    EXPECT_EQ(calls[0].arguments[4], "user=current");
    const std::string file = calls[0].arguments[3].substr(std::string("filename=").size());
    EXPECT_EQ(fs::path(file).filename(), "qzx-wifi-" + std::to_string(::getpid()) + ".xml");
    struct stat info {
    };
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // In a fresh folder of this run that only this user may enter.
    const fs::path folder = fs::path(file).parent_path();
    EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
    EXPECT_EQ(folder.filename().string().rfind("zorvik-", 0), 0u);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ifstream in(file);
    const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(document, core::wlan_profile_xml(name, "s3cret&<", "WPA2"));
    m_bench.release("netsh.exe", 1);
    worker.join();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->value, std::optional<std::string>("Connected to " + name + "."));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(m_bench.calls("netsh.exe")[1].arguments,
        (std::vector<std::string>{"wlan", "connect", "name=" + name, "ssid=" + name}));
}

TEST_F(NetshBench, ExistingProfileFileIsNeverOverwritten)
{
    const fs::path planted = fs::temp_directory_path() / ("qzx-wifi-" + std::to_string(::getpid()) + ".xml");
    std::ofstream(planted) << "someone else's";
    m_bench.set_answer("netsh.exe", said("State : connected\nSSID : Home\nAuthentication : WPA2-Personal\n"));
    const auto joined = core::netsh_wifi_connect("Home", std::string("password1"), "WPA2");
    std::ifstream in(planted);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(planted);
    // The profile goes to a private folder of its own, so a file planted under the old shared name is untouched.
    EXPECT_EQ(kept, "someone else's");
    EXPECT_EQ(joined.value, std::optional<std::string>("Connected to Home."));
    const auto calls = m_bench.calls("netsh.exe");
    ASSERT_GE(calls.size(), 1u);
    ASSERT_EQ(calls[0].arguments.size(), 5u);
    EXPECT_NE(fs::path(calls[0].arguments[3].substr(std::string("filename=").size())), planted);
}

TEST_F(NetshBench, RefusedConnectDeletesTheProfileItAdded)
{
    m_bench.set_answer_for_call("netsh.exe", 1, said("Profile Home is added on interface Wi-Fi.\n"));
    m_bench.set_answer_for_call("netsh.exe", 2, said("The network specified is not currently visible.\n", "", 1));
    const auto joined = core::netsh_wifi_connect("Home", std::string("password1"), "WPA2");
    EXPECT_EQ(joined.error, core::wifi_out_of_range_text);
    const auto calls = m_bench.calls("netsh.exe");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].arguments, (std::vector<std::string>{"wlan", "delete", "profile", "name=Home"}));
}

TEST_F(NetshBench, JoinWithoutPasswordWritesNoFileAndDeletesNothing)
{
    m_bench.set_answer("netsh.exe", said("failed", "", 1));
    const auto joined = core::netsh_wifi_connect("Home", std::nullopt, "WPA2");
    EXPECT_EQ(joined.error, "It did not work: failed");
    const auto calls = m_bench.calls("netsh.exe");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments[1], "connect");
    EXPECT_EQ(core::netsh_wifi_connect("Home", std::string("bad\x01"), "WPA2").error,
        "The password has a character that cannot be used.");
}

TEST(NmcliWifi, TerseFieldsUnescape)
{
    EXPECT_EQ(core::nmcli_terse_fields("a\\:b:c\\\\:"), (std::vector<std::string>{"a:b", "c\\", ""}));
}

TEST(NmcliWifi, FixtureIntoTheSameRecords)
{
    const auto profiles = core::parse_nmcli_wifi_profiles(test::fixture_text("nmcli/connections.txt"));
    EXPECT_EQ(profiles, (std::vector<std::string>{"Home-5G", "Neighbour:s Wi-Fi"}));
    const auto networks = core::parse_nmcli_wifi_list(test::fixture_text("nmcli/wifi_list.txt"), profiles);
    const std::vector<WifiNetwork> expected{
        net("Home-5G", "WPA2", "WPA2", "36", "5 GHz", "540 Mbps", 87, true, true),
        net("Home-5G", "WPA2", "WPA2", "149", "5 GHz", "270 Mbps", 60, false, true),
        net("Neighbour:s Wi-Fi", "WPA2", "WPA2", "11", "2.4 GHz", "130 Mbps", 46, false, true),
        net("Corner Cafe Guest", "Open", "", "1", "2.4 GHz", "54 Mbps", 33),
        net("Office", "802.1X", "WPA3 802.1X", "37", "6 GHz", "1201 Mbps", 100),
        net("Mixed\\Mode", "WPA3", "WPA2 WPA3", "44", "5 GHz", "866 Mbps", 70),
        net("Old", "WEP", "WEP", "3", "2.4 GHz", "11 Mbps", 20),
    };
    EXPECT_EQ(networks, expected);
    const auto merged = core::merge_wifi_networks(networks);
    ASSERT_EQ(merged.size(), 6u);
    EXPECT_EQ(merged[0].name, "Home-5G");
    EXPECT_TRUE(merged[0].connected);
    EXPECT_EQ(merged[1].name, "Office");
}

TEST(NmcliWifi, LinesWithTheWrongFieldCountAreSkipped)
{
    EXPECT_TRUE(core::parse_nmcli_wifi_list("Error: no\n*:a:b\n:::::::::\n", {}).empty());
}

TEST_F(NetshBench, NmcliScanAndJoinKeepThePasswordOffTheCommandLine)
{
    m_bench.set_answer_for_call("nmcli", 1, said("wlp2s0:wifi\nenp3s0:ethernet\n"));
    m_bench.set_answer_for_call("nmcli", 2, said(test::fixture_text("nmcli/wifi_list.txt")));
    m_bench.set_answer_for_call("nmcli", 3, said(test::fixture_text("nmcli/connections.txt")));
    const auto scan = core::nmcli_wifi_scan(true);
    ASSERT_TRUE(scan.value) << scan.error;
    EXPECT_EQ(scan.value->size(), 7u);

    m_bench.set_answer("nmcli", said("Device 'wlp2s0' successfully activated.\n"));
    const auto joined = core::nmcli_wifi_join("-Home \\", std::string("s3cret pass"));
    EXPECT_EQ(joined.value, std::optional<std::string>("Connected to -Home \\."));
    const auto calls = m_bench.calls("nmcli");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].arguments, (std::vector<std::string>{"--ask", "device", "wifi", "connect", "-Home \\"}));
    EXPECT_EQ(calls[3].input, std::optional<std::string>("s3cret pass\n"));

    m_bench.set_answer("nmcli",
        said("", "Error: Connection activation failed: (7) Secrets were required, but not provided.\n", 4));
    EXPECT_EQ(core::nmcli_wifi_join("Home", std::string("wrong")).error, core::wifi_password_refused_text);
}

TEST_F(NetshBench, NmcliFailuresNameNetworkManagerNotWindows)
{
    struct Case {
        const char* name;
        const char* said;
        std::string sentence;
    };
    const Case cases[] = {
        {"service stopped", "Error: NetworkManager is not running.\n", std::string(core::nmcli_no_card_text)},
        {"radio off",
            "Error: Connection activation failed: Wi-Fi is disabled.\n",
            "Wi-Fi is switched off. Turn it on from the system's network menu or with the Wi-Fi key, then scan again."},
        {"not allowed",
            "Error: Not authorized to control networking.\n",
            "This account is not allowed to change Wi-Fi. Use the system's network menu instead."},
        {"gone", "Error: No network with SSID 'Home' found.\n", std::string(core::wifi_out_of_range_text)},
        {"anything else", "Error: something odd\n", "It did not work: Error: something odd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_bench.set_answer("nmcli", said("", c.said, 10));
        const auto joined = core::nmcli_wifi_join("Home", std::string("pass word"));
        EXPECT_EQ(joined.error, c.sentence);
        EXPECT_EQ(joined.error.find("Windows"), std::string::npos);
    }
    m_bench.set_answer("nmcli", said("", "", 10));
    EXPECT_EQ(core::nmcli_wifi_saved_password("Home").error, core::nmcli_no_saved_password_text);

    const auto* old_path = std::getenv("PATH");
    const std::string saved = old_path ? old_path : "";
    ::setenv("PATH", "/nonexistent-zorvik", 1);
    const auto joined = core::nmcli_wifi_join("Home", std::nullopt);
    const auto password = core::nmcli_wifi_saved_password("Home");
    const auto scan = core::nmcli_wifi_scan(false);
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(joined.error, core::nmcli_not_asked_text);
    EXPECT_EQ(password.error, core::nmcli_not_asked_text);
    EXPECT_EQ(scan.error, core::nmcli_no_card_text);
    for (const std::string_view sentence :
        {core::nmcli_no_card_text, core::nmcli_not_asked_text, core::nmcli_no_saved_password_text})
        EXPECT_EQ(sentence.find("Windows"), std::string_view::npos) << sentence;
}

} // namespace
