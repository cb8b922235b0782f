#include "lib/devices/device_section_model.h"
#include "lib/window/row_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace
{

lib::DeviceInfo row(int group, bool online, const char* kind = "device")
{
    lib::DeviceInfo info;
    info.group_index = group;
    info.is_online = online;
    info.entry_kind = QString::fromLatin1(kind);
    return info;
}

std::vector<lib::PositionRow> order_of(std::initializer_list<int> positions)
{
    std::vector<lib::PositionRow> order;
    for (const int position : positions)
        order.push_back(lib::PositionRow{position});
    return order;
}

TEST(ListedDevicePositions, GroupOnlineStateAndOrderDecide)
{
    const std::vector<lib::DeviceInfo> rows{row(0, true, "internet"),
        row(1, true),
        row(1, false),
        row(2, true),
        row(1, true),
        row(-1, true)};
    struct Case {
        const char* name;
        std::vector<lib::PositionRow> order;
        int group;
        bool show_offline;
        std::vector<int> listed;
    } const cases[] = {
        {"online members in the given order", order_of({4, 3, 2, 1}), 1, false, {4, 1}},
        {"offline members too while shown", order_of({4, 3, 2, 1}), 1, true, {4, 2, 1}},
        {"positions beyond the rows are in no group", order_of({6, 99, -1, 1}), 1, false, {1}},
        {"the Internet entry is never listed", order_of({0, 1, 2, 3}), 0, true, {}},
        {"a device in no group is in no section", order_of({5}), -1, true, {}},
        {"no order lists nothing", {}, 1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::listed_device_positions(rows, c.order, c.group, c.show_offline), c.listed);
    }
}

/// The device positions the model holds now, top to bottom.
std::vector<int> held(const lib::DeviceSectionModel& model)
{
    const int role = model.roleNames().key("device_index");
    std::vector<int> positions;
    for (int i = 0; i < model.rowCount(); ++i)
        positions.push_back(model.data(model.index(i), role).toInt());
    return positions;
}

TEST(DeviceSectionModel, HoldsOnlyTheLinesNearTheViewAsItMoves)
{
    lib::RowModel<lib::DeviceInfo> devices;
    lib::RowModel<lib::PositionRow> order;
    std::vector<lib::DeviceInfo> rows(1000, row(0, true));
    rows[500] = row(1, true);
    devices.set_rows(rows);
    std::vector<lib::PositionRow> positions;
    for (int i = 0; i < 1000; ++i)
        positions.push_back(lib::PositionRow{i});
    order.set_rows(positions);

    lib::DeviceSectionModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.set_devices(&devices);
    model.set_order(&order);
    model.set_group_position(0);
    model.set_row_height(30);
    model.set_view_height(600);
    EXPECT_EQ(model.listed_count(), 999);

    struct Case {
        const char* name;
        double view_top;
        int first;
        int last;
    } const cases[] = {
        {"at the top: the view and the lead below", 0, 0, 29},
        {"a short scroll keeps most lines", 100, 0, 33},
        {"further down: the lead above too", 3000, 90, 129},
        {"a jump far away", 20000, 656, 696},
        {"at the end: the last lines", 29370, 969, 998},
        {"a section above the view holds nothing", 40000, -1, -1},
        {"a section below the view holds nothing", -5000, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.set_view_top(c.view_top);
        const std::vector<int> now = held(model);
        if (c.first < 0) {
            EXPECT_TRUE(now.empty());
            continue;
        }
        ASSERT_EQ(now.size(), static_cast<std::size_t>(c.last - c.first + 1));
        // List index k holds order position k, one past it from the device of group 1 on.
        const int list_role = model.roleNames().key("list_index");
        EXPECT_EQ(model.data(model.index(0), list_role).toInt(), c.first);
        EXPECT_EQ(now.front(), c.first < 500 ? c.first : c.first + 1);
        EXPECT_EQ(now.back(), c.last < 500 ? c.last : c.last + 1);
    }

    // A rebuild of the devices relists the section; the roles read the new rows.
    rows[0].shown_name = QStringLiteral("Renamed");
    devices.set_rows(rows);
    model.set_view_top(0);
    EXPECT_EQ(model.data(model.index(0), model.roleNames().key("shown_name")).toString(), QStringLiteral("Renamed"));
}

} // namespace
