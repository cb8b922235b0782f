#pragma once

#include "core/looks/themed_colour.h"
#include "lib/window/row_model.h"
#include "support/qml_harness.h"

#include <QColor>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace ui_test
{

inline QColor themed_text(float hue, float saturation, float value)
{
    const core::Rgba c = core::themed_text_colour(core::LookValues{}, hue, saturation, value, 1);
    return QColor(c.r, c.g, c.b, c.a);
}

inline QColor themed_fill(float hue, float saturation, float value)
{
    const core::Rgba c = core::themed_background_colour(core::LookValues{}, hue, saturation, value, 1);
    return QColor(c.r, c.g, c.b, c.a);
}

/// A row model the test owns, handed to a page as its input.
template <class Row>
std::unique_ptr<lib::RowModel<Row>> rows_of(std::vector<Row> rows)
{
    auto model = std::make_unique<lib::RowModel<Row>>();
    model->set_rows(std::move(rows));
    return model;
}

inline QVariant model_value(lib::RowListModel* model)
{
    return QVariant::fromValue(model);
}

/// One troubleshooting page loaded alone, as the task frame makes it, with its inputs set before its bindings run.
class TroubleshootingPageTest : public testing::Test
{
protected:
    void load(const char* file, QVariantMap inputs)
    {
        QString error;
        ASSERT_TRUE(harness.load(test::QmlHarness::module_url(QString::fromLatin1(file)), inputs, &error))
            << error.toStdString();
        settle();
    }

    void set(const char* name, const QVariant& value)
    {
        ASSERT_TRUE(harness.set_property(name, value)) << name;
        settle();
    }

    /// Lets bindings and slots follow a change; a slot's dropped item is deleted later, so that is done too.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// An item of the page, or null when it does not exist now (an absent slot or row).
    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return harness.find_item(name);
    }

    [[nodiscard]] QQuickItem* item(const char* name) const
    {
        return test::required_item(find(QString::fromLatin1(name)), std::string("no item ") + name);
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

    /// A named part inside one item (a row's title, a card's column).
    [[nodiscard]] static QQuickItem* part(QQuickItem* from, const char* name)
    {
        return test::required_item(test::QmlHarness::find_item(from, QString::fromLatin1(name)),
            std::string("no part ") + name);
    }

    /// An item's rectangle relative to the page's top-left corner (the task area's).
    [[nodiscard]] QRectF page_rect(const QQuickItem* found) const
    {
        const auto* page = qobject_cast<QQuickItem*>(harness.root());
        if (!found || !page)
            return {};
        return found->mapRectToItem(page, QRectF(0, 0, found->width(), found->height()));
    }

    [[nodiscard]] QRectF page_rect(const char* name) const
    {
        return page_rect(item(name));
    }

    /// An item's rectangle relative to another item (a content, a card).
    [[nodiscard]] static QRectF rect_in(const QQuickItem* found, const QQuickItem* parent)
    {
        if (!found || !parent)
            return {};
        return found->mapRectToItem(parent, QRectF(0, 0, found->width(), found->height()));
    }

    test::QmlHarness harness;
};

} // namespace ui_test
