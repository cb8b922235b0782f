#include "core/network/vendor.h"

#include <gtest/gtest.h>

namespace
{

using core::clean_vendor_name;
using core::fix_vendor_word_case;
using core::mac_vendor_name;

struct VendorCase {
    const char* name;
    const char* input;
    std::optional<std::string> expected;
};

TEST(MacVendorName, LongestRegisteredPrefixWins)
{
    const VendorCase cases[] = {
        {"MA-L Brother", "00:1b:a9:44:55:66", "Brother"},
        {"MA-L upper case digits", "00:1B:A9:44:55:66", "Brother"},
        {"MA-L Apple", "a4:83:e7:aa:bb:cc", "Apple"},
        {"MA-L Netgear in capitals", "9c:3d:cf:10:20:30", "Netgear"},
        {"MA-L TP-Link", "98:da:c4:00:00:01", "TP-Link"},
        {"MA-L Raspberry Pi", "b8:27:eb:01:02:03", "Raspberry Pi"},
        {"MA-L Espressif", "5c:cf:7f:99:88:77", "Espressif"},
        {"MA-L remark in parentheses cut", "3c:97:0e:12:34:56", "Wistron InfoComm"},
        {"MA-M inside a registry block", "20:85:93:b0:00:01", "IOG Products"},
        {"MA-M another block", "1c:82:59:a1:23:45", "ESTec"},
        {"MA-S inside a registry block", "70:b3:d5:f2:f0:01", "Teleplatforms"},
        {"MA-S in a newer block", "8c:1f:64:46:00:99", "Solace"},
        {"unassigned MA-S falls back to the block holder", "70:b3:d5:00:00:00", "Ieee Registration"},
        {"unassigned MA-M falls back to the block holder", "20:85:93:f0:00:01", "Ieee Registration"},
        {"unregistered prefix", "00:00:00:00:00:01", "Xerox"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mac_vendor_name(c.input), c.expected);
    }
}

TEST(MacVendorName, PrivateAndMalformedAddresses)
{
    const VendorCase cases[] = {
        {"locally administered 02", "02:00:00:00:00:01", "Private address"},
        {"locally administered da", "da:a1:19:00:00:01", "Private address"},
        {"locally administered and multicast 03", "03:00:00:00:00:01", "Private address"},
        {"locally administered 07", "07:00:00:00:00:01", "Private address"},
        {"dashes", "00-1b-a9-44-55-66", std::nullopt},
        {"no separators", "001ba9445566", std::nullopt},
        {"single digit part", "0:1b:a9:44:55:66", std::nullopt},
        {"seventh part", "00:1b:a9:44:55:66:77", std::nullopt},
        {"empty", "", std::nullopt},
        {"blank around", " 00:1b:a9:44:55:66", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mac_vendor_name(c.input), c.expected);
    }
    EXPECT_TRUE(core::is_hex_mac_text("3C:97:0E:12:34:56"));
    EXPECT_FALSE(core::is_hex_mac_text("3c:97:0e:12:34:5"));
    EXPECT_FALSE(core::is_private_mac("00:1b:a9:44:55:66"));
    EXPECT_FALSE(core::registry_organisation("ff:ff:ff:ff:ff:fg"));
}

TEST(CleanVendorName, RegisteredNamesBecomeMakers)
{
    const VendorCase cases[] = {
        {"comma form", "Apple, Inc.", "Apple"},
        {"company words after the first", "Samsung Electronics Co.,Ltd", "Samsung"},
        {"comma without space", "Cisco Systems, Inc", "Cisco"},
        {"two plain words", "Raspberry Pi Trading Ltd", "Raspberry Pi"},
        {"abbreviation kept", "Hon Hai Precision Ind. Co.,Ltd.", "Hon Hai"},
        {"capitals title-cased", "ASUSTek COMPUTER INC.", "ASUSTek Computer"},
        {"all company words dropped", "Xiaomi Communications Co Ltd", "Xiaomi"},
        {"tp-link fixed", "TP-LINK TECHNOLOGIES CO.,LTD.", "TP-Link"},
        {"tp-link other form", "TP-Link Corporation Limited", "TP-Link"},
        {"company word first stays", "Limited Edition Corp", "Limited Edition"},
        {"four capitals", "IEEE Registration Authority", "Ieee Registration"},
        {"only a remark", "(formerly Foo)", ""},
        {"empty", "", ""},
        {"white space only", " \t ", ""},
        {"cut at 24 characters then trimmed", "Abcdefghijklmnopqrstuvw Xyz", "Abcdefghijklmnopqrstuvw"},
        {"cut inside the second word", "Abcdefghijkl Mnopqrstuvwxyz", "Abcdefghijkl Mnopqrstuvw"},
        {"runs of white space", "  Guangzhou   Wanglu  ", "Guangzhou Wanglu"},
        {"unicode letters counted as characters", "Ééééééééééééééééééééééééé", "Éééééééééééééééééééééééé"},
        {"unicode capitals title-cased", "ÉCOLE Systèmes", "École Systèmes"},
        {"lone ampersand after first word", "Black & Decker", "Black Decker"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clean_vendor_name(c.input), c.expected.value());
    }
    EXPECT_EQ(clean_vendor_name("Ééééééééééééééééééééééééééééé").size(), 48u) << "24 characters of two bytes";
}

TEST(FixVendorWordCase, Examples)
{
    const VendorCase cases[] = {
        {"all capitals", "NETGEAR", "Netgear"},
        {"capitals with a dash", "D-LINK", "D-link"},
        {"three letters", "IBM", "IBM"},
        {"AVM", "AVM", "AVM"},
        {"two letters", "HP", "HP"},
        {"mixed case", "ASUSTek", "ASUSTek"},
        {"tp-link any case", "tP-lInK", "TP-Link"},
        {"tp-link longer", "TP-LINKS", "Tp-links"},
        {"digits do not count", "A1B2C3", "A1B2C3"},
        {"four letters and digits", "ABCD123", "Abcd123"},
        {"sharp s is no capital", "ßABCD", "ßABCD"},
        {"first character not a letter", "-ABCD", "-abcd"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fix_vendor_word_case(c.input), c.expected.value());
    }
}

} // namespace
