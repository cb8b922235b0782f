#include "lib/rows/map_group_label.h"
#include "lib/window/row_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

/// Labels named by the letters of `names`, each at x = its letter's code, so a moved label differs too.
std::vector<lib::MapGroupLabel> labels(const std::string& names)
{
    std::vector<lib::MapGroupLabel> rows;
    for (const char name : names) {
        lib::MapGroupLabel row;
        row.heading = QString(QLatin1Char(name));
        row.member_count = 1;
        row.x = static_cast<float>(name);
        rows.push_back(row);
    }
    return rows;
}

std::string headings(const lib::RowModel<lib::MapGroupLabel>& model)
{
    std::string names;
    const int role = model.roleNames().key("heading");
    for (int i = 0; i < model.rowCount(); ++i)
        names += model.data(model.index(i), role).toString().toStdString();
    return names;
}

// Replacing the rows changes only what differs: rows that stay keep their place without a reset, so a view keeps
// their delegates, and the model ends with exactly the new rows.
TEST(RowModelReplace, ChangesOnlyWhatDiffers)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        int inserted;
        int removed;
        int changed;
    };
    const Case cases[] = {
        {"the same rows", "abcd", "abcd", 0, 0, 0},
        {"one inserted in the middle", "abde", "abcde", 1, 0, 0},
        {"two removed in the middle", "abcdef", "abef", 0, 2, 0},
        {"one changed in place", "abcd", "abxd", 0, 0, 1},
        {"added at the end", "ab", "abcd", 2, 0, 0},
        {"removed from the start", "abcd", "cd", 0, 2, 0},
        {"from no rows", "", "abc", 3, 0, 0},
        {"to no rows", "abc", "", 0, 3, 0},
        {"all different and more", "abc", "wxyz", 1, 0, 3},
        {"changed and fewer", "abcde", "axe", 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::RowModel<lib::MapGroupLabel> model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.set_rows(labels(c.before));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        model.replace_rows(labels(c.after));

        EXPECT_EQ(headings(model), c.after);
        EXPECT_EQ(resets.count(), 0);
        int inserted = 0;
        for (const auto& signal : inserts)
            inserted += signal.at(2).toInt() - signal.at(1).toInt() + 1;
        int removed = 0;
        for (const auto& signal : removals)
            removed += signal.at(2).toInt() - signal.at(1).toInt() + 1;
        int changed = 0;
        for (const auto& signal : changes)
            changed += signal.at(1).toModelIndex().row() - signal.at(0).toModelIndex().row() + 1;
        EXPECT_EQ(inserted, c.inserted);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(changed, c.changed);
    }
}

// A row whose heading stays but whose place or count changes is reported changed, field by field.
TEST(RowModelReplace, AnyChangedFieldMarksTheRow)
{
    lib::RowModel<lib::MapGroupLabel> model;
    model.set_rows(labels("abc"));
    std::vector<lib::MapGroupLabel> after = labels("abc");
    after[1].y = 0.25F;
    after[2].collapsed = true;
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    model.replace_rows(after);

    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().row(), 2);
    EXPECT_EQ(model.rows()[1].y, 0.25F);
    EXPECT_TRUE(model.rows()[2].collapsed);
}

} // namespace
