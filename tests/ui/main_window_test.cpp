#include "lib/main_window/main_window.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace
{

TEST(MainWindowUi, StartsHiddenOnTheStartPageAndOpensShareAFolder)
{
    QString error;
    std::unique_ptr<lib::MainWindow> window = lib::MainWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    QQuickWindow* root = window->window();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->title(), QStringLiteral("Zorvik Network Manager"));
    EXPECT_FALSE(window->is_visible()) << "the window must be created hidden";
    EXPECT_EQ(window->main_page(), 3);
    EXPECT_FALSE(window->task_open());

    window->open_share_folder_page();
    EXPECT_EQ(window->main_page(), 0);
    EXPECT_EQ(window->task_title(), QStringLiteral("Share a Folder"));
    EXPECT_TRUE(window->task_open());
    // Opening the page does not show the window by itself; the caller decides that.
    EXPECT_FALSE(window->is_visible());

    window->show();
    EXPECT_TRUE(window->is_visible());
    const QImage picture = test::QmlHarness::grab(root);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), root->size() * picture.devicePixelRatio());
    // The window's background gradient runs from a lighter green at the top to a darker one at the bottom; half way
    // down, the page's left margin shows its pale fill over it (the middle holds the page's own cards).
    const QColor middle = picture.pixelColor(20 * picture.devicePixelRatio(), picture.height() / 2);
    const QColor top = picture.pixelColor(picture.width() / 2, 2);
    const QColor bottom = picture.pixelColor(picture.width() / 2, picture.height() - 3);
    EXPECT_EQ(middle.alpha(), 255);
    EXPECT_GT(top.green(), top.red());
    EXPECT_GE(top.green(), bottom.green());
    EXPECT_GT(middle.lightness(), 230);
    EXPECT_GE(middle.green(), middle.red());
    window->hide();
    EXPECT_FALSE(window->is_visible());
}

TEST(MainWindowUi, LoadsThroughTheHarnessWithPropertiesSetBeforeBindings)
{
    test::QmlHarness harness;
    QString error;
    ASSERT_TRUE(harness.load(test::QmlHarness::module_url(QStringLiteral("MainWindow.qml")),
        {{QStringLiteral("main_page"), 1}, {QStringLiteral("task_title"), QStringLiteral("<b>x</b>")}},
        &error))
        << error.toStdString();
    ASSERT_TRUE(harness.window());
    EXPECT_EQ(harness.property("main_page").toInt(), 1);
    EXPECT_EQ(harness.property("task_title").toString(), QStringLiteral("<b>x</b>"));
    EXPECT_TRUE(harness.set_property("task_open", true));
    EXPECT_TRUE(harness.property("task_open").toBool());
}

TEST(QmlHarness, FindsItemsReadsGeometryAndGrabsAnItem)
{
    test::QmlHarness harness;
    QString error;
    ASSERT_TRUE(harness.load_text(R"(
import QtQuick
Rectangle {
    property color box_colour: "blue"
    width: 120
    height: 80
    color: "white"
    Item {
        x: 5
        y: 6
        Rectangle { objectName: "box"; x: 10; y: 20; width: 30; height: 40; color: parent.parent.box_colour }
    }
    Loader {
        active: true
        sourceComponent: Text { objectName: "loaded"; text: "hi" }
    }
}
)",
        {{QStringLiteral("box_colour"), QStringLiteral("red")}},
        &error))
        << error.toStdString();
    ASSERT_TRUE(harness.window());
    EXPECT_EQ(harness.window()->size(), QSize(120, 80));

    QQuickItem* box = harness.find_item(QStringLiteral("box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(test::QmlHarness::scene_geometry(box), QRectF(15, 26, 30, 40));
    EXPECT_TRUE(harness.find_item(QStringLiteral("loaded"))) << "items made by a Loader are found too";
    EXPECT_FALSE(harness.find_item(QStringLiteral("missing")));

    const QImage red = harness.grab_item(box);
    ASSERT_FALSE(red.isNull());
    EXPECT_EQ(red.pixelColor(red.width() / 2, red.height() / 2), QColor(Qt::red));

    ASSERT_TRUE(harness.set_property("box_colour", QColor(Qt::green)));
    const QImage green = harness.grab_item(box);
    EXPECT_EQ(green.pixelColor(green.width() / 2, green.height() / 2), QColor(Qt::green));
    const QImage whole = harness.grab();
    EXPECT_EQ(whole.pixelColor(110, 70), QColor(Qt::white));
}

TEST(QmlHarness, ReportsQmlErrors)
{
    test::QmlHarness harness;
    QString error;
    EXPECT_FALSE(harness.load_text("import QtQuick\nRectangle { width: undefined_name( }\n", {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(harness.load(test::QmlHarness::module_url(QStringLiteral("NoSuchWindow.qml")), {}, &error));
    EXPECT_FALSE(harness.root());
}

} // namespace
