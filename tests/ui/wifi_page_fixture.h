#pragma once

#include "lib/app/application.h"
#include "tasks_page_fixture.h"
#include "troubleshooting_page_fixture.h"

#include <QTemporaryDir>

#include <memory>

namespace ui_test
{

/// The whole program in the demonstration mode, 1,000 px wide (so the task pages are 976 px wide), with one Wi-Fi
/// task page opened as its tile opens it.
class WifiPageTest : public TasksPageTest
{
protected:
    void SetUp() override
    {
        TasksPageTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        lib::StartOptions options = demo_options();
        options.data_folder = std::filesystem::path(folder.path().toStdString());
        auto started = lib::start_application(*window, options);
        ASSERT_TRUE(started.value) << started.error;
        app = *started.value;
        // A first start offers to set an admin password; these pages are reached past it.
        window->invoke_dialog_closed();
        ASSERT_TRUE(window->dialog_mode().isEmpty());
        show_tasks();
    }

    void TearDown() override
    {
        if (app)
            app->admin.drop_held();
        app.reset();
        TasksPageTest::TearDown();
    }

    /// Lets bindings follow a change, deletes what a slot dropped and has the columns place their cells: positioners
    /// lay out when the window is next drawn, which a hidden window never is. Inner columns go first.
    void settle() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int pass = 0; pass < 2; ++pass)
            polish_tree(window->window()->contentItem());
    }

    static void polish_tree(QQuickItem* from)
    {
        for (QQuickItem* child : from->childItems())
            polish_tree(child);
        from->ensurePolished();
    }

    /// An item of the window by name, expected to exist.
    [[nodiscard]] QQuickItem* named(const QString& name) const
    {
        return test::required_item(find(name), "no item " + name.toStdString());
    }

    /// A named part inside an item, or null when it does not exist now.
    [[nodiscard]] static QQuickItem* maybe_part(QQuickItem* from, const char* name)
    {
        return find_item(from, QString::fromLatin1(name));
    }

    [[nodiscard]] static QString text_in(QQuickItem* from, const char* name)
    {
        QQuickItem* found = maybe_part(from, name);
        EXPECT_NE(found, nullptr) << "no part " << name;
        return found ? found->property("text").toString() : QString();
    }

    [[nodiscard]] static QColor colour_in(QQuickItem* from, const char* name, const char* property = "color")
    {
        QQuickItem* found = maybe_part(from, name);
        EXPECT_NE(found, nullptr) << "no part " << name;
        return found ? found->property(property).value<QColor>() : QColor();
    }

    /// Clicks the middle of an item as a user would; the item must be on screen.
    void click_item(QQuickItem* target) const
    {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }

    QTemporaryDir folder;
    std::shared_ptr<lib::AppState> app;
};

} // namespace ui_test
