#pragma once

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <string>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace test
{

/// `found`, or, when it is null, the end of the test there: throws `std::runtime_error` with `what`, which gtest
/// reports as the test's failure. For a fixture's look-up of an item a test goes on to use: a test that went on
/// with a null item would crash the test program, and the later tests of its shard would go unreported.
QQuickItem* required_item(QQuickItem* found, const std::string& what);

/// Loads one QML component the way the program does (the Zorvik module from its resources, offscreen, software
/// rendering) and gives a test its items, their geometry and a picture.
class QmlHarness
{
public:
    QmlHarness();
    ~QmlHarness();
    QmlHarness(const QmlHarness&) = delete;
    QmlHarness& operator=(const QmlHarness&) = delete;

    /// The URL of a file of the Zorvik module, e.g. module_url("MainWindow.qml").
    [[nodiscard]] static QUrl module_url(const QString& file_name);

    /// Creates the component at `url` with `properties` set before its bindings first run. A component whose root
    /// is an Item is put in a window of its size. On failure `error` gets the QML errors.
    [[nodiscard]] bool load(const QUrl& url, const QVariantMap& properties = {}, QString* error = nullptr);

    /// The same for QML text, e.g. a small wrapper around a widget; imports resolve as for the module's files.
    [[nodiscard]] bool load_text(const QByteArray& qml, const QVariantMap& properties = {}, QString* error = nullptr);

    [[nodiscard]] QObject* root() const;
    [[nodiscard]] QQuickWindow* window() const;

    bool set_property(const char* name, const QVariant& value);
    [[nodiscard]] QVariant property(const char* name) const;

    /// The first item (depth first, the root included) with this objectName, or null.
    [[nodiscard]] QQuickItem* find_item(const QString& object_name) const;
    [[nodiscard]] static QQuickItem* find_item(QObject* root, const QString& object_name);

    /// An item's rectangle in its window's coordinates.
    [[nodiscard]] static QRectF scene_geometry(const QQuickItem* item);

    /// Renders the window (hidden or not) and returns its picture; a null image when rendering failed.
    [[nodiscard]] QImage grab() const;
    [[nodiscard]] static QImage grab(QQuickWindow* window);

    /// The part of the window's picture that one item covers.
    [[nodiscard]] QImage grab_item(const QQuickItem* item) const;

private:
    bool create(QQmlComponent& component, const QVariantMap& properties, QString* error);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    std::unique_ptr<QQuickWindow> m_own_window; // only for a root that is an Item
};

} // namespace test
