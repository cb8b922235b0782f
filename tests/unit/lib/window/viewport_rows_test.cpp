#include "lib/rows/text_row.h"
#include "lib/window/row_model.h"
#include "lib/window/viewport_rows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{

std::vector<lib::TextRow> numbered_rows(int count)
{
    std::vector<lib::TextRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QString::number(i)});
    return rows;
}

/// The source rows the model holds now, top to bottom, read through both roles.
std::vector<int> held(const lib::ViewportRows& model)
{
    const int number_role = model.roleNames().key("row_number");
    const int text_role = model.roleNames().key("text");
    std::vector<int> rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const int number = model.data(model.index(i), number_role).toInt();
        EXPECT_EQ(model.data(model.index(i), text_role).toString(), QString::number(number));
        rows.push_back(number);
    }
    return rows;
}

std::vector<int> range(int first, int end)
{
    std::vector<int> rows;
    for (int i = first; i < end; ++i)
        rows.push_back(i);
    return rows;
}

class ViewportRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source.set_rows(numbered_rows(10000));
        model.set_source(&source);
        model.set_line_height(32);
        model.set_view_height(460);
    }

    lib::RowModel<lib::TextRow> source;
    lib::ViewportRows model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ViewportRowsTest, HoldsOnlyTheRowsInAndNearTheViewport)
{
    // 100 px of lead on each side of the viewport.
    struct Case {
        const char* name;
        int columns;
        double line_height;
        double view_top;
        int first;
        int end;
    } const cases[] = {
        {"one column at the top: the view and the lead below", 1, 32, 0, 0, 18},
        {"one column further down: the lead above too", 1, 32, 3200, 96, 118},
        {"five items a line", 5, 136, 1360, 45, 75},
        {"the last lines", 1, 32, 320000 - 460, 9982, 10000},
        {"a line cut by the end lists what there is", 7, 108, 154000, 9975, 10000},
        {"scrolled past the end", 1, 32, 400000, 10000, 10000},
        {"above the top", 1, 32, -5000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.set_columns(c.columns);
        model.set_line_height(c.line_height);
        model.set_view_top(c.view_top);
        EXPECT_EQ(held(model), range(c.first, c.end));
    }

    model.set_view_top(0);
    model.set_view_height(0);
    EXPECT_EQ(model.rowCount(), 0) << "a viewport not laid out yet shows nothing";
    model.set_view_height(460);
    model.set_line_height(0);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ViewportRowsTest, ScrollingAndPickingKeepTheRowsBothWindowsHold)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // A short scroll trims the top and grows the bottom.
    model.set_view_top(400);
    EXPECT_EQ(held(model), range(9, 30));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);

    // More columns on a line (another view) keep the rows both show.
    model.set_columns(3);
    model.set_line_height(66);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(held(model), range(12, 45));

    // Picking a row updates every source row in place: the model passes on only its own rows, as a change.
    source.update_rows(source.rows());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), model.rowCount() - 1);
    EXPECT_EQ(resets.count(), 0);

    // A jump far away starts again.
    model.set_view_top(200000);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(held(model).front(), 9084);
}

TEST_F(ViewportRowsTest, ANewListingOrAGoneSourceResets)
{
    model.set_view_top(3200);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    source.set_rows(numbered_rows(50));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_TRUE(held(model).empty()) << "the viewport lies below the shorter listing";
    model.set_view_top(0);
    EXPECT_EQ(held(model), range(0, 18));

    source.set_rows({});
    EXPECT_EQ(model.rowCount(), 0);

    auto gone = std::make_unique<lib::RowModel<lib::TextRow>>();
    gone->set_rows(numbered_rows(5));
    model.set_source(gone.get());
    EXPECT_EQ(held(model), range(0, 5));
    gone.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.source(), nullptr);
}

} // namespace
