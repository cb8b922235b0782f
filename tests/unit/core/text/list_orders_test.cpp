#include "core/text/list_orders.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

struct FolderItem {
    std::string name;
    bool is_folder = false;
};

struct FoundComputer {
    std::string name;
    std::string address;
};

struct ShareComputer {
    std::string name;
    std::string kind;
};

TEST(ListOrders, CaseFoldedOrderUsesFullUnicodeLowerCase)
{
    struct Case {
        const char* name;
        std::string a;
        std::string b;
        bool a_less;
        bool b_less;
    };
    const Case cases[] = {
        {"Apple equals apple", "Apple", "apple", false, false},
        {"ab before Abc", "ab", "Abc", true, false},
        {"non-ASCII capitals fold", "\xC3\x84PFEL", "\xC3\xA4pfel", false, false},
        {"Zebra after apple", "Zebra", "apple", false, true},
        {"a word-final capital sigma folds to the final sigma",
            "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3",
            "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82",
            false,
            false},
        {"empty before everything", "", "a", true, false},
        {"bytes beyond ASCII after ASCII", "z", "\xC3\xA9t\xC3\xA9", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::text_less_ignoring_case(c.a, c.b), c.a_less);
        EXPECT_EQ(core::text_less_ignoring_case(c.b, c.a), c.b_less);
    }
}

TEST(ListOrders, AddressOrderPutsIpv4FirstAndComparesNumerically)
{
    struct Case {
        const char* name;
        const char* a;
        const char* b;
    };
    const Case cases[] = {
        {"by value, not by text", "10.0.0.2", "10.0.0.10"},
        {"high octets are unsigned", "127.0.0.1", "200.0.0.1"},
        {"IPv4 before IPv6", "255.255.255.255", "::1"},
        {"IPv6 by groups", "fe80::2", "fe80::10"},
        {"IPv6 group values unsigned", "7fff::", "8000::"},
        {"an address before a text that is none", "fe80::1", "printer.local"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(core::ip_address_less(c.a, c.b));
        EXPECT_FALSE(core::ip_address_less(c.b, c.a));
    }
}

TEST(ListOrders, SharedComparatorsSortStably)
{
    std::vector<FolderItem> items{{"aa", false}, {"zz", true}, {"B", true}, {"b", true}};
    std::stable_sort(items.begin(), items.end(), core::folder_first_name_less<FolderItem>);
    EXPECT_EQ(items[0].name, "B");
    EXPECT_EQ(items[1].name, "b") << "equal names lost their order";
    EXPECT_EQ(items[2].name, "zz");
    EXPECT_EQ(items[3].name, "aa");

    std::vector<FoundComputer> found{{"office", "::1"},
        {"Office", "10.0.0.10"},
        {"Office", "10.0.0.2"},
        {"Den", "10.0.0.9"}};
    std::stable_sort(found.begin(), found.end(), core::name_then_address_less<FoundComputer>);
    EXPECT_EQ(found[0].address, "10.0.0.9");
    EXPECT_EQ(found[1].address, "10.0.0.2");
    EXPECT_EQ(found[2].address, "10.0.0.10");
    EXPECT_EQ(found[3].address, "::1");

    std::vector<ShareComputer> computers{{"Alpha", "pc"},
        {"Zeta", "nas"},
        {"Big", "Server"},
        {"Box 10", "server"},
        {"box 2", "nas"}};
    std::stable_sort(computers.begin(), computers.end(), core::server_first_name_less<ShareComputer>);
    std::vector<std::string> names;
    for (const auto& c : computers)
        names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"box 2", "Box 10", "Zeta", "Alpha", "Big"}));
}

} // namespace
