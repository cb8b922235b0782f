#include "core/link/link_join.h"
#include "core/link/link_search.h"

#include <gtest/gtest.h>

using namespace core;

TEST(LinkSearch, CandidatesTakeOnlyHomeAddressesOnceOnTheLinkPort)
{
    struct Case {
        const char* name;
        std::vector<std::string> ips;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"public addresses give nothing", {"8.8.8.8", "2001:db8::1", "172.32.0.1"}, {}},
        {"duplicates once", {"192.168.1.2", "192.168.1.2", "10.0.0.1"}, {"192.168.1.2:47321", "10.0.0.1:47321"}},
        {"v6 link-local in brackets", {"fe80::1"}, {"[fe80::1]:47321"}},
        {"texts with ports or names are skipped", {"192.168.1.2:80", "router.local", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        for (const auto& address : link_candidates({}, c.ips))
            got.push_back(address.to_string());
        EXPECT_EQ(got, c.expected);
    }
    // The start list keeps its own port; the same IP from the list is tried again at 47321.
    auto start = parse_link_address("192.168.1.2:5000");
    const auto both = link_candidates({*start}, {"192.168.1.2"});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].port, 47321);
}

TEST(LinkSearch, FoundLinksSortAndShowOnePerLinkName)
{
    std::vector<FoundLink> found{{"Zeta", "Home", "192.168.1.9", true},
        {"alpha", "home", "192.168.1.10", true},
        {"alpha", "", "fe80::1", true},
        {"alpha", "", "10.0.0.1", true},
        {"Closed", "Other", "10.0.0.2", false}};
    sort_found_links(found);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].ip, "10.0.0.1");
    EXPECT_EQ(found[1].ip, "192.168.1.10");
    EXPECT_EQ(found[2].ip, "fe80::1");
    EXPECT_EQ(found[4].computer_name, "Zeta");
    const auto shown = joinable_links_to_show(found, false, false);
    ASSERT_EQ(shown.size(), 3u); // "Closed" is not joinable; Zeta's "Home" repeats alpha's "home"
    EXPECT_EQ(shown[1].link_name, "home");
    EXPECT_TRUE(joinable_links_to_show(found, true, false).empty());
    EXPECT_TRUE(joinable_links_to_show(found, false, true).empty());
}

TEST(LinkSearch, NamesCompareInFullLowerCase)
{
    struct Case {
        const char* name;
        std::vector<FoundLink> found;
        std::vector<std::string> sorted_ips;
        std::vector<std::string> shown_ips;
    };
    const Case cases[] = {
        {"non-ASCII capitals are one Link name",
            {{"a", "B\xC3\x9CRO", "10.0.0.1", true}, {"b", "B\xC3\xBCro", "10.0.0.2", true}},
            {"10.0.0.1", "10.0.0.2"},
            {"10.0.0.1"}},
        {"a word-final sigma matches its capital",
            {{"a", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "10.0.0.1", true},
                {"b", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", "10.0.0.2", true}},
            {"10.0.0.1", "10.0.0.2"},
            {"10.0.0.1"}},
        {"computer names with non-ASCII capitals sort as their lower case",
            {{"\xC3\x84rger", "", "10.0.0.1", true},
                {"\xC3\xA4ger", "", "10.0.0.2", true},
                {"Zeta", "", "10.0.0.3", true}},
            {"10.0.0.3", "10.0.0.2", "10.0.0.1"},
            {"10.0.0.3", "10.0.0.2", "10.0.0.1"}},
        {"the same name in other case keeps the address order",
            {{"\xC3\x84RGER", "", "10.0.0.9", true}, {"\xC3\xA4rger", "", "10.0.0.1", true}},
            {"10.0.0.1", "10.0.0.9"},
            {"10.0.0.1", "10.0.0.9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FoundLink> found = c.found;
        sort_found_links(found);
        std::vector<std::string> sorted;
        for (const auto& link : found)
            sorted.push_back(link.ip);
        EXPECT_EQ(sorted, c.sorted_ips);
        std::vector<std::string> shown;
        for (const auto& link : joinable_links_to_show(found, false, false))
            shown.push_back(link.ip);
        EXPECT_EQ(shown, c.shown_ips);
    }
}
