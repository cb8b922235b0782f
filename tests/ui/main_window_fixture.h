#pragma once

#include "lib/main_window/main_window.h"
#include "lib/state/start_options.h"
#include "support/qml_harness.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace ui_test
{

/// Finds an item of the window by its objectName, searching the visual item tree (repeater delegates included).
inline QQuickItem* find_item(QQuickItem* from, const QString& name)
{
    if (!from)
        return nullptr;
    if (from->objectName() == name)
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = find_item(child, name))
            return found;
    return nullptr;
}

/// An item's rectangle in window coordinates.
inline QRectF scene_rect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

inline QString hex(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

/// A start in the demo mode with Link off: nothing reaches a real network.
inline lib::StartOptions demo_options()
{
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    return options;
}

/// The real main window, made fresh for each test and driven only through its facade.
class MainWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        window = lib::MainWindow::create(&error);
        ASSERT_TRUE(window) << error.toStdString();
        resize(900, 600);
    }

    void resize(int width, int height)
    {
        window->window()->resize(width, height);
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QQuickItem* item(const char* name) const
    {
        return test::required_item(find_item(window->window()->contentItem(), QString::fromLatin1(name)),
            std::string("no item ") + name);
    }

    [[nodiscard]] QString text_of(const char* name) const
    {
        const QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }

    [[nodiscard]] QColor colour_of(const char* name, const char* property = "color") const
    {
        const QQuickItem* found = item(name);
        return found ? found->property(property).value<QColor>() : QColor();
    }

    /// Clicks the middle of an item, as a user would.
    void click(const char* name) const
    {
        QQuickItem* found = item(name);
        ASSERT_NE(found, nullptr);
        const QPointF centre = found->mapToScene(QPointF(found->width() / 2, found->height() / 2));
        QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCoreApplication::processEvents();
    }

    std::unique_ptr<lib::MainWindow> window;
};

} // namespace ui_test

// Readable failures: gtest finds this by argument-dependent lookup for Qt's string type.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
