#pragma once

#include "core/looks/themed_colour.h"
#include "lib/checks/check_rows.h"
#include "lib/view/view_alerts.h"
#include "main_window_fixture.h"

#include <QQuickItem>

#include <vector>

namespace ui_test
{

inline QColor qcolour(core::Rgba c)
{
    return QColor(c.r, c.g, c.b, c.a);
}

/// The main window on its Status page, tall enough that the whole page is on screen and clickable.
class StatusPageTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        resize(900, 1000);
    }

    /// An item of the window, or null when it does not exist now (an optional row that is absent).
    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return find_item(window->window()->contentItem(), name);
    }

    /// Clicks the middle of an item once the columns have placed it.
    void click(const char* name) const
    {
        settle();
        MainWindowTest::click(name);
    }

    [[nodiscard]] QQuickItem* page() const
    {
        return item("status_page");
    }

    /// Lets the columns place their cells: positioners lay out when the window is next drawn, which a hidden
    /// window never is.
    void settle() const
    {
        QCoreApplication::processEvents();
        for (const char* name : {"status_left_column", "status_right_column"})
            if (QQuickItem* column = find(QString::fromLatin1(name)))
                column->ensurePolished();
    }

    /// An item's rectangle relative to the page's top-left corner.
    [[nodiscard]] QRectF page_rect(const char* name) const
    {
        settle();
        const QQuickItem* found = item(name);
        const QQuickItem* status = page();
        if (!found || !status)
            return {};
        return scene_rect(found).translated(-status->mapToScene(QPointF(0, 0)));
    }

    /// An item's rectangle relative to another item.
    [[nodiscard]] QRectF rect_in(const QQuickItem* found, const QQuickItem* parent) const
    {
        if (!found || !parent)
            return {};
        settle();
        return found->mapRectToItem(parent, QRectF(0, 0, found->width(), found->height()));
    }

    /// A named child of an item (the badge parts of one row, the parts of one chip).
    [[nodiscard]] static QQuickItem* part(QQuickItem* from, const char* name)
    {
        return test::required_item(find_item(from, QString::fromLatin1(name)), std::string("no part ") + name);
    }

    [[nodiscard]] static QString text_in(QQuickItem* from, const char* name)
    {
        QQuickItem* found = part(from, name);
        return found ? found->property("text").toString() : QString();
    }

    static void set_alerts(lib::MainWindow& w, const std::vector<QString>& texts)
    {
        std::vector<lib::AlertRow> rows;
        for (const QString& text : texts)
            rows.push_back(lib::alert_row(text, QStringLiteral("device"), static_cast<int>(rows.size())));
        w.set_alert_rows(rows);
        w.set_issue_rows(std::move(rows));
    }

    static void set_alert_count(lib::MainWindow& w, int count)
    {
        set_alerts(w, std::vector<QString>(static_cast<std::size_t>(count), QStringLiteral("[New device] Phone")));
    }
};

} // namespace ui_test
