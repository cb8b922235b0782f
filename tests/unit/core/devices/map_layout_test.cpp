#include "core/devices/map_layout.h"

#include <gtest/gtest.h>

namespace
{

using LayoutGroups = std::vector<std::optional<std::string>>;

std::vector<core::DeviceEntry> devices(std::initializer_list<const char*> kinds)
{
    std::vector<core::DeviceEntry> out;
    for (const char* k : kinds) {
        core::DeviceEntry e;
        e.kind = k;
        out.push_back(e);
    }
    return out;
}

void expect_near(core::MapPoint p, float x, float y)
{
    EXPECT_NEAR(p.x, x, 0.0015F);
    EXPECT_NEAR(p.y, y, 0.0015F);
}

TEST(MapLayout, WorkedPositions)
{
    struct Case {
        const char* name;
        std::vector<core::DeviceEntry> devices;
        std::vector<std::pair<float, float>> points;
    };
    const Case cases[] = {
        {"fixed nodes only", devices({"internet", "router", "this-pc"}), {{0.5F, 0.13F}, {0.5F, 0.5F}, {0.14F, 0.27F}}},
        {"one device at 65 degrees",
            devices({"internet", "router", "device"}),
            {{0.5F, 0.13F}, {0.5F, 0.5F}, {0.665F, 0.790F}}},
        {"three devices on the arc",
            devices({"device", "device", "device"}),
            {{0.882F, 0.435F}, {0.665F, 0.790F}, {0.194F, 0.698F}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = core::map_layout(c.devices, {}, {}, true);
        ASSERT_EQ(layout.positions.size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i)
            expect_near(layout.positions[i], c.points[i].first, c.points[i].second);
        EXPECT_TRUE(layout.group_labels.empty());
    }
}

TEST(MapLayout, LayoutGroups)
{
    struct Case {
        const char* name;
        std::size_t members;
        const char* heading;
        bool collapse;
        bool collapsed;
    };
    const Case cases[] = {
        {"two members, one row", 2, "Phones", true, false},
        {"seven printers collapse", 7, "Printers", true, true},
        {"seven desktops do not", 7, "Desktops", true, false},
        {"ten desktops do", 10, "Desktops", true, true},
        {"nothing collapses when told not to", 7, "Printers", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = devices({"internet", "router"});
        LayoutGroups groups{std::nullopt, std::nullopt};
        for (std::size_t i = 0; i < c.members; ++i) {
            list.push_back(devices({"device"})[0]);
            groups.emplace_back(c.heading);
        }
        const auto layout = core::map_layout(list, groups, {}, c.collapse);
        ASSERT_EQ(layout.group_labels.size(), 1u);
        const auto& label = layout.group_labels[0];
        EXPECT_EQ(label.member_count, c.members);
        EXPECT_EQ(label.collapsed, c.collapsed);
        for (std::size_t i = 2; i < list.size(); ++i) {
            EXPECT_EQ(layout.hidden[i], c.collapsed);
            if (c.collapsed) {
                EXPECT_EQ(layout.positions[i], label.position) << "hidden members share the group's node";
                EXPECT_FALSE(layout.group_anchors[i]);
            } else {
                ASSERT_TRUE(layout.group_anchors[i]);
                EXPECT_EQ(*layout.group_anchors[i], label.position);
            }
        }
        if (c.members == 2) {
            EXPECT_NEAR(layout.positions[3].x - layout.positions[2].x, 0.115F, 1e-4F);
        }
    }
}

TEST(MapLayout, SingleHeadingIsNoGroupAndServersComeFirst)
{
    const auto list = devices({"router", "device", "device", "device", "nas"});
    const LayoutGroups groups{std::nullopt, std::string("Phones"), std::nullopt, std::nullopt, std::nullopt};
    const auto layout = core::map_layout(list, groups, {false, false, false, false, true}, true);
    EXPECT_TRUE(layout.group_labels.empty());
    // The server takes the first place on the arc (upper right, angle -50 + 230/8 degrees).
    EXPECT_GT(layout.positions[4].x, 0.8F);
    EXPECT_LT(layout.positions[4].y, 0.5F);
}

TEST(MapLayout, EveryPointInsideTheBox)
{
    auto list = devices({"internet", "router", "this-pc"});
    LayoutGroups groups{std::nullopt, std::nullopt, std::string("Desktops")};
    for (int i = 0; i < 40; ++i) {
        list.push_back(devices({"device"})[0]);
        groups.push_back(i % 3 == 0 ? std::optional<std::string>("Desktops")
                                    : (i % 3 == 1 ? std::optional<std::string>("Phones") : std::nullopt));
    }
    const auto layout = core::map_layout(list, groups, {}, true);
    for (const auto& p : layout.positions) {
        EXPECT_GE(p.x, 0.07F);
        EXPECT_LE(p.x, 0.93F);
        EXPECT_GE(p.y, 0.1F);
        EXPECT_LE(p.y, 0.88F);
    }
    expect_near(layout.positions[1], 0.5F, 0.5F);
    EXPECT_EQ(core::map_layout({}, {}, {}, true).positions.size(), 0u);
}

} // namespace
