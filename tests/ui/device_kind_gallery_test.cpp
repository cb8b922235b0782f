#include "support/qml_harness.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

struct Cell {
    std::string kind;
    QPointF at;
    bool trusted = false;

    friend bool operator==(const Cell&, const Cell&) = default;
};

std::vector<Cell> cells(const test::QmlHarness& harness)
{
    std::vector<Cell> found;
    const QQuickWindow* window = harness.window();
    if (!window)
        return found;
    for (const QQuickItem* child : window->contentItem()->childItems()) {
        if (!child->property("kind").isValid())
            continue;
        found.push_back(Cell{child->property("kind").toString().toStdString(),
            child->position(),
            child->property("trusted").toBool()});
    }
    return found;
}

struct GalleryCase {
    const char* name;
    QVariantMap properties;
    std::vector<Cell> expected;
};

TEST(DeviceKindGallery, CellsStandFiveToARow)
{
    const std::vector<Cell> default_cells{{"pc", {5, 5}, true},
        {"laptop", {125, 5}, true},
        {"echoshow", {245, 5}, true},
        {"nesthub", {365, 5}, true},
        {"aio", {485, 5}, true},
        {"printer", {5, 100}, true},
        {"scanner", {125, 100}, true},
        {"camera", {245, 100}, true},
        {"heater", {365, 100}, true},
        {"router", {485, 100}, true}};
    std::vector<Cell> eleven = default_cells;
    eleven.push_back({"light", {5, 195}, true});
    QStringList eleven_kinds;
    for (const Cell& cell : eleven)
        eleven_kinds.append(QString::fromStdString(cell.kind));
    const GalleryCase cases[] = {
        {"the ten default kinds", {}, default_cells},
        {"an eleventh entry opens a third row", {{QStringLiteral("kinds"), eleven_kinds}}, eleven},
        {"an empty list shows only the background", {{QStringLiteral("kinds"), QStringList{}}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::QmlHarness harness;
        QString error;
        ASSERT_TRUE(harness.load(test::QmlHarness::module_url(QStringLiteral("pictures/DeviceKindGallery.qml")),
            c.properties,
            &error))
            << error.toStdString();
        EXPECT_EQ(cells(harness), c.expected);
    }
}

} // namespace
