#pragma once

#include "lib/rows/device_info.h"
#include "lib/rows/group_member_row.h"
#include "lib/rows/map_group_label.h"
#include "lib/window/page.h"
#include "main_window_fixture.h"

#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>

#include <cmath>
#include <vector>

namespace ui_test
{

/// The main window on its Map page with a canvas of 1000 x 600.
class MapPageTest : public MainWindowTest
{
protected:
    static constexpr double canvas_width = 1000;
    static constexpr double canvas_height = 600;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The page is the window less 24 wide and the page area (the window less 176) high.
        resize(1024, 776);
        window->set_main_page(lib::page_number(lib::Page::Map));
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QQuickItem* page() const
    {
        return item("map_page");
    }

    /// An item of the page, or null when it does not exist now.
    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return find_item(window->window()->contentItem(), name);
    }

    [[nodiscard]] QQuickItem* find(const char* name) const
    {
        return find(QString::fromLatin1(name));
    }

    [[nodiscard]] QQuickItem* numbered(const char* prefix, int index) const
    {
        return test::required_item(find(QString::fromLatin1(prefix) + QString::number(index)),
            std::string("no item ") + prefix + std::to_string(index));
    }

    /// A named child of an item.
    [[nodiscard]] static QQuickItem* part(QQuickItem* from, const char* name)
    {
        return test::required_item(find_item(from, QString::fromLatin1(name)), std::string("no part ") + name);
    }

    /// An item's rectangle relative to the map canvas (the page's top-left corner).
    [[nodiscard]] QRectF canvas_rect(const QQuickItem* found) const
    {
        const QQuickItem* map = page();
        if (!found || !map)
            return {};
        return scene_rect(found).translated(-map->mapToScene(QPointF(0, 0)));
    }

    /// The canvas as the window shows it once pending changes are drawn.
    [[nodiscard]] QImage canvas_frame() const
    {
        QCoreApplication::processEvents();
        const QPointF corner = page()->mapToScene(QPointF(0, 0));
        return window->window()->grabWindow().copy(
            QRect(corner.toPoint(), QSize(static_cast<int>(canvas_width), static_cast<int>(canvas_height))));
    }

    /// Clicks a point of the canvas, as a user would.
    void click_at(QPointF canvas_point) const
    {
        const QPointF scene = page()->mapToScene(canvas_point);
        QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, scene.toPoint());
        QCoreApplication::processEvents();
    }

    /// Places worked out from single-precision fractions carry their rounding: equal to a thousandth of a pixel.
    [[nodiscard]] static testing::AssertionResult near(QRectF actual, QRectF expected)
    {
        const bool close = std::abs(actual.x() - expected.x()) < 1e-3 && std::abs(actual.y() - expected.y()) < 1e-3
            && std::abs(actual.width() - expected.width()) < 1e-3
            && std::abs(actual.height() - expected.height()) < 1e-3;
        if (close)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "(" << actual.x() << ", " << actual.y() << ") " << actual.width() << " x "
                                           << actual.height() << " is not (" << expected.x() << ", " << expected.y()
                                           << ") " << expected.width() << " x " << expected.height();
    }

    [[nodiscard]] static testing::AssertionResult near(QPointF actual, QPointF expected)
    {
        return near(QRectF(actual, QSizeF()), QRectF(expected, QSizeF()));
    }

    [[nodiscard]] static bool shown(const QQuickItem* found)
    {
        return found && found->isVisible();
    }

    static lib::DeviceInfo device(const char* name, float x, float y)
    {
        lib::DeviceInfo row;
        row.shown_name = QString::fromUtf8(name);
        row.kind_id = QStringLiteral("phone");
        row.entry_kind = QStringLiteral("device");
        row.address_text = QStringLiteral("192.168.1.20");
        row.map_x = x;
        row.map_y = y;
        row.map_alt_x = -1.0F;
        row.map_alt_y = -1.0F;
        row.is_online = true;
        return row;
    }

    /// `rows` followed by 64 devices hidden from the map, which make it a large map whose links and nodes are each
    /// drawn by one item while only `rows` show.
    static std::vector<lib::DeviceInfo> as_a_large_map(std::vector<lib::DeviceInfo> rows)
    {
        lib::DeviceInfo hidden = device("Hidden", 0.1F, 0.1F);
        hidden.map_flag = true;
        rows.insert(rows.end(), 64, hidden);
        return rows;
    }

    static lib::MapGroupLabel group(const char* heading, int count, float x, float y, bool collapsed)
    {
        lib::MapGroupLabel row;
        row.heading = QString::fromUtf8(heading);
        row.member_count = count;
        row.x = x;
        row.y = y;
        row.collapsed = collapsed;
        return row;
    }

    static std::vector<lib::GroupMemberRow> members(int count)
    {
        std::vector<lib::GroupMemberRow> rows;
        for (int i = 0; i < count; ++i) {
            lib::GroupMemberRow row;
            row.shown_name = QStringLiteral("Light %1").arg(i + 1);
            row.address_text = QStringLiteral("192.168.1.%1").arg(100 + i);
            row.row_index = 40 + i;
            row.is_online = i % 2 == 0;
            rows.push_back(std::move(row));
        }
        return rows;
    }
};

} // namespace ui_test
