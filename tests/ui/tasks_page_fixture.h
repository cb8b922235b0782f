#pragma once

#include "main_window_fixture.h"
#include "support/wait_limits.h"

#include <QElapsedTimer>
#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QVariant>

#include <vector>

namespace ui_test
{

/// The main window on its Tasks page, 1,000 px wide so the page is 976 px wide.
class TasksPageTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        resize(1000, 800);
        show_tasks();
    }

    /// Visits the Tasks page from the navigation, as a user would (the frame keeps its state in the window).
    void show_tasks()
    {
        QMetaObject::invokeMethod(window->window(), "navigate_to", Q_ARG(QVariant, QVariant(0)));
        QCoreApplication::processEvents();
    }

    /// Opens a task from another page through the window's own function.
    void open_by_title(const QString& title)
    {
        QMetaObject::invokeMethod(window->window(), "open_task_page_by_title", Q_ARG(QVariant, QVariant(title)));
        QCoreApplication::processEvents();
    }

    /// Opens a task as a tile does, starting its first work.
    void open_with_start(const QString& title)
    {
        QQuickItem* tasks = page();
        ASSERT_NE(tasks, nullptr);
        QMetaObject::invokeMethod(tasks, "open_task_page_with_start", Q_ARG(QString, title));
        QCoreApplication::processEvents();
    }

    /// An item of the window, or null when it does not exist now.
    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return find_item(window->window()->contentItem(), name);
    }

    [[nodiscard]] QQuickItem* page() const
    {
        return find(QStringLiteral("tasks_page"));
    }

    /// An item's rectangle relative to another item.
    [[nodiscard]] static QRectF rect_in(const QQuickItem* found, const QQuickItem* parent)
    {
        if (!found || !parent)
            return {};
        return found->mapRectToItem(parent, QRectF(0, 0, found->width(), found->height()));
    }

    /// A named child of an item.
    [[nodiscard]] static QQuickItem* part(QQuickItem* from, const char* name)
    {
        return test::required_item(find_item(from, QString::fromLatin1(name)), std::string("no part ") + name);
    }

    /// Runs the event loop until a condition holds or the hang limit passes; animations advance meanwhile.
    template <class Condition>
    static bool wait_until(Condition condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < test::hang_limit_ms)
            QTest::qWait(10);
        return condition();
    }

    /// Raises a signal of a QML object by name with the given arguments, as a page of its own calls it.
    static bool raise(QObject* target, const QString& name, const std::vector<QVariant>& args)
    {
        QJSEngine* engine = qmlEngine(target);
        if (!engine)
            return false;
        QJSValue object = engine->toScriptValue(target);
        QJSValue signal = object.property(name);
        if (!signal.isCallable())
            return false;
        QJSValueList values;
        for (const QVariant& arg : args)
            values.append(engine->toScriptValue(arg));
        return !signal.callWithInstance(object, values).isError();
    }
};

} // namespace ui_test
