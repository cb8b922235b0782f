#include "core/looks/themed_colour.h"
#include "lib/window/window_signal_relay.h"
#include "main_window_fixture.h"
#include "support/wait_limits.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

#include <memory>

#include <gtest/gtest.h>

namespace
{

using ui_test::find_item;
using ui_test::hex;

QColor qcolour(core::Rgba c)
{
    return QColor(c.r, c.g, c.b, c.a);
}

QColor background(float h, float s, float v)
{
    return qcolour(core::themed_background_colour(core::LookValues{}, h, s, v, 1));
}

QColor text(float h, float s, float v)
{
    return qcolour(core::themed_text_colour(core::LookValues{}, h, s, v, 1));
}

/// The shared widgets inside a window of their own engine, the way a page places them.
class SharedWidgetsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A window of the program first, so its font and modules are in place.
        QString error;
        main_window = lib::MainWindow::create(&error);
        ASSERT_TRUE(main_window) << error.toStdString();

        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Zorvik
            Window {
                width: 400; height: 300
                property alias looks_style: holder.style
                Item {
                    id: holder
                    property int style: Looks.main_button_style
                    function set_style(value) { Looks.main_button_style = value }
                    objectName: "holder"
                }
                PushButton { objectName: "primary_button"; x: 10; y: 10; width: 160; text: "Share it" }
                PushButton { objectName: "secondary_button"; x: 10; y: 60; width: 160; text: "Cancel"; primary: false }
                PushButton { objectName: "disabled_button"; x: 10; y: 110; width: 160; text: "Wait"; enabled: false }
                PushButton { objectName: "natural_button"; x: 200; y: 10; text: "Go" }
                BusyBar { objectName: "busy_bar"; x: 10; y: 160; width: 300 }
                PillLabel { objectName: "pill"; x: 10; y: 180; text: "Waiting to join" }
                TextBox { objectName: "text_box"; x: 10; y: 220; width: 200; height: 30 }
            })",
            QUrl(QStringLiteral("qrc:/widgets_test.qml")));
        root.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        root->show();
        QCoreApplication::processEvents();
    }

    QQuickItem* item(const char* name) const
    {
        QQuickItem* found = find_item(root->contentItem(), QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString colour(const char* name, const char* property) const
    {
        return hex(item(name)->property(property).value<QColor>());
    }

    void set_style(int style)
    {
        QMetaObject::invokeMethod(item("holder"), "set_style", Q_ARG(QVariant, style));
    }

    std::unique_ptr<lib::MainWindow> main_window;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> root;
};

TEST_F(SharedWidgetsTest, PushButtonColoursByStyle)
{
    struct Expected {
        bool gradient;
        QColor fill, top, bottom, border, caption;
        int border_width;
    };
    struct Case {
        const char* name;
        int style;
        Expected primary, secondary, disabled;
    } const cases[] = {
        {"standard",
            0,
            // The palette style is 2 for a primary button here, so its (unused) border colour is the pastel one.
            {false, background(135.9F, 0.72F, 0.659F), {}, {}, QColor(0x2F8A4B), QColor(0xFFFFFF), 0},
            {false, background(136.0F, 0.069F, 0.847F), {}, {}, QColor(0xA9B0BA), text(144, 0.82F, 0.239F), 0},
            {false, background(138.8F, 0.08F, 0.78F), {}, {}, QColor(0x2F8A4B), text(144, 0.82F, 0.239F), 0}},
        {"pastel",
            2,
            {true, {}, QColor(0xDCF1E2), QColor(0xB9DFC5), QColor(0x2F8A4B), QColor(0x0B5C22), 1},
            {true, {}, QColor(0xF3F4F6), QColor(0xC9CED6), QColor(0xA9B0BA), QColor(0x3B4350), 1},
            {false, background(138.8F, 0.08F, 0.78F), {}, {}, QColor(0x2F8A4B), QColor(0x0B5C22), 0}},
        {"silver",
            3,
            {true, {}, QColor(0xF3F4F6), QColor(0xC9CED6), QColor(0x5B6573), QColor(0x3B4350), 1},
            {true, {}, QColor(0xF3F4F6), QColor(0xC9CED6), QColor(0xA9B0BA), QColor(0x3B4350), 1},
            {false, background(138.8F, 0.08F, 0.78F), {}, {}, QColor(0x5B6573), QColor(0x3B4350), 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_style(c.style);
        const std::pair<const char*, const Expected*> buttons[] = {{"primary_button", &c.primary},
            {"secondary_button", &c.secondary},
            {"disabled_button", &c.disabled}};
        for (const auto& [name, expected] : buttons) {
            SCOPED_TRACE(name);
            EXPECT_EQ(item(name)->property("gradient_fill").toBool(), expected->gradient);
            if (expected->gradient) {
                EXPECT_EQ(colour(name, "top_colour"), hex(expected->top));
                EXPECT_EQ(colour(name, "bottom_colour"), hex(expected->bottom));
            } else {
                EXPECT_EQ(colour(name, "fill_colour"), hex(expected->fill));
            }
            EXPECT_EQ(colour(name, "border_colour"), hex(expected->border));
            EXPECT_EQ(item(name)->property("border_width").toInt(), expected->border_width);
            EXPECT_EQ(colour(name, "caption_colour"), hex(expected->caption));
        }
    }
}

TEST_F(SharedWidgetsTest, PushButtonSizeAndClicks)
{
    QQuickItem* button = item("primary_button");
    EXPECT_EQ(button->height(), 34);
    EXPECT_EQ(button->width(), 160);
    // Without a width a button is as wide as its caption.
    QQuickItem* natural = item("natural_button");
    EXPECT_GT(natural->width(), 0);
    EXPECT_LT(natural->width(), 40);

    const QMetaObject* meta = button->metaObject();
    const QMetaMethod clicked = meta->method(meta->indexOfSignal("clicked()"));
    QSignalSpy primary_spy(button, clicked);
    QQuickItem* disabled = item("disabled_button");
    QSignalSpy disabled_spy(disabled,
        disabled->metaObject()->method(disabled->metaObject()->indexOfSignal("clicked()")));
    QTest::mouseClick(root.get(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 27));
    QTest::mouseClick(root.get(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 127));
    EXPECT_EQ(primary_spy.count(), 1);
    EXPECT_EQ(disabled_spy.count(), 0);
}

TEST_F(SharedWidgetsTest, HoverLayerOnlyOverEnabledPastelButtons)
{
    set_style(2);
    QTest::mouseMove(root.get(), QPoint(90, 27));
    QCoreApplication::processEvents();
    auto hover_of = [this](const char* name) {
        QQuickItem* layer = find_item(item(name), QStringLiteral("hover_layer"));
        return layer && layer->property("active").toBool() && layer->property("item").value<QObject*>();
    };
    EXPECT_TRUE(hover_of("primary_button"));
    QTest::mouseMove(root.get(), QPoint(90, 127));
    QCoreApplication::processEvents();
    EXPECT_FALSE(hover_of("primary_button"));
    EXPECT_FALSE(hover_of("disabled_button"));
    set_style(0);
    QTest::mouseMove(root.get(), QPoint(90, 27));
    QCoreApplication::processEvents();
    EXPECT_FALSE(hover_of("primary_button"));
    EXPECT_EQ(colour("primary_button", "fill_colour"), hex(background(136.2F, 0.704F, 0.741F)));
}

TEST_F(SharedWidgetsTest, BusyBarShowsItsStripOnlyWhileBusy)
{
    QQuickItem* bar = item("busy_bar");
    QQuickItem* strip = find_item(bar, QStringLiteral("busy_strip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(strip->x(), -140);
    bar->setProperty("busy", true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return strip->x() > -140;
        },
        test::hang_limit_ms))
        << "the strip moves while busy";
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->width(), 140);
    bar->setProperty("busy", false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(strip->x(), -140);
}

TEST_F(SharedWidgetsTest, PillTakesTheSizeOfItsText)
{
    QQuickItem* pill = item("pill");
    const qreal wide = pill->width();
    EXPECT_GT(wide, 0);
    pill->setProperty("text", QString());
    EXPECT_LT(pill->width(), wide);
    EXPECT_EQ(pill->property("radius").toDouble(), 3);
}

TEST_F(SharedWidgetsTest, TextBoxStoresTheEditBeforeAnnouncingIt)
{
    QQuickItem* box = item("text_box");
    const QMetaObject* meta = box->metaObject();
    // Each announcement must already see the new text.
    QStringList seen;
    auto* watcher = new lib::WindowSignalRelay(
        box,
        meta->method(meta->indexOfSignal("changed()")),
        [&](const QVariantList&) {
            seen.append(box->property("text").toString());
        },
        box);
    ASSERT_TRUE(watcher->connected());
    QTest::mouseClick(root.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 235));
    for (char key : {'a', 'b', 'c'})
        QTest::keyClick(root.get(), key);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")}));
    EXPECT_EQ(box->property("text").toString(), QStringLiteral("abc"));
}

} // namespace
