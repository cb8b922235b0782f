#include "core/devices/map_layout.h"
#include "map_layout_reference.h"

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

/// A network as the view hands it to the layout: kinds, a group heading per device (the list may be shorter) and
/// server flags (the same).
struct RandomNetwork {
    std::vector<std::string> kinds;
    std::vector<std::optional<std::string>> groups;
    std::vector<bool> server_flags;
    bool collapse = true;
};

RandomNetwork random_network(std::mt19937& random, std::size_t count)
{
    static const char* const kinds[] =
        {"device", "phone", "nas", "printer", "pc", "tv", "laptop", "router", "this-pc", "internet"};
    static const char* const headings[] = {"Laptops",
        "Virtual Machines",
        "Desktops",
        "Servers",
        "Phones",
        "Printers",
        "Kids",
        "Lights",
        "Office 2",
        "Office 10",
        "Garden",
        "Hall"};
    const auto chance = [&](double p) {
        return std::bernoulli_distribution(p)(random);
    };
    RandomNetwork network;
    network.collapse = chance(0.7);
    // Most networks hold one Internet, one router and this computer near the front; some hold more or none.
    const double fixed_share = chance(0.2) ? 0.15 : 0.0;
    const double grouped_share = std::uniform_real_distribution<double>(0.0, 0.9)(random);
    const int heading_count = std::uniform_int_distribution<int>(1, 12)(random);
    for (std::size_t i = 0; i < count; ++i) {
        std::string kind = kinds[std::uniform_int_distribution<int>(0, 6)(random)];
        if (i < 3 && chance(0.8))
            kind = i == 0 ? "internet" : (i == 1 ? "router" : "this-pc");
        else if (chance(fixed_share))
            kind = kinds[std::uniform_int_distribution<int>(7, 9)(random)];
        network.kinds.push_back(kind);
        if (chance(grouped_share))
            network.groups.emplace_back(headings[std::uniform_int_distribution<int>(0, heading_count - 1)(random)]);
        else
            network.groups.emplace_back(std::nullopt);
        network.server_flags.push_back(chance(0.1));
    }
    if (chance(0.1))
        network.groups.resize(count / 2);
    if (chance(0.1))
        network.server_flags.resize(count / 3);
    return network;
}

std::uint32_t bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

void expect_same_point(core::MapPoint a, core::MapPoint b)
{
    EXPECT_EQ(bits(a.x), bits(b.x));
    EXPECT_EQ(bits(a.y), bits(b.y));
}

void expect_same_layout(const core::MapLayout& mine, const core::MapLayout& reference)
{
    ASSERT_EQ(mine.positions.size(), reference.positions.size());
    for (std::size_t i = 0; i < mine.positions.size(); ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        expect_same_point(mine.positions[i], reference.positions[i]);
        ASSERT_EQ(mine.group_anchors[i].has_value(), reference.group_anchors[i].has_value());
        if (mine.group_anchors[i])
            expect_same_point(*mine.group_anchors[i], *reference.group_anchors[i]);
    }
    EXPECT_EQ(mine.hidden, reference.hidden);
    ASSERT_EQ(mine.group_labels.size(), reference.group_labels.size());
    for (std::size_t g = 0; g < mine.group_labels.size(); ++g) {
        SCOPED_TRACE("group " + reference.group_labels[g].name);
        EXPECT_EQ(mine.group_labels[g].name, reference.group_labels[g].name);
        EXPECT_EQ(mine.group_labels[g].member_count, reference.group_labels[g].member_count);
        EXPECT_EQ(mine.group_labels[g].collapsed, reference.group_labels[g].collapsed);
        expect_same_point(mine.group_labels[g].position, reference.group_labels[g].position);
    }
}

// Every position, anchor, label and hidden flag is the very same float as the all-pairs layout gives, on random
// networks from empty to crowded far past what the map can hold apart.
TEST(MapLayoutSame, RandomNetworksLayOutExactlyAsTheAllPairsLayout)
{
    std::mt19937 random(20261216);
    std::vector<std::size_t> sizes;
    for (std::size_t n = 0; n < 90; ++n)
        sizes.push_back(n);
    for (int k = 0; k < 40; ++k)
        sizes.push_back(std::uniform_int_distribution<std::size_t>(90, 600)(random));
    sizes.insert(sizes.end(), {1000, 2000});
    for (std::size_t round = 0; round < sizes.size(); ++round) {
        const RandomNetwork network = random_network(random, sizes[round]);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(sizes[round]) + " devices");
        const std::vector<std::string_view> kinds(network.kinds.begin(), network.kinds.end());
        expect_same_layout(core::map_layout_of_kinds(kinds, network.groups, network.server_flags, network.collapse),
            test::map_layout_all_pairs(kinds, network.groups, network.server_flags, network.collapse));
        if (HasFailure())
            return;
    }
}

} // namespace
