#include "lib/window/window_root_access.h"

#include <QPauseAnimation>
#include <QTimeLine>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// Reads the properties of whatever root it is given, as a window facade reads its QML root's.
class RootReader : public lib::WindowRootAccess
{
public:
    QObject* root = nullptr;

    using lib::WindowRootAccess::read;

protected:
    [[nodiscard]] QObject* root_object() const override
    {
        return root;
    }
    [[nodiscard]] lib::WindowImageProvider* image_store() const override
    {
        return nullptr;
    }
};

} // namespace

TEST(WindowRootAccess, ReadsTheRootItHasNowWhateverItReadBefore)
{
    // Two kinds of root whose properties stand in other orders: "duration" is declared by both, "updateInterval" only
    // by the first, whose place in it is another property's in the second.
    RootReader reader;
    auto time_line = std::make_unique<QTimeLine>(1234);
    time_line->setUpdateInterval(25);
    time_line->setProperty("mood", QStringLiteral("calm"));
    auto pause = std::make_unique<QPauseAnimation>(567);

    struct Step {
        const char* name;
        QObject* root;
        int duration;
        QVariant update_interval;
        QVariant mood;
    };
    const std::vector<Step> steps = {
        {"the first root", time_line.get(), 1234, 25, QStringLiteral("calm")},
        {"the first root again", time_line.get(), 1234, 25, QStringLiteral("calm")},
        {"another root while the first lives", pause.get(), 567, QVariant(), QVariant()},
        {"back to the first", time_line.get(), 1234, 25, QStringLiteral("calm")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        reader.root = step.root;
        EXPECT_EQ(reader.read("duration").toInt(), step.duration);
        EXPECT_EQ(reader.read("updateInterval"), step.update_interval);
        EXPECT_EQ(reader.read("mood"), step.mood);
        EXPECT_FALSE(reader.read("no_such_property").isValid());
    }

    // A root made once the last is gone, maybe where it was, is read as itself.
    time_line.reset();
    auto later_pause = std::make_unique<QPauseAnimation>(89);
    reader.root = later_pause.get();
    EXPECT_EQ(reader.read("duration").toInt(), 89);
    EXPECT_FALSE(reader.read("updateInterval").isValid());
    reader.root = nullptr;
    EXPECT_FALSE(reader.read("duration").isValid());
}
